#include "catalogue/NavigationLists.h"

#include "catalogue/CatalogueModel.h"

#include <QStringList>
#include <algorithm>

void TVisitHistory::Record(pugi::xml_node group) {
    // Opening the group being shown again changes nothing, not even after
    // going back: the forward entries stay.
    if (!entries.empty() && At(position) == group) return;
    while (Count() > position + 1)
        entries.pop_back();
    if (entries.empty() || entries.back() != group) entries.push_back(group);
    position = Count() - 1;
}

bool TVisitHistory::Go(int index) {
    if (index < 0 || index >= Count()) return false;
    position = index;
    return true;
}

pugi::xml_node TVisitHistory::At(int index) const {
    return index >= 0 && index < Count() ? entries[static_cast<size_t>(index)] : pugi::xml_node();
}

bool TVisitHistory::CanGoBack() const {
    return Count() > 1 && position > 0;
}

bool TVisitHistory::CanGoForward() const {
    return Count() > 1 && position < Count() - 1;
}

void TVisitHistory::Clear() {
    entries.clear();
    position = 0;
}

void TVisitedList::Add(pugi::xml_node group) {
    if (!Contains(group)) entries.push_back(group);
}

bool TVisitedList::Contains(pugi::xml_node group) const {
    return std::find(entries.begin(), entries.end(), group) != entries.end();
}

bool TFavouritesList::Add(pugi::xml_node group) {
    if (!group || Contains(group)) return false;
    if (Count() >= MaxCount) entries.pop_back();
    entries.insert(entries.begin(), group);
    return true;
}

bool TFavouritesList::Remove(pugi::xml_node group) {
    const auto it = std::find(entries.begin(), entries.end(), group);
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
}

bool TFavouritesList::Contains(pugi::xml_node group) const {
    return std::find(entries.begin(), entries.end(), group) != entries.end();
}

QString TFavouritesList::SaveText() const {
    QString text;
    for (const pugi::xml_node& group : entries)
        text += QString::fromUtf8(group.name()) + "*";
    return text;
}

void TFavouritesList::LoadText(const QString& text, pugi::xml_node resultRoot) {
    entries.clear();
    for (const QString& name : text.split('*', Qt::SkipEmptyParts)) {
        const pugi::xml_node group = FindGroup(resultRoot, name);
        if (group) entries.push_back(group);
    }
}
