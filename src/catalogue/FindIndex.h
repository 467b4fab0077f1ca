#pragma once
// What the find window searches: the flat lists of every detail and group of
// the catalogue, the value each search mode matches, and a sorted index per
// mode that answers a prefix query with exactly the entries a linear
// "lower-cased value begins with the query" pass would give, in list order.

#include <QString>
#include <atomic>
#include <cstdint>
#include <pugixml.hpp>
#include <vector>

// Search modes: part number, group name, part name.
enum TFindMode : int { FindByNumber = 0, FindByGroup = 1, FindByName = 2 };

// Every detail (children of each group's first details element) and every
// group, in document order; node handles only.
class TFindLists {
public:
    // One pass over the catalogue root's children; stops early (lists
    // incomplete) when stop becomes true.
    void Fill(pugi::xml_node resultRoot, const std::atomic<bool>* stop = nullptr);
    const std::vector<pugi::xml_node>& Details() const { return details; }
    const std::vector<pugi::xml_node>& Groups() const { return groups; }
    // The list a mode searches: groups for FindByGroup, details otherwise.
    const std::vector<pugi::xml_node>& Entries(int mode) const {
        return mode == FindByGroup ? groups : details;
    }

private:
    std::vector<pugi::xml_node> details;
    std::vector<pugi::xml_node> groups;
};

// The value a mode matches, as stored: ndet, the group's name, the part name.
QString FindValue(int mode, pugi::xml_node entry);
// At least as many units as FindValue's text has, mostly without making it.
size_t FindValueSizeBound(int mode, pugi::xml_node entry);
// The second cell of a found row: the part name (mode 0), the group's name
// (mode 2), nothing (mode 1).
QString FindSecondCell(int mode, pugi::xml_node entry);
// FindValue lower-cased exactly as QString::toLower does.
QString FoldedFindValue(int mode, pugi::xml_node entry);
// True when the lower-cased value begins with query (already lower-cased).
// An empty value never matches a non-empty query.
bool FindValueStartsWith(int mode, pugi::xml_node entry, const QString& query);

// Positions of the entries whose lower-cased value begins with query, by a
// pass over the whole list (the reference the index must equal).
std::vector<uint32_t> LinearFind(const std::vector<pugi::xml_node>& entries, int mode, const QString& query);
// The rows (positions) that still match a longer query, order kept.
std::vector<uint32_t> NarrowFind(const std::vector<uint32_t>& rows,
                                 const std::vector<pugi::xml_node>& entries, int mode, const QString& query);

// The positions of one mode's entries sorted by lower-cased value, 4 bytes
// per entry. Built once; read-only afterwards, so it may be built on a
// worker thread while the window reads the document.
class TFindIndex {
public:
    // Sorts the entries; false (and an empty index) when stop became true
    // or the sort would hold more than budget bytes.
    bool Build(const std::vector<pugi::xml_node>& entries, int mode, const std::atomic<bool>* stop = nullptr,
               size_t budget = SIZE_MAX);
    bool Built() const { return built; }
    // Bytes the index keeps.
    size_t Bytes() const { return order.capacity() * sizeof(uint32_t); }
    // Positions of the matching entries in list order; query lower-cased.
    std::vector<uint32_t> Find(const std::vector<pugi::xml_node>& entries, const QString& query) const;

private:
    std::vector<uint32_t> order;
    int mode = FindByNumber;
    bool built = false;
};
