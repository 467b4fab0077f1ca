#include "catalogue/NavigationLists.h"

#include "catalogue/CatalogueModel.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cstring>

void TVisitHistory::Record(pugi::xml_node group) {
    // Opening the group being shown again changes nothing, not even after
    // going back: the forward entries stay.
    if (!entries.empty() && At(position) == group) return;
    while (Count() > position + 1) {
        entries.pop_back();
        states.pop_back();
    }
    if (entries.empty() || entries.back() != group) {
        entries.push_back(group);
        states.emplace_back();
    }
    position = Count() - 1;
}

TPageState TVisitHistory::State(int index) const {
    return index >= 0 && index < Count() ? states[static_cast<size_t>(index)] : TPageState();
}

void TVisitHistory::SetState(int index, const TPageState& state) {
    if (index < 0 || index >= Count()) return;
    states[static_cast<size_t>(index)] = state;
    states[static_cast<size_t>(index)].Saved = true;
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
    states.clear();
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
        text += XmlName(group) + "*";
    return text;
}

void TFavouritesList::LoadText(const QString& text, pugi::xml_node resultRoot) {
    entries.clear();
    const QStringList names = text.split('*', Qt::SkipEmptyParts);
    if (names.isEmpty() || !resultRoot) return;
    // One pass over the catalogue finds every saved name, each as the first
    // child of that name (what a look-up by name gives), instead of a walk
    // through tens of thousands of groups per name.
    QHash<QByteArray, pugi::xml_node> groups;
    // Names as the document stores them; one it cannot hold names no group.
    QHash<QString, QByteArray> stored;
    for (const QString& name : names) {
        QByteArray bytes;
        if (!XmlBytes(resultRoot, name, bytes)) continue;
        stored.insert(name, bytes);
        groups.insert(bytes, pugi::xml_node());
    }
    qsizetype missing = groups.size();
    for (pugi::xml_node child = resultRoot.first_child(); child && missing > 0;
         child = child.next_sibling()) {
        const char* name = child.name();
        const auto it = groups.find(QByteArray::fromRawData(name, qsizetype(std::strlen(name))));
        if (it != groups.end() && !*it) {
            *it = child;
            --missing;
        }
    }
    // A hand-edited value may repeat names or hold more than the list keeps.
    for (const QString& name : names) {
        const auto bytes = stored.constFind(name);
        if (bytes == stored.constEnd()) continue;
        const pugi::xml_node group = groups.value(*bytes);
        if (!group || Contains(group)) continue;
        entries.push_back(group);
        if (Count() >= MaxCount) break;
    }
}
