#include "catalogue/CatalogueModel.h"

#include "catalogue/CatalogueXml.h"
#include "platform/Errors.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

pugi::xml_node FindGroup(pugi::xml_node resultRoot, const QString& key) {
    QByteArray name;
    if (key.isEmpty() || !resultRoot || !XmlBytes(resultRoot, key, name)) return {};
    return resultRoot.child(name.constData());
}

QString GroupCaption(pugi::xml_node group) {
    // Appended to the decoded name in place: a name of megabytes is not
    // copied on the way.
    QString caption = XmlAttribute(group, "name");
    caption.append(u" (").append(XmlAttribute(group, "ind")).append(u')');
    return caption;
}

namespace {

// All character data under a node, in document order: text nodes, and the
// first text of an element, which the element holds itself. Walked without
// recursion, so no nesting depth can exhaust the stack.
void appendText(pugi::xml_node top, QByteArray& out) {
    pugi::xml_node node = top;
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata ||
            node.type() == pugi::node_element)
            out += node.value();
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        while (node != top && !node.next_sibling())
            node = node.parent();
        if (node == top) break;
        node = node.next_sibling();
    }
}

} // namespace

pugi::xml_node ElementAt(pugi::xml_node parent, int index) {
    if (index < 0) return {};
    int i = 0;
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element) continue;
        if (i++ == index) return child;
    }
    return {};
}

QString DetailText(pugi::xml_node detail) {
    pugi::xml_node child = detail.first_child();
    // The first text when the element holds it itself (see LoadXmlDocument).
    const char* own = detail.value();
    if (!child) return XmlText(detail, own);
    if (!*own && !child.next_sibling() && child.type() == pugi::node_pcdata)
        return XmlText(detail, child.value());
    QByteArray text = own;
    for (bool first = !*own; child; child = child.next_sibling(), first = false) {
        if (!first) text += ' ';
        appendText(child, text);
    }
    return XmlText(detail, text.constData(), text.size());
}

namespace {

// A decimal integer: the conversion of StrToInt, without its hexadecimal
// forms ("$1F", "0x1F"), which an area value does not take.
int decimalInt(const QString& text) {
    for (QChar c : text)
        if (c == '$' || c == 'x' || c == 'X') throw EConvertError(NotAnIntegerText(text));
    return StrToInt(text);
}

// Four integers separated by ";"; anything after a fourth ";" is ignored. A
// missing number reads as an empty one, which is the conversion error. The
// separators are ASCII in both document encodings, so the bytes are split
// as stored and only each number is decoded (node tells the encoding).
THotRect parseRect(QByteArrayView piece, int index, pugi::xml_node node) {
    int values[4];
    qsizetype start = 0;
    for (int& value : values) {
        QByteArrayView number;
        if (start >= 0) {
            const qsizetype cut = piece.indexOf(';', start);
            number = cut < 0 ? piece.sliced(start) : piece.sliced(start, cut - start);
            start = cut < 0 ? -1 : cut + 1;
        }
        value = decimalInt(XmlText(node, number.data(), number.size()));
    }
    return THotRect{values[0], values[1], values[2], values[3], index};
}

// The rectangles of an area value, pieces separated by "*" (empty ones
// skipped), read straight from the document: an area of megabytes costs
// its rectangles and no copy of its text.
void parseAreaText(QByteArrayView area, int index, pugi::xml_node node, std::vector<THotRect>& out) {
    // Room for all its pieces at once, growing geometrically: the parts of a
    // group add their areas to one list.
    const size_t needed = out.size() + size_t(area.count('*')) + 1;
    if (needed > out.capacity()) out.reserve(std::max(needed, 2 * out.capacity()));
    qsizetype start = 0;
    while (start < area.size()) {
        qsizetype cut = area.indexOf('*', start);
        if (cut < 0) cut = area.size();
        if (cut > start) out.push_back(parseRect(area.sliced(start, cut - start), index, node));
        start = cut + 1;
    }
}

// The area of a detail or link child, read as its document holds it.
void parseAreaOf(pugi::xml_node node, int index, std::vector<THotRect>& out) {
    const char* area = node.attribute("area").value();
    if (*area) parseAreaText(area, index, node, out);
}

} // namespace

void ParseAreaRects(const char* area, int index, std::vector<THotRect>& out) {
    if (!area || !*area) return;
    parseAreaText(area, index, pugi::xml_node(), out);
}

THotRect ParseLinkRect(const char* area, int index) {
    return parseRect(area, index, pugi::xml_node());
}

void BuildHotRects(pugi::xml_node details, pugi::xml_node link, std::vector<THotRect>& parts,
                   std::vector<THotRect>& links, int* partsRead) {
    parts.clear();
    links.clear();
    if (partsRead) *partsRead = 0;
    // Indexes count element children only, as the parts list's rows do.
    int i = 0;
    for (pugi::xml_node detail : details.children()) {
        if (detail.type() != pugi::node_element) continue;
        parseAreaOf(detail, i, parts);
        ++i;
        if (partsRead) *partsRead = i;
    }
    i = 0;
    for (pugi::xml_node child : link.children()) {
        if (child.type() != pugi::node_element) continue;
        const char* area = child.attribute("area").value();
        if (*area) links.push_back(parseRect(area, i, child));
        ++i;
    }
}

std::vector<THotRect> RectsOfPart(const std::vector<THotRect>& built, int partsRead, pugi::xml_node details,
                                  int index) {
    std::vector<THotRect> rects;
    if (index >= 0 && index < partsRead) {
        for (const THotRect& r : built)
            if (r.Index == index) rects.push_back(r);
    } else if (const pugi::xml_node detail = ElementAt(details, index)) {
        parseAreaOf(detail, index, rects);
    }
    return rects;
}

namespace {

int hitIn(const std::vector<THotRect>& rects, int x, int y) {
    for (auto it = rects.rbegin(); it != rects.rend(); ++it)
        if (it->Left < x && x < it->Right && it->Top < y && y < it->Bottom) return it->Index;
    return -1;
}

} // namespace

THit HitTestRects(const std::vector<THotRect>& parts, const std::vector<THotRect>& links, int x, int y) {
    const int part = hitIn(parts, x, y);
    if (part >= 0) return {part, true};
    return {hitIn(links, x, y), false};
}

THit HitTestRects(const std::vector<THotRect>& parts, const std::vector<THotRect>& links, int x, int y,
                  const std::function<bool(int)>& skipPart) {
    if (!skipPart) return HitTestRects(parts, links, x, y);
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        if (it->Left < x && x < it->Right && it->Top < y && y < it->Bottom && !skipPart(it->Index))
            return {it->Index, true};
    return {hitIn(links, x, y), false};
}

std::vector<int> AreaOwners(pugi::xml_node details) {
    std::vector<int> owners;
    std::vector<QByteArray> positions;
    // The first detail with an area, per position number.
    QHash<QByteArray, int> carrier;
    for (pugi::xml_node detail : details.children()) {
        if (detail.type() != pugi::node_element) continue;
        const int i = int(owners.size());
        const QByteArray npos = QByteArray(detail.attribute("npos").value()).trimmed();
        const bool own = *detail.attribute("area").value() != 0;
        owners.push_back(own ? i : -1);
        positions.push_back(own ? QByteArray() : npos);
        if (own && !npos.isEmpty() && !carrier.contains(npos)) carrier.insert(npos, i);
    }
    for (size_t i = 0; i < owners.size(); ++i)
        if (owners[i] < 0 && !positions[i].isEmpty()) owners[i] = carrier.value(positions[i], -1);
    return owners;
}

pugi::xml_node FindIndexSection(pugi::xml_node indexRoot, const QString& path) {
    pugi::xml_node section;
    for (const QString& name : path.split('\\'))
        section = FindGroup(indexRoot, name);
    return section;
}

pugi::xml_node SectionOfGroup(const std::vector<pugi::xml_node>& indexNodes, pugi::xml_node indexRoot,
                              const QString& key) {
    QByteArray wanted;
    if (!XmlBytes(indexRoot, key, wanted)) return {};
    for (auto it = indexNodes.rbegin(); it != indexNodes.rend(); ++it) {
        if (wanted != it->attribute("ind").value()) continue;
        pugi::xml_node node = *it;
        while (node.parent() && node.parent() != indexRoot)
            node = node.parent();
        return node.parent() == indexRoot ? node : pugi::xml_node();
    }
    return {};
}
