/*
 * Loads the catalogue document on a worker thread and the index document directly, and reports
 * parse errors. It also gathers the captioned index nodes and keeps the state of the shown page:
 * the group, its link and details, and the hot rectangles. Calls go in order: BeginGroup clears
 * the old hot areas, TakeDetails works out which rows share a callout, and BuildHotAreas reads the
 * rectangles. HitTest, CalloutRow and RectsOfPart read what those three calls leave behind.
 */
#include "catalogue/CatalogueSession.h"

#include "catalogue/CatalogueXml.h"
#include "platform/Platform.h"

namespace {

void reportParseError(const pugi::xml_parse_result& result, bool found, const QString& file,
                      const QString& note) {
    // Told once, and the catalogue is shown as read.
    if (!note.isEmpty()) platform().generalError(QStringLiteral("Файл %1: %2").arg(file, note));
    // A successful parse converts to true, and a file that was not found is not treated as a parse
    // error; any note was already reported on its own.
    if (result || !found) return;
    platform().generalError(QStringLiteral("Ошибка в файле %1: %2 (позиция %3)")
                                .arg(file, XmlErrorText(result))
                                .arg(result.offset));
}

// The elements the fast-go tree makes nodes of, in tree order: those with a
// caption, each followed by its own; an element without caption hides its
// subtree. A stack instead of recursion, so no nesting depth can exhaust the
// call stack.
void collectCaptioned(pugi::xml_node root, std::vector<pugi::xml_node>& out) {
    // Children are pushed last to first, so the first child is popped first and the output comes
    // out in preorder. For example, with A captioned, holding captioned B and uncaptioned C, and C
    // holding captioned D, the output is A, B; D is never reached.
    std::vector<pugi::xml_node> pending;
    for (pugi::xml_node child = root.last_child(); child; child = child.previous_sibling())
        pending.push_back(child);
    while (!pending.empty()) {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        // Text and comment nodes are skipped, and a missing caption attribute reads as an empty
        // value, so it counts as no caption.
        if (node.type() != pugi::node_element || !*node.attribute("caption").value()) continue;
        out.push_back(node);
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
            pending.push_back(child);
    }
}

} // namespace

TCatalogueSession::TCatalogueSession() = default;

TCatalogueSession::~TCatalogueSession() = default;

void TCatalogueSession::StartResultLoad(const QString& file) {
    resultFile = file;
    // The job fills resultDoc, and resultRoot stays as it was until WaitForResult takes the
    // result.
    resultLoad = std::make_unique<TXmlLoadJob>(resultDoc, file, TCp1251Texts::AsRead);
}

void TCatalogueSession::WaitForResult() {
    // Returns at once when no load was started or the last one was already taken, so a second call
    // does nothing.
    if (!resultLoad) return;
    const pugi::xml_parse_result result = resultLoad->Wait();
    const bool found = resultLoad->Found();
    const QString note = resultLoad->Note();
    // These values are read before the job is destroyed on the next line.
    const size_t budget = XmlMemoryBudget(resultLoad->FileBytes()), held = resultLoad->Bytes();
    resultLoad.reset();
    // A refused catalogue is never kept, not even the part read before the
    // refusal.
    if (result.status == pugi::status_out_of_memory)
        resultDoc.reset();
    else
        indexBudget = budget - std::min(budget, held);
    // After a reset, resultDoc has no root child, so resultRoot becomes an empty node.
    resultRoot = resultDoc.child("root");
    reportParseError(result, found, resultFile, note);
}

void TCatalogueSession::LoadIndex(const QString& file) {
    bool found = false;
    QString note;
    const pugi::xml_parse_result result = LoadXmlFile(indexDoc, file, &found, &note);
    reportParseError(result, found, file, note);
    indexRoot = indexDoc.child("root");
    indexNodes.clear();
    collectCaptioned(indexRoot, indexNodes);
}

pugi::xml_node TCatalogueSession::GroupSection() const {
    if (!currentGroup) return {};
    return SectionOfGroup(indexNodes, indexRoot, XmlName(currentGroup));
}

void TCatalogueSession::clearHotAreas() {
    partRects.clear();
    linkRects.clear();
    partsRead = 0;
    areaOwners.clear();
    nextSharer.clear();
}

void TCatalogueSession::BeginGroup(pugi::xml_node group) {
    selectedPart = -1;
    groupPage = true;
    currentGroup = group;
    currentDetails = pugi::xml_node();
    currentLink = group.child("link");
    // The old group's hot areas go with it, also when an error stops the
    // page before they are built again.
    clearHotAreas();
}

void TCatalogueSession::TakeDetails() {
    currentDetails = currentGroup.child("details");
    areaOwners = AreaOwners(currentDetails);
    // Chains the rows of each owner in row order. With owners [1,1,-1,1], nextSharer becomes
    // [1,3,-1,-1].
    nextSharer.assign(areaOwners.size(), -1);
    std::vector<int> lastOf(areaOwners.size(), -1);
    for (size_t i = 0; i < areaOwners.size(); ++i) {
        const int owner = areaOwners[i];
        if (owner < 0) continue;
        if (lastOf[size_t(owner)] >= 0) nextSharer[size_t(lastOf[size_t(owner)])] = int(i);
        lastOf[size_t(owner)] = int(i);
    }
}

void TCatalogueSession::BeginIndexPage() {
    currentGroup = currentDetails = currentLink = pugi::xml_node();
    clearHotAreas();
}

int TCatalogueSession::DetailIndex(pugi::xml_node detail) const {
    // Counts element children only, the same numbering that ElementAt uses.
    int index = -1, i = 0;
    for (pugi::xml_node child : currentDetails.children()) {
        if (child.type() != pugi::node_element) continue;
        if (child == detail) index = i; // the last match, as a scan from the end finds
        ++i;
    }
    return index;
}

pugi::xml_node TCatalogueSession::LinkedGroup(int index) const {
    const pugi::xml_node child = ElementAt(currentLink, index);
    return child ? GroupByKey(XmlName(child)) : pugi::xml_node();
}

void TCatalogueSession::BuildHotAreas() {
    BuildHotRects(currentDetails, currentLink, partRects, linkRects, &partsRead);
}

int TCatalogueSession::AreaOwner(int index) const {
    // An index out of range, such as -1 for no selection, comes back unchanged.
    if (index < 0 || size_t(index) >= areaOwners.size()) return index;
    return areaOwners[size_t(index)];
}

std::vector<int> TCatalogueSession::CalloutRows(int owner) const {
    std::vector<int> rows;
    // Returns nothing unless owner carries its own area.
    if (owner < 0 || size_t(owner) >= areaOwners.size() || areaOwners[size_t(owner)] != owner) return rows;
    // The first sharer may stand before the row carrying the area.
    int row = owner;
    // With owners [1,1,-1,1] and owner 1, row 0 is found here, and the chain 0→1→3 gives {0,1,3}.
    for (int i = 0; i < owner; ++i)
        if (areaOwners[size_t(i)] == owner) {
            row = i;
            break;
        }
    for (; row >= 0; row = nextSharer[size_t(row)])
        rows.push_back(row);
    return rows;
}

int TCatalogueSession::CalloutRow(int owner, const std::vector<bool>& hidden) const {
    // Rows beyond the end of hidden count as shown, so an empty hidden vector shows every row.
    const auto shown = [&hidden](int row) { return size_t(row) >= hidden.size() || !hidden[size_t(row)]; };
    if (owner < 0 || size_t(owner) >= areaOwners.size()) return shown(owner) ? owner : -1;
    // The selected row wins when it shares this callout. With owners [1,1,-1,1] and row 3
    // selected, the result is 3; if row 3 is hidden, the first shown row of {0,1,3} is used
    // instead.
    if (AreaOwner(selectedPart) == owner && shown(selectedPart)) return selectedPart;
    for (const int row : CalloutRows(owner))
        if (shown(row)) return row;
    return -1;
}

THit TCatalogueSession::HitTest(int x, int y, const std::vector<bool>& hidden) const {
    // Without sharing or hiding, the literal scan.
    std::function<bool(int)> skip;
    if (!hidden.empty()) skip = [this, &hidden](int owner) { return CalloutRow(owner, hidden) < 0; };
    THit hit = HitTestRects(partRects, linkRects, x, y, skip);
    // A part rectangle carries its owner's detail index; this maps it to the row that the callout
    // stands for.
    if (hit.IsPart) hit.Index = CalloutRow(hit.Index, hidden);
    return hit;
}

std::vector<THotRect> TCatalogueSession::RectsOfPart(int index) const {
    // A row that shares a callout gets its owner's rectangles, and a row with no area gets none.
    const int owner = AreaOwner(index);
    if (owner < 0) return {};
    return ::RectsOfPart(partRects, partsRead, currentDetails, owner);
}

std::vector<THotRect> TCatalogueSession::RectsOfLink(int index) const {
    std::vector<THotRect> rects;
    // Any later rectangle with the same index replaces an earlier one, so at most one is returned.
    for (const THotRect& r : linkRects)
        if (r.Index == index) rects = {r};
    return rects;
}

void TCatalogueSession::RecordVisit(pugi::xml_node group) {
    visitHistory.Record(group);
    visited.Add(group);
}

void TCatalogueSession::ClearLists() {
    favourites.Clear();
    visitHistory.Clear();
    visited.Clear();
}
