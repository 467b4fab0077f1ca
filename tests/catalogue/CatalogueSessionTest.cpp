// The catalogue session without any window: the documents and the index
// list it fills itself, and the state of the shown group.

#include "catalogue/CatalogueSession.h"
#include "CatalogueFixture.h"

#include <gtest/gtest.h>

namespace {

// Attribute values are read as UTF-8 text.
QStringList captionsOf(const std::vector<pugi::xml_node>& nodes) {
    QStringList out;
    for (const pugi::xml_node& n : nodes)
        out << QString::fromUtf8(n.attribute("caption").value());
    return out;
}

// A session on the fixture's catalogue, loaded as the main window loads it.
struct LoadedSession {
    CatalogueFixture c;
    TCatalogueSession s;
    LoadedSession() {
        // The result document starts loading before the index does. The wait comes last, so the
        // index is read while the result is still loading.
        s.StartResultLoad("data\\result.xml");
        s.LoadIndex("data\\tree_ind.xml");
        s.WaitForResult();
    }
};

} // namespace

TEST(CatalogueSession, FillsTheIndexListAndFindsSectionsWithoutWindows) {
    LoadedSession l;
    // No shown message means both files were found and parsed.
    EXPECT_TRUE(l.c.rec->shown().isEmpty()) << l.c.rec->shown().join('|').toStdString();
    EXPECT_EQ(XmlAttribute(l.s.GroupByKey("g2"), "name"), "Сцепление");
    // "hidden" has no caption: it and its child are left out.
    EXPECT_EQ(captionsOf(l.s.IndexNodes()),
              (QStringList{"Двигатель и сцепление", "Блок", "Двигатель в сборе", "Сцепление", "Кузов",
                           "Кузов", "Агрегаты", "Нет такой группы"}));

    EXPECT_FALSE(l.s.GroupSection()) << "no group shown";
    struct Row {
        const char* group;
        const char* section; // the last section holding the group
    } rows[] = {{"g1", "body"}, {"g2", "engine"}, {"g3", "body"}};
    for (const Row& row : rows) {
        l.s.BeginGroup(l.s.GroupByKey(row.group));
        EXPECT_STREQ(l.s.GroupSection().name(), row.section) << row.group;
    }
    l.s.BeginIndexPage();
    // Opening the index page clears the shown group's section.
    EXPECT_FALSE(l.s.GroupSection());
}

TEST(CatalogueSession, GroupStateHotAreasAndVisits) {
    LoadedSession l;
    TCatalogueSession& s = l.s;
    const pugi::xml_node g1 = s.GroupByKey("g1"), g2 = s.GroupByKey("g2");
    s.BeginGroup(g1);
    EXPECT_EQ(s.CurrentLink(), g1.child("link"));
    EXPECT_FALSE(s.CurrentDetails()) << "the details become current once the picture is shown";
    s.TakeDetails();
    s.BuildHotAreas();
    // Three rectangles: one from the first part and two from the second, as the third part's area
    // is empty.
    EXPECT_EQ(s.PartRects().size(), 3u);
    // The point (55, 25) lies only in 40;10;60;30, which is part 1's first rectangle.
    EXPECT_EQ(s.HitTest(55, 25), (THit{1, true}));
    EXPECT_EQ(s.RectsOfPart(1), (std::vector<THotRect>{{40, 10, 60, 30, 1}, {50, 20, 70, 40, 1}}));
    EXPECT_EQ(s.RectsOfLink(1), (std::vector<THotRect>{{5, 50, 20, 80, 1}}));
    EXPECT_TRUE(s.RectsOfLink(2).empty()) << "a link child with an empty area";
    EXPECT_EQ(s.LinkedGroup(0), g2);
    // Link 1 is "gone": it has an area but no group of that name exists.
    EXPECT_FALSE(s.LinkedGroup(1)) << "a link to no group";
    // The last detail is the third d, at index 2. A node outside the details gives -1.
    EXPECT_EQ(s.DetailIndex(g1.child("details").last_child()), 2);
    EXPECT_EQ(s.DetailIndex(g2), -1);

    s.SetSelectedPart(1);
    s.RecordVisit(g1);
    s.BeginGroup(g2);
    // Starting another group clears the selected part and the old hot areas, but not the history.
    EXPECT_EQ(s.SelectedPart(), -1);
    EXPECT_TRUE(s.PartRects().empty() && s.LinkRects().empty()) << "the old group's hot areas go";
    s.RecordVisit(g2);
    EXPECT_EQ(s.History().Count(), 2);
    EXPECT_TRUE(s.Visited().Contains(g1) && s.Visited().Contains(g2));
}
