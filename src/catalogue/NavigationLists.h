#pragma once
// The main window's three lists of groups: the visit history (a back and
// forward trail with a position), the visited list (each group once, in the
// order first shown) and the favourites (newest first, at most 25, saved as
// keys each followed by "*"). Groups are compared by element identity.

#include <QPoint>
#include <QString>
#include <pugixml.hpp>
#include <vector>

// How the user left a group page, so that going back and forward shows it
// so again: the selected part, the picture's zoom and scroll position, the
// parts list's scroll position.
struct TPageState {
    bool Saved = false;
    int SelectedPart = -1;
    double Zoom = 1.0;
    QPoint PictureScroll;
    int ListScroll = 0;
    bool operator==(const TPageState&) const = default;
};

class TVisitHistory {
public:
    // Drops the entries after the position and appends the group unless it
    // is already the last entry; the position moves to the last entry. The
    // group at the position (the one shown) leaves the history as it is.
    void Record(pugi::xml_node group);
    // True when index is a valid entry; then the position becomes index.
    bool Go(int index);
    pugi::xml_node At(int index) const;
    // The page state kept with an entry (not saved for a new one).
    TPageState State(int index) const;
    void SetState(int index, const TPageState& state);
    int Count() const { return static_cast<int>(entries.size()); }
    int Position() const { return position; }
    bool CanGoBack() const;
    bool CanGoForward() const;
    const std::vector<pugi::xml_node>& Entries() const { return entries; }
    void Clear();

private:
    std::vector<pugi::xml_node> entries;
    std::vector<TPageState> states; // one per entry
    int position = 0;
};

class TVisitedList {
public:
    // Appends the group when it is not in the list yet.
    void Add(pugi::xml_node group);
    bool Contains(pugi::xml_node group) const;
    bool IsEmpty() const { return entries.empty(); }
    const std::vector<pugi::xml_node>& Entries() const { return entries; }
    void Clear() { entries.clear(); }

private:
    std::vector<pugi::xml_node> entries;
};

class TFavouritesList {
public:
    static constexpr int MaxCount = 25;
    // Puts the group first unless it is a favourite already (it keeps its
    // place); a full list drops its last entry first. False when nothing changed.
    bool Add(pugi::xml_node group);
    // False when the group was not a favourite.
    bool Remove(pugi::xml_node group);
    bool Contains(pugi::xml_node group) const;
    // Keys each followed by "*"; empty for no favourites.
    QString SaveText() const;
    // Replaces the list by the groups the saved text names under the
    // catalogue root, in order; names of no group are dropped.
    void LoadText(const QString& text, pugi::xml_node resultRoot);
    int Count() const { return static_cast<int>(entries.size()); }
    const std::vector<pugi::xml_node>& Entries() const { return entries; }
    void Clear() { entries.clear(); }

private:
    std::vector<pugi::xml_node> entries;
};
