#include "catalogue/FindIndex.h"

#include "archive/gPackUtils.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/CatalogueXml.h"

#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

namespace {

// The lower case of every BMP code point when QString::toLower turns it into
// one UTF-16 unit; 0 where it does something else (special casings), which
// sends the text to QString itself.
const char16_t* lowerTable() {
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(0x10000, 0);
        for (char32_t c = 1; c < 0x10000; ++c) {
            if ((c >= 0xD800 && c < 0xE000) || c == 0xFEFF) continue;
            const QString lower = QString(QChar(char16_t(c))).toLower();
            if (lower.size() == 1) t[c] = lower[0].unicode();
        }
        return t;
    }();
    return table.data();
}

// The first units (at most max) of the lower-cased UTF-8 text; the count
// written, or -1 when the text needs QString's own decoding and lower-casing
// (malformed bytes, characters beyond the BMP, special casings).
int foldUtf8(const char* text, char16_t* out, int max) {
    const char16_t* table = lowerTable();
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int n = 0;
    while (n < max && *p) {
        const unsigned c = *p;
        if (c < 0x80) {
            out[n++] = char16_t(c >= 'A' && c <= 'Z' ? c + 32 : c);
            ++p;
            continue;
        }
        unsigned code;
        if (c >= 0xC2 && c <= 0xDF) {
            if ((p[1] & 0xC0) != 0x80) return -1;
            code = ((c & 0x1F) << 6) | (p[1] & 0x3F);
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if ((p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return -1;
            code = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            if (code < 0x800) return -1;
            p += 3;
        } else {
            return -1;
        }
        const char16_t lower = table[code];
        if (!lower) return -1;
        out[n++] = lower;
    }
    return n;
}

// The same for windows-1251 bytes kept as read (see XmlKeepsCp1251).
int foldCp1251(const char* text, char16_t* out, int max) {
    const char16_t* table = lowerTable();
    const char16_t* chars = Cp1251Chars();
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int n = 0;
    for (; n < max && *p; ++p) {
        const char16_t lower = table[chars[*p]];
        if (!lower) return -1;
        out[n++] = lower;
    }
    return n;
}

// foldUtf8 or foldCp1251, as entry's document holds its texts.
int foldRaw(pugi::xml_node entry, const char* text, char16_t* out, int max) {
    return XmlKeepsCp1251(entry) ? foldCp1251(text, out, max) : foldUtf8(text, out, max);
}

// True when the character at text (UTF-8, or one windows-1251 byte) is white
// space as QString::trimmed sees it.
bool spaceAt(const char* text, bool cp1251) {
    const auto c = static_cast<unsigned char>(*text);
    if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
    if (cp1251) return QChar(Cp1251Chars()[c]).isSpace();
    const QString piece = QString::fromUtf8(text, qsizetype(std::min<size_t>(std::strlen(text), 4)));
    return !piece.isEmpty() && piece[0].isSpace();
}

// True when the text begins or ends with white space.
bool untrimmed(const char* text, bool cp1251) {
    if (!*text) return false;
    const char* last = text + std::strlen(text) - 1;
    if (!cp1251)
        while (last > text && (static_cast<unsigned char>(*last) & 0xC0) == 0x80)
            --last;
    return spaceAt(text, cp1251) || spaceAt(last, cp1251);
}

// The value as stored in the document when it is one piece of text there;
// null when it has to be assembled (a part name of several nodes, or one
// with white space around it, which the part name leaves out).
const char* rawValue(int mode, pugi::xml_node entry) {
    if (mode == FindByNumber) return entry.attribute("ndet").value();
    if (mode == FindByGroup) return entry.attribute("name").value();
    const pugi::xml_node child = entry.first_child();
    // A name that is the part's only text is held by the part itself or by
    // its one child.
    const char* own = entry.value();
    const char* text = !child                                                                ? own
                       : !*own && !child.next_sibling() && child.type() == pugi::node_pcdata ? child.value()
                                                                                             : nullptr;
    if (text && *text && untrimmed(text, XmlKeepsCp1251(entry))) return nullptr;
    return text;
}

// Compares the first query.size() units of the entry's lower-cased value
// with the query: negative, 0 (the value begins with the query), positive.
int comparePrefix(int mode, pugi::xml_node entry, const QString& query) {
    const int n = int(query.size());
    QVarLengthArray<char16_t, 64> buffer(n);
    const char16_t* value = buffer.data();
    int got = -1;
    if (const char* raw = rawValue(mode, entry)) got = foldRaw(entry, raw, buffer.data(), n);
    QString slow;
    if (got < 0) {
        slow = FoldedFindValue(mode, entry);
        got = int(std::min<qsizetype>(slow.size(), n));
        value = reinterpret_cast<const char16_t*>(slow.utf16());
    }
    const auto* q = reinterpret_cast<const char16_t*>(query.utf16());
    for (int i = 0; i < got; ++i)
        if (value[i] != q[i]) return value[i] < q[i] ? -1 : 1;
    return got < n ? -1 : 0;
}

std::u16string_view view(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())};
}

} // namespace

void TFindLists::Fill(pugi::xml_node resultRoot, const std::atomic<bool>* stop) {
    details.clear();
    groups.clear();
    for (pugi::xml_node group = resultRoot.first_child(); group; group = group.next_sibling()) {
        if (group.type() != pugi::node_element) continue;
        if ((groups.size() & 255) == 0 && stop && stop->load(std::memory_order_relaxed)) return;
        groups.push_back(group);
        for (pugi::xml_node detail = group.child("details").first_child(); detail;
             detail = detail.next_sibling())
            if (detail.type() == pugi::node_element) details.push_back(detail);
    }
}

QString FindValue(int mode, pugi::xml_node entry) {
    // Any mode other than number and group searches part names.
    if (mode != FindByNumber && mode != FindByGroup) return DetailText(entry);
    return XmlText(entry, rawValue(mode, entry));
}

size_t FindValueSizeBound(int mode, pugi::xml_node entry) {
    // A stored byte gives at most one unit in either encoding.
    if (const char* raw = rawValue(mode, entry)) return std::strlen(raw);
    return size_t(FindValue(mode, entry).size());
}

QString FindSecondCell(int mode, pugi::xml_node entry) {
    if (mode == FindByGroup) return {};
    if (mode == FindByNumber) return DetailText(entry);
    return XmlAttribute(entry.parent().parent(), "name");
}

QString FoldedFindValue(int mode, pugi::xml_node entry) {
    return FindValue(mode, entry).toLower();
}

bool FindValueStartsWith(int mode, pugi::xml_node entry, const QString& query) {
    return comparePrefix(mode, entry, query) == 0;
}

std::vector<uint32_t> LinearFind(const std::vector<pugi::xml_node>& entries, int mode, const QString& query) {
    std::vector<uint32_t> found;
    for (size_t i = 0; i < entries.size(); ++i)
        if (comparePrefix(mode, entries[i], query) == 0) found.push_back(uint32_t(i));
    return found;
}

std::vector<uint32_t> NarrowFind(const std::vector<uint32_t>& rows,
                                 const std::vector<pugi::xml_node>& entries, int mode, const QString& query) {
    std::vector<uint32_t> kept;
    kept.reserve(rows.size());
    for (const uint32_t row : rows)
        if (row < entries.size() && comparePrefix(mode, entries[row], query) == 0) kept.push_back(row);
    return kept;
}

bool TFindIndex::Build(const std::vector<pugi::xml_node>& entries, int searchMode,
                       const std::atomic<bool>* stop, size_t budget) {
    built = false;
    order.clear();
    mode = searchMode;
    // Sorting by the first eight lower-cased units packed into two integers
    // settles most comparisons without a string; runs of equal keys of full
    // length are then ordered by their whole lower-cased values.
    struct Key {
        uint64_t high, low;
        uint32_t position;
    };
    if (entries.size() * (sizeof(Key) + sizeof(uint32_t)) > budget) return false;
    std::vector<Key> keys(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if ((i & 4095) == 0 && stop && stop->load(std::memory_order_relaxed)) return false;
        char16_t units[8] = {};
        const char* raw = rawValue(mode, entries[i]);
        if (!raw || foldRaw(entries[i], raw, units, 8) < 0) {
            const QString folded = FoldedFindValue(mode, entries[i]);
            std::fill(std::begin(units), std::end(units), 0);
            std::copy_n(folded.utf16(), std::min<qsizetype>(folded.size(), 8), units);
        }
        Key& key = keys[i];
        key.high = uint64_t(units[0]) << 48 | uint64_t(units[1]) << 32 | uint64_t(units[2]) << 16 | units[3];
        key.low = uint64_t(units[4]) << 48 | uint64_t(units[5]) << 32 | uint64_t(units[6]) << 16 | units[7];
        key.position = uint32_t(i);
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        return a.position < b.position;
    });
    if (stop && stop->load()) return false;

    order.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].position;
    std::vector<std::pair<QString, uint32_t>> run;
    for (size_t begin = 0; begin < keys.size();) {
        size_t end = begin + 1;
        while (end < keys.size() && keys[end].high == keys[begin].high && keys[end].low == keys[begin].low)
            ++end;
        // A key shorter than eight units is the whole value: the run is equal.
        if (end - begin > 1 && (keys[begin].low & 0xFFFF) != 0) {
            if (stop && stop->load(std::memory_order_relaxed)) {
                order.clear();
                return false;
            }
            run.clear();
            for (size_t i = begin; i < end; ++i)
                run.emplace_back(FoldedFindValue(mode, entries[keys[i].position]), keys[i].position);
            std::sort(run.begin(), run.end(), [](const auto& a, const auto& b) {
                const int c = view(a.first).compare(view(b.first));
                return c != 0 ? c < 0 : a.second < b.second;
            });
            for (size_t i = begin; i < end; ++i)
                order[i] = run[i - begin].second;
        }
        begin = end;
    }
    built = true;
    return true;
}

std::vector<uint32_t> TFindIndex::Find(const std::vector<pugi::xml_node>& entries,
                                       const QString& query) const {
    const auto first = std::partition_point(
        order.begin(), order.end(), [&](uint32_t p) { return comparePrefix(mode, entries[p], query) < 0; });
    const auto last = std::partition_point(
        first, order.end(), [&](uint32_t p) { return comparePrefix(mode, entries[p], query) == 0; });
    // Back to list order: a large share of the list is read out of a bitmap
    // in one pass, which is several times faster than sorting it.
    const size_t count = size_t(last - first);
    if (count <= entries.size() / 32) {
        std::vector<uint32_t> found(first, last);
        std::sort(found.begin(), found.end());
        return found;
    }
    std::vector<uint64_t> bits((entries.size() + 63) / 64);
    for (auto it = first; it != last; ++it)
        bits[*it >> 6] |= uint64_t(1) << (*it & 63);
    std::vector<uint32_t> found;
    found.reserve(count);
    for (size_t word = 0; word < bits.size(); ++word)
        for (uint64_t w = bits[word]; w; w &= w - 1)
            found.push_back(uint32_t(word * 64 + size_t(std::countr_zero(w))));
    return found;
}
