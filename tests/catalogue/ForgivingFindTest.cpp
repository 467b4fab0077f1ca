// Forgiving find without widgets: part numbers without their dashes, blanks
// and dots found by any inner piece, words found at the beginning of any
// word of a name, "ё" as "е", where-used by the whole number; and the index
// answering exactly as the pass over the list, on a random catalogue.

#include "catalogue/ForgivingFind.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Loads the XML text and fills the find lists from its root element. The document member is
// declared first, so it is built before the lists and holds the nodes they are filled with; a Doc
// must therefore outlive any use of its lists. A failed parse is only an expected failure, so Fill
// still runs, on the root of an empty document.
struct Doc {
    pugi::xml_document doc;
    TFindLists lists;
    explicit Doc(const char* xml) {
        EXPECT_TRUE(doc.load_string(xml));
        lists.Fill(doc.child("root"));
    }
};

// Indices in the expected results are positions among the six d elements in document order. Parts
// 0 and 3 share the number 3602-1307030, part 1 has a blank and a dot in its number, part 2 has a
// nested b element in its name, part 4 has Ё in its number and name, and part 5 is 1307030 alone.
// Group indices 0, 1 and 2 are g1, g2 and g3; g3 has no details.
const char* const catalogue = "<root>"
                              " <g1 name='Двигатель, блок'><details>"
                              "  <d ndet='3602-1307030'>Вал коленчатый</d>"
                              "  <d ndet='3602 1005.011'>Шкив вала</d>"
                              "  <d ndet='M10x1,25'>Болт <b>М10x1,25x90</b></d>"
                              "  <d ndet='3602-1307030'>Вал коленчатый 16V</d>"
                              " </details></g1>"
                              " <g2 name='Ёмкость омывателя'><details><d ndet='ЁЖ-1'>Ёлочка крепления</d>"
                              "  <d ndet='1307030'>Колено</d></details></g2>"
                              " <g3 name='Передняя подвеска'/>"
                              "</root>";

} // namespace

// Each row is checked twice, by the linear pass and by a freshly built index, against the same
// expected list. For example, "02.13 07" loses its dot and blank and becomes 021307. That sits
// inside 36021307030 (parts 0 and 3) but not inside 1307030 (part 5). "x1,2" keeps its comma and
// matches only inside m10x1,25 of part 2.
TEST(ForgivingFind, MatchesAsTheUserMeansIt) {
    Doc d(catalogue);
    struct Row {
        const char* name;
        int mode;
        QString query;
        std::vector<uint32_t> found;
    } rows[] = {
        {"number tail", FindNumberInside, "1307030", {0, 3, 5}},
        {"number head without the dash", FindNumberInside, "36021307", {0, 3}},
        {"number piece typed with other fillers", FindNumberInside, "02.13 07", {0, 3}},
        {"number across blank and dot", FindNumberInside, "021005011", {1}},
        {"number in letters of any case, with comma kept", FindNumberInside, "x1,2", {2}},
        {"ё in a number as е", FindNumberInside, "еж1", {4}},
        {"number of fillers only finds nothing", FindNumberInside, " -.", {}},
        {"word inside a part name", FindPartWords, "коленчат", {0, 3}},
        {"words in any order", FindPartWords, "16 вал", {3}},
        {"word of a nested node", FindPartWords, "м10", {2}},
        {"a word begins where the query begins", FindPartWords, "енчат", {}},
        {"ё in a name as е", FindPartWords, "елочка", {4}},
        {"е query finds ё text and capitals", FindPartWords, "ЕЛОЧ", {4}},
        {"blank query", FindPartWords, "  ", {}},
        {"group words", FindGroupWords, "подв", {2}},
        {"group word after a comma", FindGroupWords, "блок", {0}},
        {"group ё", FindGroupWords, "емк", {1}},
        {"where-used is the whole number", FindWhereUsed, "3602 1307 030", {0, 3}},
        {"where-used takes no piece", FindWhereUsed, "1307", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A forgiving mode reads the entries of the literal mode that LiteralModeOf maps it to.
        // The same list feeds both the pass and the index, so their indices can be compared.
        const auto& entries = d.lists.Entries(LiteralModeOf(r.mode));
        EXPECT_EQ(LinearForgivingFind(entries, r.mode, r.query), r.found);
        TForgivingIndex index;
        // Where-used builds its index as number-inside, but Find is still given FindWhereUsed, and
        // the results differ. "3602 1307 030" finds 0 and 3, while "1307", a piece of both, finds
        // nothing. So the whole-number rule depends on the mode given to Find, not on how the
        // index was built.
        ASSERT_TRUE(index.Build(entries, r.mode == FindWhereUsed ? FindNumberInside : r.mode));
        EXPECT_EQ(index.Find(r.query, r.mode), r.found);
    }
}

TEST(ForgivingFind, WhereUsedRowsShowGroupPartAndNumber) {
    Doc d(catalogue);
    // Detail 5 is Колено, the only part of g2.
    const pugi::xml_node part = d.lists.Details()[5];
    // In where-used, column 0 is the part's group name, column 1 its own name and column 2 its
    // number.
    EXPECT_EQ(FoundCell(FindWhereUsed, part, 0), "Ёмкость омывателя");
    EXPECT_EQ(FoundCell(FindWhereUsed, part, 1), "Колено");
    EXPECT_EQ(FoundCell(FindWhereUsed, part, 2), "1307030");
    // The literal modes' cells stay as they were.
    EXPECT_EQ(FoundCell(FindByNumber, part, 1), FindSecondCell(FindByNumber, part));
    EXPECT_EQ(FoundCell(FindPartWords, part, 1), "Ёмкость омывателя");
}

TEST(ForgivingFind, IndexEqualsThePassOnARandomCatalogue) {
    // A fixed seed makes every run draw the same catalogue and queries, so a failure can be
    // reproduced.
    std::mt19937 random(12);
    // The alphabet mixes fillers (dash, dot, blank), a comma, digits, and both cases of ё, е and
    // в, so folding and filler dropping are exercised. It has no quote, '<' or '&', so the
    // generated text goes into attributes and element text without escaping.
    const QString letters = QStringLiteral("ab-. 12ёЁеЕвВ,");
    const auto text = [&](int length) {
        QString s;
        for (int i = 0; i < length; ++i)
            s += letters[int(random() % letters.size())];
        return s;
    };
    std::string xml = "<root>";
    // 60 groups of 8 parts give 480 parts. Group names are 0 to 11 characters long, so empty names
    // occur; numbers are 0 to 8 characters and part names 0 to 13.
    for (int g = 0; g < 60; ++g) {
        xml += "<g" + std::to_string(g) + " name='" + text(int(random() % 12)).toStdString() + "'><details>";
        for (int p = 0; p < 8; ++p)
            xml += "<d ndet='" + text(int(random() % 9)).toStdString() + "'>" +
                   text(int(random() % 14)).toStdString() + "</d>";
        xml += "</details></g" + std::to_string(g) + ">";
    }
    xml += "</root>";
    Doc d(xml.c_str());
    for (const int mode : {FindNumberInside, FindPartWords, FindGroupWords, FindWhereUsed}) {
        const auto& entries = d.lists.Entries(LiteralModeOf(mode));
        TForgivingIndex index;
        ASSERT_TRUE(index.Build(entries, mode == FindWhereUsed ? FindNumberInside : mode));
        // 300 queries of 1 to 4 characters per mode. ASSERT_EQ stops the test at the first query
        // where the index and the pass disagree.
        for (int q = 0; q < 300; ++q) {
            const QString query = text(1 + int(random() % 4));
            SCOPED_TRACE(QString("mode %1 query «%2»").arg(mode).arg(query).toStdString());
            ASSERT_EQ(index.Find(query, mode), LinearForgivingFind(entries, mode, query));
        }
    }
}

TEST(ForgivingFind, LongKeysAndAHugeRepeatingNameAnswerAsThePass) {
    // Starts are sorted by a bounded head: keys longer than it, and a name or
    // number of tens of thousands of repeating units, still answer exactly;
    // so do values too long to index (hundreds of thousands of units), which
    // are matched directly.
    const std::string a(40, 'a'), one(40, '1');
    // g0 and g1 share 40 a's and differ after them, while g2 is only 33 a's; the numbers are built
    // the same way from 1s. So a 35-character head matches g0 and g1 but not g2, while a
    // 33-character head matches all three.
    std::string xml = "<root><g0 name='" + a + "b x'><d ndet='" + one + "2'/></g0><g1 name='" + a +
                      "c'><d ndet='" + one + "3'/></g1><g2 name='" + a.substr(0, 33) + "'><d ndet='" +
                      one.substr(0, 33) + "'/></g2><g3 name='";
    // Each "Блок цилиндров " unit is 15 characters, so g3's name is 300,000 characters long. Its
    // number is 20,000 units of "12-34-", 120,000 characters in all.
    for (int i = 0; i < 20000; ++i)
        xml += "Блок цилиндров ";
    xml += "'><d ndet='";
    for (int i = 0; i < 20000; ++i)
        xml += "12-34-";
    xml += "'/></g3><g4 name='";
    // g4 has a 60,000-character name (4000 units of 15) and a 60,000-character number (10,000
    // units of "12-34-").
    for (int i = 0; i < 4000; ++i)
        xml += "blok cilindrov ";
    xml += "'><d ndet='";
    for (int i = 0; i < 10000; ++i)
        xml += "56-78-";
    xml += "'/></g4></root>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    std::vector<pugi::xml_node> groups, parts;
    for (pugi::xml_node g : doc.child("root").children()) {
        groups.push_back(g);
        parts.push_back(g.child("d"));
    }
    const QString as = QString::fromStdString(a), ones = QString::fromStdString(one);
    const struct {
        int mode;
        // A reference to the local vectors, so the cases are only valid while groups and parts
        // live.
        const std::vector<pugi::xml_node>& entries;
        QStringList queries;
        size_t maxBytes; // well below what indexing the longest value would take
    } cases[] = {
        {FindGroupWords,
         groups,
         {as + "b", as + "b x", as.left(35), as.left(33), as + "d", "Блок цилиндров Блок",
          QString("цилиндров ").repeated(5), "b x", "cilindrov blok", QString("blok cilindrov ").repeated(4),
          "Блок blok"},
         400'000},
        {FindNumberInside,
         parts,
         {ones + "2", ones + "23", ones.left(35), ones.left(33), ones + "4", QString("1234").repeated(10),
          "4123", QString("5678").repeated(10), "8561", "3"},
         1'000'000},
    };
    for (const auto& c : cases) {
        TForgivingIndex index;
        ASSERT_TRUE(index.Build(c.entries, c.mode));
        for (const QString& query : c.queries) {
            SCOPED_TRACE(QString("mode %1 query «%2»").arg(c.mode).arg(query).toStdString());
            EXPECT_EQ(index.Find(query), LinearForgivingFind(c.entries, c.mode, query));
        }
        EXPECT_LT(index.Bytes(), c.maxBytes) << "the longest value is matched directly, not indexed";
        // queries[0] is the a's followed by "b" (or the 1s followed by "2"), which only entry 0
        // holds.
        EXPECT_EQ(index.Find(c.queries[0]), std::vector<uint32_t>{0});
        // queries[2] is a 35-character head of a's or 1s, found in entries 0 and 1 but too long
        // for the 33-character entry 2.
        EXPECT_EQ(index.Find(c.queries[2]), (std::vector<uint32_t>{0, 1}));
    }
}

TEST(ForgivingFind, StoppedBuildLeavesNoIndex) {
    Doc d(catalogue);
    // The stop flag is already set before Build starts, so Build must return false and leave Built
    // false.
    const std::atomic<bool> stop = true;
    TForgivingIndex index;
    EXPECT_FALSE(index.Build(d.lists.Details(), FindNumberInside, &stop));
    EXPECT_FALSE(index.Built());
}

TEST(ForgivingFind, AnIndexOverItsBudgetIsNotBuiltAndHoldsNothing) {
    Doc d(catalogue);
    for (const int mode : {FindNumberInside, FindPartWords, FindGroupWords}) {
        SCOPED_TRACE(mode);
        const auto& entries = d.lists.Entries(LiteralModeOf(mode));
        TForgivingIndex index;
        ASSERT_TRUE(index.Build(entries, mode));
        // A first build without a limit measures the full size. Half of it is then given as a
        // budget, which cannot be enough.
        const size_t kept = index.Bytes();
        EXPECT_FALSE(index.OverBudget());
        EXPECT_FALSE(index.Build(entries, mode, nullptr, kept / 2));
        EXPECT_TRUE(index.OverBudget());
        EXPECT_FALSE(index.Built());
        // Bytes after a failed build must fall below the budget itself, so any partial structure
        // has to be released, not kept.
        EXPECT_LT(index.Bytes(), kept / 2) << "what was made before the budget ran out is given back";
        EXPECT_TRUE(index.Build(entries, mode, nullptr, 4 * kept)) << "an ample budget builds it again";
        // After a successful rebuild, "30" must give the same answer as the pass.
        EXPECT_EQ(index.Find("30"), LinearForgivingFind(entries, mode, "30"));
    }
}
