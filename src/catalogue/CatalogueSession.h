#pragma once
// The catalogue as one run of the program works on it: the catalogue and
// index documents (the catalogue parsed on a worker thread), the captioned
// index nodes, the visit history, visited list and favourites, the shown
// group with its link and details, the selected and highlighted part and the
// hot rectangles. Plain C++ over pugixml; the windows show it.

#include "catalogue/CatalogueModel.h"
#include "catalogue/NavigationLists.h"

#include <QString>
#include <memory>
#include <pugixml.hpp>
#include <vector>

class TXmlLoadJob;

class TCatalogueSession {
public:
    TCatalogueSession();
    // Joins a catalogue parse still running before the documents go.
    ~TCatalogueSession();
    TCatalogueSession(const TCatalogueSession&) = delete;
    TCatalogueSession& operator=(const TCatalogueSession&) = delete;

    // --- documents ----------------------------------------------------------
    // Starts parsing the catalogue file on a worker thread; ResultRoot stays
    // empty until WaitForResult.
    void StartResultLoad(const QString& file);
    // Joins the catalogue parse, sets ResultRoot and reports a parse error;
    // does nothing once done.
    void WaitForResult();
    // Whether the catalogue is still being parsed (WaitForResult would wait).
    bool ResultPending() const { return resultLoad && !resultLoad->Finished(); }
    // Reads and parses the index file now (a parse error is reported) and
    // fills the index-node list.
    void LoadIndex(const QString& file);
    pugi::xml_node ResultRoot() const { return resultRoot; }
    // The memory the catalogue's find indexes may take: what the catalogue's
    // budget (XmlMemoryBudget of its size) leaves beside the document.
    size_t IndexBudget() const { return indexBudget; }
    pugi::xml_node IndexRoot() const { return indexRoot; }
    // Index elements with a caption, in tree order: each followed by its
    // own; an element without caption hides its subtree.
    const std::vector<pugi::xml_node>& IndexNodes() const { return indexNodes; }
    // The group of the key (first child of the catalogue root of that name).
    pugi::xml_node GroupByKey(const QString& key) const { return FindGroup(resultRoot, key); }
    // The top-level index section holding the shown group; empty if none.
    pugi::xml_node GroupSection() const;

    // --- the shown page -----------------------------------------------------
    // The group page on group: its link is current, its details not yet (see
    // TakeDetails), no part is selected and the old hot areas are gone.
    void BeginGroup(pugi::xml_node group);
    // The shown group's details become current.
    void TakeDetails();
    // The index page: no group, link, details or hot areas.
    void BeginIndexPage();
    pugi::xml_node CurrentGroup() const { return currentGroup; }
    pugi::xml_node CurrentDetails() const { return currentDetails; }
    pugi::xml_node CurrentLink() const { return currentLink; }
    // True on the group page, false once an index section is shown.
    bool GroupPage() const { return groupPage; }
    void SetGroupPage(bool on) { groupPage = on; }
    // The index of detail among the current details (the last match); -1 if
    // it is none of them.
    int DetailIndex(pugi::xml_node detail) const;
    // The group the link child at index names; empty when none.
    pugi::xml_node LinkedGroup(int index) const;

    int SelectedPart() const { return selectedPart; }
    void SetSelectedPart(int index) { selectedPart = index; }
    int HighlightedPart() const { return highlightedPart; }
    void SetHighlightedPart(int index) { highlightedPart = index; }

    // --- hot areas ----------------------------------------------------------
    // Reads the rectangles of the current details and link; a malformed area
    // stops the build with the conversion error, keeping what was read.
    void BuildHotAreas();
    // The hot area under a point. A part rectangle is a callout, which the
    // rows of one position share (AreaOwners): the hit names the row the
    // callout stands for, the selected part when it shares the callout,
    // else the first row sharing it. Rows flagged in hidden (by detail
    // index) do not count; a callout of hidden rows only is passed over.
    THit HitTest(int x, int y, const std::vector<bool>& hidden = {}) const;
    // The detail whose area the detail of index shows (itself, or the row
    // of its position that carries the area); -1 when it shows none.
    int AreaOwner(int index) const;
    // The rows (detail indexes, in row order) that share the callout of the
    // detail owner, which carries the area.
    std::vector<int> CalloutRows(int owner) const;
    // The row a callout of owner stands for; -1 when every row sharing it is hidden.
    int CalloutRow(int owner, const std::vector<bool>& hidden = {}) const;
    // The rectangles of a part (its own area's, or those of the row whose
    // area it shares): those the build read, or the area read now when the
    // build did not read it in full (a malformed area raises the conversion
    // error again).
    std::vector<THotRect> RectsOfPart(int index) const;
    // The rectangle of a link child (none when its area is empty).
    std::vector<THotRect> RectsOfLink(int index) const;
    const std::vector<THotRect>& PartRects() const { return partRects; }
    const std::vector<THotRect>& LinkRects() const { return linkRects; }

    // --- visits and favourites ------------------------------------------------
    // Records the group in the history and counts it as visited.
    void RecordVisit(pugi::xml_node group);
    TVisitHistory& History() { return visitHistory; }
    const TVisitHistory& History() const { return visitHistory; }
    TVisitedList& Visited() { return visited; }
    const TVisitedList& Visited() const { return visited; }
    TFavouritesList& Favourites() { return favourites; }
    const TFavouritesList& Favourites() const { return favourites; }
    // Replaces the favourites by the groups the saved text names.
    void LoadFavourites(const QString& saved) { favourites.LoadText(saved, resultRoot); }
    // Empties the history, the visited list and the favourites.
    void ClearLists();

private:
    void clearHotAreas();

    pugi::xml_document resultDoc, indexDoc;
    pugi::xml_node resultRoot, indexRoot;
    // Declared after the documents, so it is joined before they go.
    std::unique_ptr<TXmlLoadJob> resultLoad;
    QString resultFile;
    size_t indexBudget = 0;
    std::vector<pugi::xml_node> indexNodes;

    pugi::xml_node currentGroup, currentDetails, currentLink;
    bool groupPage = true;
    int selectedPart = -1;
    int highlightedPart = -1;

    std::vector<THotRect> partRects, linkRects;
    // AreaOwners of the current details, and for each row the next row
    // (in row order) sharing its callout, -1 after the last.
    std::vector<int> areaOwners, nextSharer;
    // Details whose areas the last build read in full, counted from the first.
    int partsRead = 0;

    TVisitHistory visitHistory;
    TVisitedList visited;
    TFavouritesList favourites;
};
