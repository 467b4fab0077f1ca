// The find lists and index without widgets: what each mode matches, and
// that the sorted index answers exactly as the literal pass over the list.

#include "catalogue/FindIndex.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <random>

namespace {

// Owns the parsed document as well as the lists filled from its `root` element, because the lists
// hold `pugi::xml_node` handles into that document. The document is declared first, so the lists
// are destroyed before it.
struct Doc {
    pugi::xml_document doc;
    TFindLists lists;
    explicit Doc(const char* xml) {
        EXPECT_TRUE(doc.load_string(xml));
        lists.Fill(doc.child("root"));
    }
};

// Three groups. `g1` has two `details` elements, and the part in its second one must not be
// listed. `g2` has no parts. `g3` has an empty name and one part, whose number and name begin with
// Ё and ё so that case folding is tested.
const char* const smallCatalogue = "<root>"
                                   " <g1 name='Двигатель'><details><d ndet='ABC-100'>Блок цилиндров</d><d "
                                   "ndet='abc-200'>Крышка<b>головки</b></d>"
                                   "  <d>Болт</d></details><details><d ndet='IGNORED'/></details></g1>"
                                   " <g2 name='ДВЕРЬ'/>"
                                   " <g3 name=''><details><d ndet='Ёж-1'>ёлка</d></details></g3>"
                                   "</root>";

// The reference: the values lower-cased by QString, tested one by one.
std::vector<uint32_t> literalFind(const std::vector<pugi::xml_node>& entries, int mode,
                                  const QString& query) {
    // The reference search checks each entry's value in list order and keeps the index of every
    // entry whose lower-cased value starts with the query. The query must already be lower-cased.
    // An empty value never starts with a non-empty query.
    std::vector<uint32_t> found;
    for (size_t i = 0; i < entries.size(); ++i)
        if (FindValue(mode, entries[i]).toLower().startsWith(query)) found.push_back(uint32_t(i));
    return found;
}

} // namespace

// Four details: `ABC-100`, `abc-200` and `Болт` from the first `details` element of `g1`, then
// `Ёж-1` from `g3`. For the group and name modes, `Entries` returns the very lists that `Groups`
// and `Details` return, not copies.
TEST(FindLists, HoldDetailsOfTheFirstDetailsElementAndEveryGroup) {
    Doc d(smallCatalogue);
    ASSERT_EQ(d.lists.Groups().size(), 3u);
    ASSERT_EQ(d.lists.Details().size(), 4u);
    EXPECT_STREQ(d.lists.Details()[3].attribute("ndet").value(), "Ёж-1");
    EXPECT_EQ(&d.lists.Entries(FindByGroup), &d.lists.Groups());
    EXPECT_EQ(&d.lists.Entries(FindByName), &d.lists.Details());
}

// In number mode the second cell is the part's text. A text split by a `<b>` element is joined
// with a blank, so it reads "Крышка головки". In name mode the second cell is the group's name,
// which is empty for `g3`.
TEST(FindLists, ValuesAndSecondCellsByMode) {
    Doc d(smallCatalogue);
    const auto& det = d.lists.Details();
    struct Row {
        const char* name;
        int mode;
        pugi::xml_node entry;
        QString value, second;
    } rows[] = {
        {"number", FindByNumber, det[0], "ABC-100", "Блок цилиндров"},
        {"number of a part named in pieces", FindByNumber, det[1], "abc-200", "Крышка головки"},
        {"part without number", FindByNumber, det[2], "", "Болт"},
        {"group", FindByGroup, d.lists.Groups()[1], "ДВЕРЬ", ""},
        {"part name", FindByName, det[1], "Крышка головки", "Двигатель"},
        {"part name, unnamed group", FindByName, det[3], "ёлка", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FindValue(row.mode, row.entry), row.value);
        EXPECT_EQ(FindSecondCell(row.mode, row.entry), row.second);
    }
}

// Every row is checked twice, by a built index and by `LinearFind`, against the same expected
// indexes. Both must give list order.
TEST(FindIndex, MatchesBeginningsCaseFoldedInListOrder) {
    Doc d(smallCatalogue);
    struct Row {
        const char* name;
        int mode;
        QString query;
        std::vector<uint32_t> expected;
    } rows[] = {
        {"capital part numbers by small letters", FindByNumber, "abc", {0, 1}},
        {"only at the beginning", FindByNumber, "100", {}},
        {"Cyrillic capitals folded", FindByGroup, "дв", {0, 1}},
        {"Ё folded to ё", FindByNumber, "ёж", {3}},
        {"empty value never matches", FindByGroup, "д", {0, 1}},
        {"name made of pieces joined by a blank", FindByName, "крышка г", {1}},
        {"query longer than every value", FindByName, "блок цилиндров и ещё", {}},
    };
    // One index is built per mode (0, 1 and 2), and each row picks the index of its own mode.
    TFindIndex indexes[3];
    for (int mode = 0; mode < 3; ++mode)
        ASSERT_TRUE(indexes[mode].Build(d.lists.Entries(mode), mode));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto& entries = d.lists.Entries(row.mode);
        EXPECT_EQ(indexes[row.mode].Find(entries, row.query), row.expected);
        EXPECT_EQ(LinearFind(entries, row.mode, row.query), row.expected);
    }
}

// `NarrowFind` keeps only the earlier hits that still match, in their given order. Of {1, 0, 7},
// indexes 1 and 0 still begin with "abc". 7 is past the four details and is not returned.
TEST(FindIndex, NarrowingKeepsTheRowsThatStillMatch) {
    Doc d(smallCatalogue);
    const auto& det = d.lists.Details();
    EXPECT_EQ(NarrowFind({0, 1}, det, FindByNumber, "abc-2"), (std::vector<uint32_t>{1}));
    EXPECT_EQ(NarrowFind({1, 0, 7}, det, FindByNumber, "abc"), (std::vector<uint32_t>{1, 0}));
}

// Random catalogues of awkward values (mixed case, Cyrillic, letters whose
// lower case is longer or lies beyond the BMP, shared long beginnings, empty
// values, names in pieces): the index equals the literal pass for prefixes
// of real values and for random texts.
TEST(FindIndex, EqualsTheLiteralSearchOnRandomCatalogues) {
    // The last three pieces are long and repeat each other's beginnings in both cases, so many
    // values share long prefixes.
    const QStringList alphabet = {"a",
                                  "B",
                                  "b",
                                  "Я",
                                  "я",
                                  "Ё",
                                  "ё",
                                  "İ",
                                  "ẞ",
                                  "1",
                                  "-",
                                  " ",
                                  "Ω",
                                  "😀",
                                  "Z",
                                  "Болт с шестигранной головкой ",
                                  "БОЛТ С ШЕСТИГРАННОЙ ",
                                  "ABCDEFGH"};
    // A fixed seed gives the same catalogue and queries on every run, so a failing query can be
    // reproduced.
    std::mt19937 random(20261211);
    // Returns a number from 0 to n − 1.
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // Joins from zero up to `maxPieces` random pieces, so a value may be empty.
    const auto text = [&](int maxPieces) {
        QString s;
        for (int i = pick(maxPieces + 1); i > 0; --i)
            s += alphabet[pick(int(alphabet.size()))];
        return s;
    };
    // Values go into single-quoted attributes and element text, so HTML escaping and the
    // apostrophe entity keep the XML well formed.
    const auto escape = [](const QString& s) { return s.toHtmlEscaped().replace('\'', "&apos;").toUtf8(); };
    QByteArray xml = "<root>";
    // Sixty groups, each with 0 to 39 parts. About one part in ten has a name split by a `<b>`
    // element.
    for (int g = 0; g < 60; ++g) {
        xml += "<g name='" + escape(text(3)) + "'><details>";
        for (int p = pick(40); p > 0; --p) {
            xml += "<d ndet='" + escape(text(4)) + "'>";
            xml += pick(10) == 0 ? escape(text(2)) + "<b>" + escape(text(2)) + "</b>" : escape(text(4));
            xml += "</d>";
        }
        xml += "</details></g>";
    }
    xml += "</root>";
    Doc d(xml.constData());
    // Makes sure the catalogue is big enough for the comparison to mean something.
    ASSERT_GT(d.lists.Details().size(), 600u);
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        const auto& entries = d.lists.Entries(mode);
        TFindIndex index;
        ASSERT_TRUE(index.Build(entries, mode));
        int hits = 0;
        for (int q = 0; q < 400; ++q) {
            // Odd queries are random lower-cased texts. Even queries start from the folded value
            // of a random entry, so real prefixes produce hits.
            QString query =
                q % 2 ? text(2).toLower() : FoldedFindValue(mode, entries[size_t(pick(int(entries.size())))]);
            // Cuts the query to between 1 and its whole length. An empty value stays empty and is
            // skipped on the next line.
            query.truncate(1 + pick(int(std::max<qsizetype>(query.size(), 1))));
            if (query.isEmpty()) continue;
            const auto expected = literalFind(entries, mode, query);
            hits += int(expected.size());
            ASSERT_EQ(index.Find(entries, query), expected) << query.toStdString();
            ASSERT_EQ(LinearFind(entries, mode, query), expected) << query.toStdString();
        }
        // Guards against a passing run in which nearly every query found nothing.
        EXPECT_GT(hits, 400);
    }
}

// The stop flag is already set before `Build` starts, so `Build` gives up and the index stays
// unbuilt.
TEST(FindIndex, StopsWhenAsked) {
    Doc d(smallCatalogue);
    std::atomic<bool> stop = true;
    TFindIndex index;
    EXPECT_FALSE(index.Build(d.lists.Details(), FindByNumber, &stop));
    EXPECT_FALSE(index.Built());
}

// The fourth argument is a budget. Eight per detail is too little: `Build` fails and the index
// keeps no bytes. Sixty-four per detail is enough, and the built index then answers as
// `LinearFind` does.
TEST(FindIndex, AnIndexWhoseSortPassesItsBudgetIsNotBuilt) {
    Doc d(smallCatalogue);
    const auto& details = d.lists.Details();
    TFindIndex index;
    EXPECT_FALSE(index.Build(details, FindByNumber, nullptr, details.size() * 8));
    EXPECT_FALSE(index.Built());
    EXPECT_EQ(index.Bytes(), 0u);
    ASSERT_TRUE(index.Build(details, FindByNumber, nullptr, details.size() * 64));
    EXPECT_EQ(index.Find(details, "a"), LinearFind(details, FindByNumber, "a"));
}
