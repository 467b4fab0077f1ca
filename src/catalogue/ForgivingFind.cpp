/*
 * Matches catalogue entries forgivingly: texts are lower-cased with yo read as ye, part numbers
 * drop blanks, dots and dashes, and word modes need every query word to begin a word of the value.
 * TForgivingIndex answers as LinearForgivingFind does, from one text of all folded values, each
 * ended by a 0, with entryStart giving where each begins. Build sorts the positions where a match
 * may begin and records each one's entry. Find takes a range of them into a bitmap, and matches
 * values longer than LongValueUnits one by one.
 */
#include "catalogue/ForgivingFind.h"
#include "catalogue/CatalogueXml.h"

#include "catalogue/CatalogueModel.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

constexpr char16_t SmallYo = u'\u0451', SmallYe = u'\u0435';

// A 0 is never part of a word: it ends each text in the index, so no word runs from one entry into
// the next.
bool isWordUnit(char16_t c) {
    return c != 0 && QChar(c).isLetterOrNumber();
}

// Dashes, blanks and dots: what a part number may be written with or without.
bool isNumberFiller(QChar c) {
    // Besides white space, the hyphens and dashes U+2010 to U+2015 and the minus sign U+2212, so
    // "AB-12.3" and "ab 123" give one key.
    const char16_t u = c.unicode();
    return c.isSpace() || u == '-' || u == '.' || (u >= 0x2010 && u <= 0x2015) || u == 0x2212;
}

// In these modes every unit may begin a match, and the query becomes a NumberKey instead of words.
bool readsNumbers(int mode) {
    return mode == FindNumberInside || mode == FindWhereUsed;
}

std::u16string_view view(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())};
}

// The folded value the mode matches against.
QString foldedValue(int mode, pugi::xml_node entry) {
    // Folded in place: a name of megabytes is never held twice.
    QString value = FindValue(LiteralModeOf(mode), entry);
    return readsNumbers(mode) ? NumberKey(std::move(value)) : ForgivingFold(std::move(value));
}

// Whether the folded text has a word beginning with word.
bool hasWordStartingWith(std::u16string_view text, std::u16string_view word) {
    // A word begins at a word unit that opens the text or follows a non-word unit. With text "red
    // bolt", "bo" matches at 4, but "ol" matches nowhere, since its o at 5 follows b.
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        if (!isWordUnit(text[i]) || (i > 0 && isWordUnit(text[i - 1]))) continue;
        if (text.substr(i, word.size()) == word) return true;
    }
    return false;
}

// The positions set in a bitmap, in order.
std::vector<uint32_t> positionsOf(const std::vector<uint64_t>& bits) {
    size_t count = 0;
    for (const uint64_t w : bits)
        count += size_t(std::popcount(w));
    std::vector<uint32_t> found;
    found.reserve(count);
    // w &= w - 1 clears the lowest set bit, and countr_zero gives its index, so positions come out
    // ascending: word 1 holding 0b101 gives 64 and 66.
    for (size_t word = 0; word < bits.size(); ++word)
        for (uint64_t w = bits[word]; w; w &= w - 1)
            found.push_back(uint32_t(word * 64 + size_t(std::countr_zero(w))));
    return found;
}

} // namespace

QString FoundCell(int mode, pugi::xml_node entry, int column) {
    // A part's group is the parent of its details element.
    const auto groupOf = [entry] { return entry.parent().parent(); };
    // A where-used row leads with the group, then the part's name and number; columns past the
    // fourth are empty.
    if (mode == FindWhereUsed) {
        switch (column) {
        case 0:
            return XmlAttribute(groupOf(), "name");
        case 1:
            return DetailText(entry);
        case 2:
            return XmlAttribute(entry, "ndet");
        case 3:
            return XmlAttribute(groupOf(), "ind");
        default:
            return {};
        }
    }
    const int literal = LiteralModeOf(mode);
    if (column == 0) return FindValue(literal, entry);
    // After the matched value, what tells the rows apart: a part's name or
    // number and its group's name and number; a group's number.
    if (literal == FindByGroup) return column == 1 ? XmlAttribute(entry, "ind") : QString();
    switch (column) {
    case 1:
        return FindSecondCell(literal, entry);
    case 2:
        // Column 1 holds the part's name in the number mode and the group name in the name mode;
        // column 2 supplies whichever of group name and ndet is still missing.
        return literal == FindByNumber ? XmlAttribute(groupOf(), "name") : XmlAttribute(entry, "ndet");
    case 3:
        return XmlAttribute(groupOf(), "ind");
    default:
        return {};
    }
}

// Each caption between && belongs to one column FoundCell fills for the mode, in the same order.
QString DefaultFoundColumns(int mode) {
    if (mode == FindWhereUsed)
        return QStringLiteral("Группа[210]&&Наименование детали[250]&&Номер детали[150]&&Номер группы");
    switch (LiteralModeOf(mode)) {
    case FindByGroup:
        return QStringLiteral("Название группы[520]&&Номер группы");
    case FindByName:
        return QStringLiteral("Наименование детали[250]&&Группа[200]&&Номер детали[150]&&Номер группы");
    default:
        return QStringLiteral("Номер детали[150]&&Наименование[250]&&Группа[200]&&Номер группы");
    }
}

// Relies on the forgiving modes lying between FindNumberInside and FindWhereUsed in value.
bool IsForgivingMode(int mode) {
    return mode >= FindNumberInside && mode <= FindWhereUsed;
}

// Literal modes come back unchanged; the two number modes read numbers, FindGroupWords reads
// groups, and the other forgiving modes read part names.
int LiteralModeOf(int mode) {
    if (!IsForgivingMode(mode)) return mode;
    if (readsNumbers(mode)) return FindByNumber;
    return mode == FindGroupWords ? FindByGroup : FindByName;
}

QString ForgivingFold(QString text) {
    QString folded = std::move(text).toLower();
    folded.replace(QChar(SmallYo), QChar(SmallYe));
    return folded;
}

QString NumberKey(QString number) {
    // "AB-12 3" becomes "ab123". A query made only of fillers gives an empty key, which matches
    // nothing.
    QString key = ForgivingFold(std::move(number));
    key.removeIf(isNumberFiller);
    return key;
}

QStringList FoldedWords(const QString& text) {
    QStringList words;
    const QString folded = ForgivingFold(text);
    qsizetype begin = -1;
    // The loop runs to i == size so that a word ending the text is still closed: "Bolt, M8" gives
    // "bolt" and "m8".
    for (qsizetype i = 0; i <= folded.size(); ++i) {
        const bool word = i < folded.size() && isWordUnit(folded[i].unicode());
        if (word && begin < 0) begin = i;
        if (!word && begin >= 0) {
            words << folded.mid(begin, i - begin);
            begin = -1;
        }
    }
    return words;
}

bool ForgivingMatches(int mode, pugi::xml_node entry, const QString& query) {
    const QString value = foldedValue(mode, entry);
    if (readsNumbers(mode)) {
        const QString key = NumberKey(query);
        if (key.isEmpty()) return false;
        // Where-used needs the whole folded number to equal the key; number-inside takes the key
        // anywhere in it.
        return mode == FindWhereUsed ? value == key : value.contains(key);
    }
    const QStringList words = FoldedWords(query);
    if (words.isEmpty()) return false;
    // Words are checked independently, so "bo bol" matches "bolt", with one value word serving
    // both.
    return std::all_of(words.begin(), words.end(),
                       [&](const QString& w) { return hasWordStartingWith(view(value), view(w)); });
}

std::vector<uint32_t> LinearForgivingFind(const std::vector<pugi::xml_node>& entries, int mode,
                                          const QString& query) {
    std::vector<uint32_t> found;
    for (size_t i = 0; i < entries.size(); ++i)
        if (ForgivingMatches(mode, entries[i], query)) found.push_back(uint32_t(i));
    return found;
}

bool TForgivingIndex::Build(const std::vector<pugi::xml_node>& entries, int searchMode,
                            const std::atomic<bool>* stop, size_t budget) {
    built = false;
    overBudget = false;
    mode = searchMode;
    text.clear();
    entryStart.clear();
    starts.clear();
    longValues.clear();
    std::vector<uint32_t> startEntry;
    entryStart.reserve(entries.size() + 1);
    // The folded texts are as long as the values (folding seldom lengthens
    // one): room for all at once, so the text is never copied as it grows.
    size_t units = entries.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t bound = FindValueSizeBound(LiteralModeOf(mode), entries[i]);
        // A longer value keeps only an empty text here and is matched with ForgivingMatches on
        // each Find, so one huge name is neither stored in the text nor sorted.
        if (bound > LongValueUnits)
            longValues.emplace_back(uint32_t(i), entries[i]);
        else
            units += bound;
    }
    // What the index holds while it is built; it gives up, empty, when
    // that would pass the budget.
    const auto held = [&] {
        return text.capacity() * sizeof(char16_t) +
               (entryStart.capacity() + starts.capacity()) * sizeof(uint32_t);
    };
    const auto giveUp = [&] {
        clear();
        overBudget = true;
        return false;
    };
    if (units * sizeof(char16_t) + entryStart.capacity() * sizeof(uint32_t) > budget) return giveUp();
    text.reserve(units);
    auto nextLong = longValues.cbegin();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Stop and budget are checked every 4096 entries. On stop, the half-built data stays, but
        // built remains false.
        if ((i & 4095) == 0 && stop && stop->load(std::memory_order_relaxed)) return false;
        if ((i & 4095) == 0 && held() > budget) return giveUp();
        const auto begin = uint32_t(text.size());
        entryStart.push_back(begin);
        // longValues were added in ascending position, so one iterator walking with i meets each
        // in turn; the entry still gets its entryStart and its 0.
        if (nextLong != longValues.cend() && nextLong->first == i) {
            ++nextLong;
            text.push_back(0);
            continue;
        }
        const QString value = foldedValue(mode, entries[i]);
        text.append(view(value));
        text.push_back(0);
        // Number modes record every unit as a start, so a key is found anywhere in a value. Word
        // modes record only each word's first unit. The p + 1 bound skips the ending 0.
        for (uint32_t p = begin; p + 1 < text.size(); ++p)
            if (readsNumbers(mode) || (isWordUnit(text[p]) && (p == begin || !isWordUnit(text[p - 1]))))
                starts.push_back(p);
    }
    entryStart.push_back(uint32_t(text.size()));
    // The entry of each start comes next, as many words again.
    if (held() + starts.size() * sizeof(uint32_t) > budget) return giveUp();
    // Texts compare unit by unit up to their 0 or SortedUnits units; equal
    // heads keep list order. The bound keeps a name of megabytes that
    // repeats itself from making every comparison read the whole name.
    const char16_t* t = text.data();
    std::sort(starts.begin(), starts.end(), [t](uint32_t a, uint32_t b) {
        const char16_t* x = t + a;
        const char16_t* y = t + b;
        const char16_t* end = x + SortedUnits;
        while (x != end && *x && *x == *y)
            ++x, ++y;
        // At the first difference within SortedUnits, the smaller unit sorts first, and a text
        // ending there comes first because 0 is below every unit; otherwise position decides.
        return x != end && *x != *y ? *x < *y : a < b;
    });
    if (stop && stop->load()) {
        starts.clear();
        return false;
    }
    // The entry of each start, in the sorted order, so a query reads its
    // entries without searching.
    startEntry.resize(starts.size());
    for (size_t i = 0; i < starts.size(); ++i)
        startEntry[i] = entryAt(starts[i]);
    entries_ = std::move(startEntry);
    frequentUnits.clear();
    // Starts with the same first unit lie together. A unit heading more starts than a sixteenth of
    // the entry count gets a bitmap of its entries: with 1000 entries, a unit heading 70 starts
    // gets one, because 70 is over 62.
    if (readsNumbers(mode)) {
        for (size_t begin = 0; begin < starts.size();) {
            const char16_t unit = text[starts[begin]];
            size_t end = begin;
            while (end < starts.size() && text[starts[end]] == unit)
                ++end;
            if (end - begin > entries.size() / 16) {
                std::vector<uint64_t> bits((entries.size() + 63) / 64);
                for (size_t i = begin; i < end; ++i)
                    bits[entries_[i] >> 6] |= uint64_t(1) << (entries_[i] & 63);
                frequentUnits.emplace_back(unit, std::move(bits));
            }
            begin = end;
        }
    }
    built = true;
    return true;
}

// The last entry starting at or before position: with entryStart {0, 5, 9}, position 6 finds 9 at
// index 2 and gives entry 1.
uint32_t TForgivingIndex::entryAt(uint32_t position) const {
    return uint32_t(std::upper_bound(entryStart.begin(), entryStart.end(), position) - entryStart.begin() -
                    1);
}

bool TForgivingIndex::startsWith(uint32_t position, std::u16string_view key) const {
    return std::u16string_view(text.data() + position, text.size() - position).substr(0, key.size()) == key;
}

std::pair<size_t, size_t> TForgivingIndex::range(std::u16string_view whole) const {
    // The starts are sorted by their first SortedUnits units only: a longer
    // key is looked up by its head; callers check the rest.
    const std::u16string_view key = whole.substr(0, SortedUnits);
    const char16_t* t = text.data();
    // Negative, 0 (the text at p begins with key), positive.
    const auto compare = [&](uint32_t p) {
        for (size_t i = 0; i < key.size(); ++i) {
            const char16_t c = t[p + i];
            if (c != key[i]) return c < key[i] ? -1 : 1; // a 0 ends the text: before any key
        }
        return 0;
    };
    const auto first =
        std::partition_point(starts.begin(), starts.end(), [&](uint32_t p) { return compare(p) < 0; });
    const auto last = std::partition_point(first, starts.end(), [&](uint32_t p) { return compare(p) == 0; });
    return {size_t(first - starts.begin()), size_t(last - starts.begin())};
}

bool TForgivingIndex::entryHasWord(uint32_t entry, std::u16string_view key) const {
    const std::u16string_view value(text.data() + entryStart[entry],
                                    entryStart[entry + 1] - entryStart[entry] - 1);
    return hasWordStartingWith(value, key);
}

std::vector<uint32_t> TForgivingIndex::Find(const QString& query, int asMode) const {
    const int findMode = asMode < 0 ? mode : asMode;
    std::vector<uint32_t> found = findIndexed(query, findMode);
    std::vector<uint32_t> direct;
    for (const auto& [position, entry] : longValues)
        if (ForgivingMatches(findMode, entry, query)) direct.push_back(position);
    // Long values never appear in the indexed results, so the two ascending lists are disjoint,
    // and merging keeps list order with no duplicate.
    if (direct.empty()) return found;
    std::vector<uint32_t> all(found.size() + direct.size());
    std::merge(found.begin(), found.end(), direct.begin(), direct.end(), all.begin());
    return all;
}

std::vector<uint32_t> TForgivingIndex::findIndexed(const QString& query, int findMode) const {
    const size_t entryCount = entryStart.empty() ? 0 : entryStart.size() - 1;
    std::vector<uint64_t> bits((entryCount + 63) / 64);
    const auto mark = [&](uint32_t e) { bits[e >> 6] |= uint64_t(1) << (e & 63); };
    if (readsNumbers(findMode)) {
        const QString key = NumberKey(query);
        if (key.isEmpty()) return {};
        // A one-unit number-inside key reads the bitmap ready from Build when that unit was
        // frequent there.
        if (findMode == FindNumberInside && key.size() == 1)
            for (const auto& [unit, unitBits] : frequentUnits)
                if (unit == key[0].unicode()) return positionsOf(unitBits);
        const auto [first, last] = range(view(key));
        // range compares only the first SortedUnits units, so a longer key is checked whole at
        // each start.
        const bool longKey = size_t(key.size()) > SortedUnits;
        for (size_t i = first; i < last; ++i) {
            if (longKey && !startsWith(starts[i], view(key))) continue;
            const uint32_t e = entries_[i];
            // Where-used keeps a start only where its entry's text begins and is exactly as long
            // as the key: "ab123" finds "ab123" but not "xab123" or "ab1234".
            if (findMode == FindWhereUsed &&
                (starts[i] != entryStart[e] || entryStart[e + 1] - entryStart[e] - 1 != uint32_t(key.size())))
                continue;
            mark(e);
        }
        return positionsOf(bits);
    }
    const QStringList words = FoldedWords(query);
    if (words.isEmpty()) return {};
    // The rarest word gives the candidates; the others are checked on them.
    qsizetype rarest = 0;
    std::pair<size_t, size_t> best{0, SIZE_MAX};
    for (qsizetype w = 0; w < words.size(); ++w) {
        const auto r = range(view(words[w]));
        if (r.second - r.first < best.second - best.first) {
            best = r;
            rarest = w;
        }
    }
    const bool longKey = size_t(words[rarest].size()) > SortedUnits;
    for (size_t i = best.first; i < best.second; ++i)
        if (!longKey || startsWith(starts[i], view(words[rarest]))) mark(entries_[i]);
    std::vector<uint32_t> found = positionsOf(bits);
    if (words.size() == 1) return found;
    std::erase_if(found, [&](uint32_t e) {
        for (qsizetype w = 0; w < words.size(); ++w)
            if (w != rarest && !entryHasWord(e, view(words[w]))) return true;
        return false;
    });
    return found;
}

// Swapping with empty containers gives back their memory, which clear() alone would keep.
void TForgivingIndex::clear() {
    built = false;
    std::u16string().swap(text);
    std::vector<uint32_t>().swap(entryStart);
    std::vector<uint32_t>().swap(starts);
    std::vector<uint32_t>().swap(entries_);
    frequentUnits.clear();
    longValues.clear();
}

size_t TForgivingIndex::Bytes() const {
    size_t units = 0;
    for (const auto& f : frequentUnits)
        units += f.second.capacity() * sizeof(uint64_t);
    return units + text.capacity() * sizeof(char16_t) +
           (entryStart.capacity() + starts.capacity() + entries_.capacity()) * sizeof(uint32_t) +
           longValues.capacity() * sizeof(longValues[0]);
}
