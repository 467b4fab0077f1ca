// The catalogue model: area values read into hot rectangles, and the hit
// test over part and link rectangles.

#include "catalogue/CatalogueModel.h"
#include "catalogue/CatalogueXml.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

TEST(AreaValues, ReadIntoRectangles) {
    struct Row {
        const char* name;
        const char* area;
        // Every expected rectangle ends in 7, the number passed to ParseAreaRects for all of its
        // rectangles.
        std::vector<THotRect> expected;
    } rows[] = {
        {"empty", "", {}},
        {"one", "1;2;3;4", {{1, 2, 3, 4, 7}}},
        {"two", "1;2;3;4*10;20;30;40", {{1, 2, 3, 4, 7}, {10, 20, 30, 40, 7}}},
        {"trailing star", "1;2;3;4*", {{1, 2, 3, 4, 7}}},
        {"empty pieces", "**1;2;3;4**5;6;7;8*", {{1, 2, 3, 4, 7}, {5, 6, 7, 8, 7}}},
        {"text after the fourth separator", "1;2;3;4;junk;9", {{1, 2, 3, 4, 7}}},
        {"negative and leading blanks", "-5; 6;-7;8", {{-5, 6, -7, 8, 7}}},
    };
    for (const Row& row : rows) {
        std::vector<THotRect> out;
        // Rectangles are split at '*' and their numbers at ';'. Empty pieces and anything after
        // the fourth number are dropped, and a leading blank before a number is accepted.
        ParseAreaRects(row.area, 7, out);
        EXPECT_EQ(out, row.expected) << row.name;
    }
}

TEST(AreaValues, MalformedNumbersAreTheConversionError) {
    struct Row {
        const char* area;
        const char* message;
        // For example, in "1;2;3;4*5;6;7q;8" the first rectangle is appended before "7q" throws,
        // so one is kept.
        size_t keptBefore; // rectangles appended before the bad piece
    } rows[] = {
        {"1;2;3", "'' не является целым числом", 0},
        {"a;b;c;d", "'a' не является целым числом", 0},
        {"1;2;3;4*5;6;7q;8", "'7q' не является целым числом", 1},
        {"1;2;3;4 ", "'4 ' не является целым числом", 0},
        {"1.5;2;3;4", "'1.5' не является целым числом", 0},
        {"$A;2;3;4", "'$A' не является целым числом", 0},
        {"1;2;0x3;4", "'0x3' не является целым числом", 0},
    };
    for (const Row& row : rows) {
        std::vector<THotRect> out;
        try {
            ParseAreaRects(row.area, 0, out);
            ADD_FAILURE() << row.area << " was read";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), row.message) << row.area;
        }
        EXPECT_EQ(out.size(), row.keptBefore) << row.area;
    }
    // A link's area with only two numbers is refused as well.
    EXPECT_THROW(ParseLinkRect("1;2", 0), EConvertError);
}

TEST(AreaValues, HotRectanglesIndexElementsOnly) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<g><details><d area='1;1;5;5'/><!--c--><d area=''/><d area='2;2;6;6*3;3;7;7'/></details>"
        "<link><a area='0;0;9;9'/><b area=''/><c area='1;1;2;2'/></link></g>"));
    std::vector<THotRect> parts, links;
    // The last value of each rectangle is the element's position among the element children, with
    // comments skipped. The empty d at position 1 adds nothing, and the d at position 2 adds two
    // rectangles, both marked 2.
    BuildHotRects(doc.child("g").child("details"), doc.child("g").child("link"), parts, links);
    EXPECT_EQ(parts, (std::vector<THotRect>{{1, 1, 5, 5, 0}, {2, 2, 6, 6, 2}, {3, 3, 7, 7, 2}}));
    EXPECT_EQ(links, (std::vector<THotRect>{{0, 0, 9, 9, 0}, {1, 1, 2, 2, 2}}));
    // Empty nodes leave both vectors empty even though they held rectangles, so BuildHotRects
    // replaces its output rather than adding to it.
    BuildHotRects({}, {}, parts, links);
    EXPECT_TRUE(parts.empty() && links.empty());
}

// Areas are read from the stored bytes; a bad number is told in the
// document's own letters, after the rectangles before it.
TEST(AreaValues, AWindows1251DocumentTellsABadNumberInItsLetters) {
    pugi::xml_document doc;
    const QByteArray bytes = QByteArray("<?xml version=\"1.0\" encoding=\"windows-1251\"?><g><details>"
                                        "<d area=\"1;2;3;4*5;6;7\xE6;8\"/></details><link/></g>");
    // AsRead keeps the document's stored bytes, so the error message shows the number as the
    // document spells it.
    ASSERT_TRUE(LoadXmlDocument(doc, bytes, nullptr, TCp1251Texts::AsRead));
    std::vector<THotRect> parts, links;
    try {
        BuildHotRects(doc.child("g").child("details"), doc.child("g").child("link"), parts, links);
        ADD_FAILURE() << "the bad number was read";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'7ж' не является целым числом"));
    }
    // The rectangle read before the bad piece stays in the output.
    EXPECT_EQ(parts, (std::vector<THotRect>{{1, 2, 3, 4, 0}}));
}

TEST(HitTest, StrictBoundsPartsBeforeLinksLaterWins) {
    const std::vector<THotRect> parts{{10, 10, 20, 20, 0}, {15, 15, 30, 30, 1}};
    const std::vector<THotRect> links{{0, 0, 100, 100, 5}, {50, 50, 60, 60, 6}};
    struct Row {
        const char* name;
        int x, y;
        // A hit carries a rectangle's own last value and whether it is a part, not its position in
        // the vector. For example, the point (10, 12) lies on part 0's edge, falls through to link
        // {0,0,100,100,5}, and gives {5, false}.
        THit expected;
    } rows[] = {
        {"inside a part", 12, 12, {0, true}},
        {"overlap: the later part", 17, 17, {1, true}},
        {"on the left edge of a part", 10, 12, {5, false}},
        {"on the bottom edge of a part", 12, 20, {5, false}},
        {"part over link", 25, 25, {1, true}},
        {"overlap: the later link", 55, 55, {6, false}},
        {"on the outer link's edge", 0, 50, {-1, false}},
        {"outside everything", 200, 200, {-1, false}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(HitTestRects(parts, links, row.x, row.y), row.expected) << row.name;
}

TEST(DetailTexts, ChildTextsJoinedBySpacesAtAnyDepth) {
    struct Row {
        const char* name;
        std::string xml;
        const char* text;
        // When false, the row is checked with plain pugixml only and skips the catalogue reader
        // below.
        bool nestsLikeACatalogue = true;
    } rows[] = {
        {"one text", "<d>Болт</d>", "Болт"},
        {"as read, blanks kept", "<d> Болт М8 </d>", " Болт М8 "},
        {"children joined by one space", "<d>Болт<b>М8</b>x20</d>", "Болт М8 x20"},
        {"character data sections", "<d><![CDATA[A<B]]><i>c</i></d>", "A<B c"},
        {"no text", "<d/>", ""},
        {"an empty child first", "<d><b/>x</d>", " x"},
        {"a child's text first", "<d><b>c<i>e</i></b>x</d>", "ce x"},
        {"nested deeper than any stack",
         "<d>a" +
             [] {
                 std::string s;
                 // The 300000 levels of nesting mean DetailText cannot make one recursive call per
                 // level.
                 for (int i = 0; i < 300000; ++i)
                     s += "<b>";
                 s += "deep";
                 for (int i = 0; i < 300000; ++i)
                     s += "</b>";
                 return s;
             }() +
             "z</d>",
         "a deep z", false},
    };
    for (const Row& row : rows) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(row.xml.data(), row.xml.size())) << row.name;
        EXPECT_EQ(DetailText(doc.child("d")), QString(row.text)) << row.name;
        // The catalogue's reader keeps an element's first text in the
        // element: the same text comes out.
        if (!row.nestsLikeACatalogue) continue;
        // The same document object is parsed again, this time by the catalogue's loader.
        ASSERT_TRUE(LoadXmlDocument(doc, QByteArray::fromStdString(row.xml))) << row.name;
        EXPECT_EQ(DetailText(doc.child("d")), QString(row.text)) << row.name << " (catalogue reader)";
    }
}

// A part's variants stand in rows of one position and only the first row
// carries the callout's area: the others show it too.
TEST(AreaValues, RowsOfOnePositionShareItsArea) {
    struct Row {
        const char* name;
        const char* details;
        // For each d row: the index of the row whose area stands for its position number, or -1.
        std::vector<int> owners;
    } rows[] = {
        {"variants after the carrier",
         "<d npos='1' area='1;1;5;5'/><d npos='1' area=''/><d npos='1'/><d npos='2' area='6;6;9;9'/>",
         {0, 0, 0, 3}},
        {"the carrier after its variant", "<d npos='4'/><d npos='4' area='1;1;5;5'/>", {1, 1}},
        {"a position no other row has", "<d npos='1' area='1;1;5;5'/><d npos='7' area=''/>", {0, -1}},
        {"no position number", "<d npos='' area='1;1;5;5'/><d npos=''/><d/>", {0, -1, -1}},
        {"spaces around the number", "<d npos=' 3' area='1;1;5;5'/><d npos='3 '/>", {0, 0}},
        {"two carriers: the first one",
         "<d npos='2' area='1;1;5;5'/><d npos='2' area='6;6;9;9'/><d npos='2'/>",
         {0, 1, 0}},
        {"other elements are not rows", "<d npos='5' area='1;1;5;5'/><!--c--><d npos='5'/>", {0, 0}},
        {"positions differ in more than spaces",
         "<d npos='1' area='1;1;5;5'/><d npos='1a'/><d npos='01'/>",
         {0, -1, -1}},
    };
    for (const Row& row : rows) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string((std::string("<details>") + row.details + "</details>").c_str()))
            << row.name;
        EXPECT_EQ(AreaOwners(doc.child("details")), row.owners) << row.name;
    }
    // A null node gives no rows.
    EXPECT_TRUE(AreaOwners({}).empty());
}
