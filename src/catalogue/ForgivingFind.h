#pragma once
// Forgiving find: part numbers without their dashes, blanks and dots matched
// anywhere inside, words matched at the beginning of any word of a name, "ё"
// read as "е"; and where-used, every part that carries a number. Values are
// folded once into one flat text; a sorted list of the positions a match may
// start at answers a query by binary search, in list order, with exactly the
// entries the linear pass (the reference) gives.

#include "catalogue/FindIndex.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

// The forgiving find modes, after the three literal ones: a part number
// anywhere inside (details), words of part names (details), words of group
// names (groups), the parts whose number equals the query (details).
enum TForgivingMode : int { FindNumberInside = 3, FindPartWords = 4, FindGroupWords = 5, FindWhereUsed = 6 };

bool IsForgivingMode(int mode);
// The literal mode whose values a forgiving mode reads.
int LiteralModeOf(int mode);
// Lower case with "ё" as "е".
QString ForgivingFold(QString text);
// The folded number without dashes, blanks and dots.
QString NumberKey(QString number);
// The folded words of a text: runs of letters and digits.
QStringList FoldedWords(const QString& text);

// The text of a found row's column in any mode, literal or forgiving:
// parts by number: number, name, group name, group number; parts by name:
// name, group name, number, group number; groups: name, number; where-used:
// group name, part name, part number, group number.
QString FoundCell(int mode, pugi::xml_node entry, int column);
// The header line of the columns a mode's rows show, for a column file
// that gives none.
QString DefaultFoundColumns(int mode);

// Whether the entry matches the query in the forgiving mode, by its value
// alone (the reference the index must equal).
bool ForgivingMatches(int mode, pugi::xml_node entry, const QString& query);
// Positions of the matching entries by a pass over the whole list.
std::vector<uint32_t> LinearForgivingFind(const std::vector<pugi::xml_node>& entries, int mode,
                                          const QString& query);

class TForgivingIndex {
public:
    // Folds the values and sorts the start positions; false (and an empty
    // index) when stop became true or the index would hold more than budget
    // bytes while it is built.
    bool Build(const std::vector<pugi::xml_node>& entries, int mode, const std::atomic<bool>* stop = nullptr,
               size_t budget = SIZE_MAX);
    bool Built() const { return built; }
    // Whether the last Build gave up for its budget.
    bool OverBudget() const { return overBudget; }
    int Mode() const { return mode; }
    // Positions of the matching entries in list order.
    // asMode FindWhereUsed asks a part-number index for equal numbers.
    std::vector<uint32_t> Find(const QString& query, int asMode = -1) const;
    // Bytes the index keeps.
    size_t Bytes() const;
    // Values longer than this many units are not indexed but matched
    // directly on each query: no real name comes near it, and a name of
    // megabytes would otherwise be held once more, with a start per word.
    static constexpr size_t LongValueUnits = 65536;

private:
    // Units of a start's text its sorted place depends on.
    static constexpr size_t SortedUnits = 32;
    std::vector<uint32_t> findIndexed(const QString& query, int findMode) const;
    // The range of starts whose text begins with the key (with its first
    // SortedUnits units when it is longer).
    std::pair<size_t, size_t> range(std::u16string_view key) const;
    bool startsWith(uint32_t position, std::u16string_view key) const;
    // The entry a text position lies in.
    uint32_t entryAt(uint32_t position) const;
    // Whether some start inside entry begins with key.
    bool entryHasWord(uint32_t entry, std::u16string_view key) const;

    // Frees everything the index holds.
    void clear();

    int mode = FindNumberInside;
    bool built = false;
    bool overBudget = false;
    std::u16string text;              // folded values, each ended by a 0
    std::vector<uint32_t> entryStart; // where each entry's value begins; one more at the end
    std::vector<uint32_t> starts;     // positions a match may begin at, sorted by the text there
    std::vector<uint32_t> entries_;   // the entry of each start, in the same order
    // For a number index, the entries holding a unit that many entries hold:
    // a one-key query reads them out instead of marking millions of starts.
    std::vector<std::pair<char16_t, std::vector<uint64_t>>> frequentUnits;
    // The entries whose values are too long to index, with their positions;
    // their text in the index is empty.
    std::vector<std::pair<uint32_t, pugi::xml_node>> longValues;
};
