// The group page, the index page and the picture on the work page, driven
// through the main window's operations on the small test catalogue.

#include "CatalogueFixture.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skListView.h"
#include "catalogue/PictureOverlay.h"
#include "catalogue/uMain.h"
#include "platform/Application.h"
#include "runtime/skUseStract.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Catalogue = CatalogueFixture;

QWidget* control(TfrmMain& w, const char* name) {
    // Returns nullptr if the named control is not a widget. The helpers below dereference it
    // without checking.
    return qobject_cast<QWidget*>(w.WorkRuntime()->GetControl(name));
}

QString caption(TfrmMain& w) {
    // Assumes the control named caption is a TSkLabel.
    return qobject_cast<TSkLabel*>(control(w, "caption"))->Caption();
}

QStringList rowCaptions(TSkListView* list) {
    QStringList out;
    for (int i = 0; i < list->RowCount(); ++i)
        out << list->Cell(i, 0);
    return out;
}

// The overlay the literal way: a fresh copy of the picture with the rects.
QImage composed(TfrmMain& w, const std::vector<THotRect>& rects) {
    // Overlay is compared against this, so a highlight test passes only if the overlay equals the
    // plain picture with exactly these rectangles drawn.
    return TPictureOverlay::Composed(w.Picture(), rects);
}

} // namespace

TEST(GroupPage, ShowsCaptionPartsPictureAndHotAreas) {
    Catalogue c;
    TfrmMain w;
    const pugi::xml_node g1 = w.GroupByKey("g1");
    w.ShowGroup(g1, true);

    EXPECT_EQ(caption(w), "Двигатель (101)");
    EXPECT_TRUE(control(w, "but_info")->isEnabled());
    EXPECT_FALSE(control(w, "but_back")->isHidden());
    EXPECT_TRUE(control(w, "but_print")->isEnabled());
    TSkListView* list = w.DetailList();
    // In the test catalogue g1 has three parts. Parts 0 and 1 have areas and part 2 has none, so
    // only rows 0 and 1 are checked.
    ASSERT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->ColumnCount(), 6);
    const QStringList row1{"2", "", "abc-200", "", "2", "Крышка головки"};
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(list->Cell(1, col), row1[col]) << col;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->ValueOf(i).toInt(), i);
        EXPECT_EQ(list->Checked(i), i < 2) << "row " << i << ": checked when it has an area";
    }
    EXPECT_EQ(w.Picture().size(), QSize(120, 90));
    EXPECT_EQ(w.PictureBox()->size(), QSize(120, 90));
    // Part 0 has one rectangle and part 1 two, three in all.
    EXPECT_EQ(w.PartRects().size(), 3u);
    // The fifth value of each link rectangle is its own index, in the order the links are listed.
    EXPECT_EQ(w.LinkRects(), (std::vector<THotRect>{{80, 50, 110, 80, 0}, {5, 50, 20, 80, 1}}));
    EXPECT_TRUE(w.PicturePresent());
    EXPECT_EQ(w.VisitHistory().Count(), 1);
    EXPECT_TRUE(w.Visited().Contains(g1));

    // Again, recorded: no second history entry, but the page is rebuilt.
    list->SelectRow(0);
    EXPECT_EQ(w.SelectedPart(), 0);
    w.ShowGroup(g1, true);
    EXPECT_EQ(w.VisitHistory().Count(), 1);
    EXPECT_EQ(w.SelectedPart(), -1);
    EXPECT_EQ(list->SelectedRow(), -1);
    EXPECT_EQ(w.Overlay(), w.Picture());

    // A group without picture, details or html: empty picture, no rows.
    w.ShowGroup(w.GroupByKey("g3"), false);
    EXPECT_TRUE(w.Picture().isNull());
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_FALSE(control(w, "but_info")->isEnabled());
    EXPECT_EQ(w.VisitHistory().Count(), 1);
}

TEST(GroupPage, MalformedAreaIsReportedAndThePageIsStillShown) {
    struct Row {
        const char* area;
        const char* message;
        // In rows 1 to 3 the first part's rectangle is read before the build stops at the middle
        // part. In the last row the good "20;20;30;30" before "bad" is read too, making two. The
        // third part's rectangle is never read.
        size_t read; // rectangles the build read before it stopped
    } rows[] = {{"1;2;3", "'' не является целым числом", 1},
                {"a;b;c;d", "'a' не является целым числом", 1},
                {"$1;1;9;9", "'$1' не является целым числом", 1},
                // the hover at 25;25 is over the bad part's good rectangle
                {"20;20;30;30*bad", "'bad' не является целым числом", 2}};
    for (const Row& row : rows) {
        // A fresh catalogue per row, since result.xml is rewritten for each one.
        Catalogue c;
        c.folder.writeText(
            "data/result.xml",
            QString("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><g name=\"Г\" ind=\"1\" "
                    "jpg=\"data\\img\\g1.bmp\"><details><d area=\"1;1;9;9\" npos=\"1\"/><d area=\"%1\" "
                    "npos=\"2\"/><d area=\"20;20;30;30\" npos=\"3\"/></details></g></root>")
                .arg(row.area));
        TfrmMain w;
        // Clearing after the window is built leaves only the messages from ShowGroup and what
        // follows.
        c.rec->clear();
        w.ShowGroup(w.GroupByKey("g"), true);
        EXPECT_EQ(c.rec->texts("general"), QStringList{row.message}) << row.area;
        EXPECT_EQ(w.DetailList()->RowCount(), 3) << row.area;
        EXPECT_EQ(caption(w), "Г (1)");
        EXPECT_EQ(w.PartRects().size(), row.read) << row.area << ": areas read before the bad one stay";
        // 5;5 lies in the first part's 1;1;9;9, so that part is highlighted.
        w.PictureMouseMove(5, 5);
        EXPECT_EQ(w.Overlay(), composed(w, {{1, 1, 9, 9}})) << row.area;
        // 25;25 and 26;26 lie in both the bad part's good rectangle and the third part's area.
        // Neither is highlighted, and no new message is reported.
        w.PictureMouseMove(25, 25);
        w.PictureMouseMove(26, 26);
        EXPECT_EQ(w.Overlay(), w.Picture()) << row.area << ": no highlight from the bad area or after it";
        EXPECT_EQ(c.rec->texts("general"), QStringList{row.message})
            << row.area << ": the hover reports nothing";
        // Selecting row 2 reads the third part's area again by itself, so it is highlighted even
        // though the build stopped before it.
        w.DetailList()->SelectRow(2);
        EXPECT_EQ(w.Overlay(), composed(w, {{20, 20, 30, 30}}))
            << row.area << ": a later row still shows its part";
        w.DetailList()->SelectRow(1);
        EXPECT_EQ(w.Overlay(), w.Picture()) << row.area;
        // Selecting row 1 reads the bad area again and reports the same message a second time.
        EXPECT_EQ(c.rec->texts("general"), QStringList(2, row.message))
            << row.area << ": selecting the bad row reads its area again";
    }
}

TEST(GroupPage, ColumnFileErrorStopsThePageWithoutTheOldHotAreas) {
    Catalogue c;
    TfrmMain w;
    w.ShowGroup(w.GroupByKey("g1"), true);
    ASSERT_FALSE(w.PartRects().empty());
    // A non-integer column width in the caption file makes the next page build fail.
    c.folder.writeText("data/caption_det.txt", "№[x]&&Наименование[200]\n");
    c.rec->clear();
    // As the event loop does: the conversion error leaves the operation
    // and is reported.
    EXPECT_FALSE(GuardedCall([&] { w.ShowGroup(w.GroupByKey("g2"), true); }));
    EXPECT_EQ(c.rec->texts("general").size(), 1);
    EXPECT_EQ(w.CurrentGroup(), w.GroupByKey("g2"));
    EXPECT_TRUE(w.PartRects().empty());
    EXPECT_TRUE(w.LinkRects().empty());
}

TEST(GroupPage, MissingOrBrokenPictureKeepsTheOldOne) {
    Catalogue c;
    // A file that exists but is not a picture, to tell a read failure from a missing file.
    c.folder.writeBytes("img/bad.jpg", "not a picture");
    TfrmMain w;
    w.ShowGroup(w.GroupByKey("g1"), true);
    struct Row {
        const char* jpg;
        QStringList general;
    } rows[] = {{"img\\nofile.jpg", {}}, {"img\\bad.jpg", {"Не удалось прочитать рисунок img\\bad.jpg"}}};
    for (const Row& row : rows) {
        // Each row starts on g1 with the pointer over part 0, so there is a highlight for the
        // switch to clear.
        w.ShowGroup(w.GroupByKey("g1"), true);
        w.PictureMouseMove(20, 20);
        c.rec->clear();
        // Only the loaded document is changed, not the file.
        w.ResultRoot().child("g2").attribute("jpg").set_value(row.jpg);
        w.ShowGroup(w.GroupByKey("g2"), true);
        EXPECT_EQ(w.Picture().size(), QSize(120, 90)) << row.jpg;
        EXPECT_EQ(w.Overlay(), w.Picture()) << row.jpg << ": the old group's highlight goes";
        // A missing file is silent; an unreadable one is reported with its path as written in the
        // attribute.
        EXPECT_EQ(c.rec->texts("general"), row.general) << row.jpg;
        EXPECT_EQ(w.DetailList()->RowCount(), 2) << row.jpg;
    }
}

TEST(IndexPage, SectionsListEveryGroupSortedByCaption) {
    struct Row {
        const char* name;
        const char* path;
        // nullptr means the path names no top-level section, so no column is made and the list
        // stays empty.
        const char* column; // nullptr: no section, no columns
        QStringList rows;
    } rows[] = {
        {"nested folders flatten", "engine", "Двигатель и сцепление", {"Двигатель в сборе", "Сцепление"}},
        {"sorted whatever the file order", "body", "Кузов", {"Агрегаты", "Кузов", "Нет такой группы"}},
        {"A\\B is the top-level B",
         "body\\engine",
         "Двигатель и сцепление",
         {"Двигатель в сборе", "Сцепление"}},
        {"a child is no top-level section", "engine\\block", nullptr, {}},
    };
    for (const Row& row : rows) {
        Catalogue c;
        TfrmMain w;
        w.ShowGroup(w.GroupByKey("g1"), true);
        // The text after "zap*" is the index path; a backslash path is taken by its last
        // component, as the third row shows.
        w.HandleCommand(RHelpAction{QString("zap*") + row.path});
        EXPECT_TRUE(w.WorkRuntime()->IsPageActive()) << row.name;
        EXPECT_FALSE(w.CurrentGroup()) << row.name;
        EXPECT_FALSE(w.GroupPageMode()) << row.name;
        EXPECT_TRUE(w.PartRects().empty() && w.LinkRects().empty()) << row.name;
        EXPECT_EQ(caption(w), row.column ? row.column : "") << row.name << ": the caption names the section";
        EXPECT_FALSE(control(w, "but_info")->isEnabled()) << row.name;
        EXPECT_TRUE(control(w, "but_back")->isHidden()) << row.name;
        EXPECT_EQ(rowCaptions(w.DetailList()), row.rows) << row.name;
        if (!row.column) {
            EXPECT_EQ(w.DetailList()->ColumnCount(), 0) << row.name;
            // Without a section, the g1 picture shown before stays.
            EXPECT_EQ(w.Picture().size(), QSize(120, 90)) << row.name << ": the picture stays";
            continue;
        }
        EXPECT_EQ(w.DetailList()->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                  row.column)
            << row.name;
        EXPECT_FALSE(control(w, "but_print")->isEnabled()) << row.name;
    }
}

TEST(IndexPage, SectionPictureRowsOpenGroups) {
    Catalogue c;
    TfrmMain w;
    // Opened here without any group shown first.
    w.OpenIndexPage("engine");
    EXPECT_EQ(w.Picture().size(), QSize(200, 100)) << "the section's picture";
    w.PictureMouseMove(20, 20);
    EXPECT_EQ(w.Overlay(), w.Picture()) << "no hot areas on the index page";

    TSkListView* list = w.DetailList();
    // FindByPrefix searches from row 0.
    list->SelectRow(list->FindByPrefix("Сцепление", 0));
    w.PartsListOpen();
    EXPECT_EQ(w.CurrentGroup(), w.GroupByKey("g2"));
    // Opening a group from the index records it, and it is the only visit so far.
    EXPECT_EQ(w.VisitHistory().Count(), 1);

    w.OpenIndexPage("body");
    list->SelectRow(list->FindByPrefix("Нет такой", 0));
    w.PartsListOpen();
    EXPECT_FALSE(w.CurrentGroup()) << "a key of no group opens nothing";
    // "Нет такой группы" has a key that matches no group, and the body section has no picture, so
    // the picture panel is hidden.
    EXPECT_TRUE(control(w, "panel_image_center")->isHidden()) << "a section without picture hides it";
}

TEST(IndexPage, EmptyPathClearsTheGroupAndEndsTheListUpdate) {
    Catalogue c;
    TfrmMain w;
    w.ShowGroup(w.GroupByKey("g1"), true);
    w.ShowIndexPage("");
    EXPECT_FALSE(w.CurrentGroup());
    EXPECT_EQ(caption(w), "");
    EXPECT_FALSE(control(w, "but_info")->isEnabled());
    EXPECT_TRUE(control(w, "but_back")->isHidden());
    // Updating must be false, or the list would stay frozen after an empty path.
    EXPECT_FALSE(w.DetailList()->Model()->Updating()) << "the list keeps redrawing";
}

TEST(IndexPage, WorkPageWithoutPartsListStillShowsTheSection) {
    Catalogue c;
    // This work page defines no parts list, only the caption, the back button and the picture
    // controls.
    c.folder.writeText("struct_work.txt", "[work]\ntype=form\n[caption]\ntype=label\nwidth=300\n"
                                          "[but_back]\ntype=button\nleft=350\naction=go_group\n"
                                          "[scroll]\ntype=scroll_box\nalign=client\n"
                                          "[panel_image_center]\ntype=panel\nmaster=scroll\n"
                                          "[pic]\ntype=paint_box\nmaster=panel_image_center\n");
    TfrmMain w;
    w.ShowGroup(w.GroupByKey("g1"), true);
    EXPECT_EQ(caption(w), "Двигатель (101)");
    w.OpenIndexPage("engine");
    EXPECT_EQ(caption(w), "Двигатель и сцепление");
    EXPECT_TRUE(control(w, "but_back")->isHidden());
    EXPECT_FALSE(w.GroupPageMode());
    EXPECT_EQ(w.Picture().size(), QSize(200, 100)) << "the section's picture";
}

TEST(IndexPage, GoGroupShowsTheLastSectionHoldingTheGroup) {
    struct Row {
        const char* group;
        const char* column;
    } rows[] = {{"g1", "Кузов"}, {"g2", "Двигатель и сцепление"}, {"g3", "Кузов"}};
    Catalogue c;
    TfrmMain w;
    // With no group shown, go-to-section builds no columns.
    w.GoGroupSection();
    EXPECT_EQ(w.DetailList()->ColumnCount(), 0) << "no current group: nothing";
    for (const Row& row : rows) {
        w.ShowGroup(w.GroupByKey(row.group), true);
        w.HandleCommand(RHelpAction{"go_group"});
        EXPECT_FALSE(w.GroupPageMode()) << row.group;
        EXPECT_EQ(w.DetailList()->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                  row.column)
            << row.group;
    }
}

TEST(Picture, HoverHighlightsPartsAndLinksAndFallsBackToTheSelectedPart) {
    Catalogue c;
    TfrmMain w;
    w.ShowGroup(w.GroupByKey("g1"), true);
    // These are the rectangles of g1's parts 0 and 1 and of link 0, from the test catalogue.
    const std::vector<THotRect> part0{{10, 10, 30, 30}}, part1{{40, 10, 60, 30}, {50, 20, 70, 40}},
        link0{{80, 50, 110, 80}};
    struct Step {
        const char* name;
        int x, y;
        std::vector<THotRect> expected;
    };
    const Step noSelection[] = {
        {"part", 20, 20, part0},
        {"part with two rectangles", 45, 15, part1},
        {"overlap of one part's rectangles", 55, 25, part1},
        {"link", 95, 65, link0},
        {"empty picture", 5, 5, {}},
        {"edge of a rectangle", 10, 20, {}},
    };
    for (const Step& s : noSelection) {
        w.PictureMouseMove(s.x, s.y);
        EXPECT_EQ(w.Overlay(), composed(w, s.expected)) << s.name;
    }

    w.DetailList()->SelectRow(0);
    EXPECT_EQ(w.SelectedPart(), 0);
    EXPECT_EQ(w.Overlay(), composed(w, part0)) << "selecting a row highlights its part";
    const Step withSelection[] = {{"link", 95, 65, link0},
                                  {"empty picture", 5, 5, part0},
                                  {"other part", 45, 15, part1},
                                  {"empty", 5, 5, part0}};
    for (const Step& s : withSelection) {
        w.PictureMouseMove(s.x, s.y);
        EXPECT_EQ(w.Overlay(), composed(w, s.expected)) << "selected part 0, " << s.name;
    }

    w.DetailList()->SelectRow(2);
    EXPECT_EQ(w.SelectedPart(), 2);
    // Part 2 has no area, so selecting it clears the highlight.
    EXPECT_EQ(w.Overlay(), w.Picture()) << "a part without area shows no highlight";
    // Composing with no rectangles gives the picture unchanged, so the stored picture has never
    // been drawn on.
    EXPECT_EQ(w.Picture(), TPictureOverlay::Composed(w.Picture(), {})) << "the picture is never drawn on";
}

TEST(Picture, ClicksSelectPartsAndFollowLinks) {
    Catalogue c;
    TfrmMain w;
    w.ShowGroup(w.GroupByKey("g1"), true);
    // The move first sets the hover, and the click then selects the hovered part 1 in both the
    // window and the list.
    w.PictureMouseMove(45, 15);
    w.PictureMouseUp(Qt::LeftButton, 45, 15, {});
    EXPECT_EQ(w.SelectedPart(), 1);
    EXPECT_EQ(w.DetailList()->SelectedRow(), 1);
    EXPECT_EQ(w.Overlay(), composed(w, {{40, 10, 60, 30}, {50, 20, 70, 40}}));

    // 12;65 lies in link 1 (5;50;20;80), whose target is no group.
    w.PictureMouseUp(Qt::LeftButton, 12, 65, {});
    EXPECT_EQ(w.CurrentGroup(), w.GroupByKey("g1")) << "a link to no group opens nothing";
    w.PictureMouseUp(Qt::LeftButton, 5, 5, {});
    EXPECT_EQ(w.SelectedPart(), 1) << "a click on no area changes nothing";

    // Link 0 opens g2, which is recorded as a second visit and clears the part selection.
    w.PictureMouseUp(Qt::LeftButton, 95, 65, {});
    EXPECT_EQ(w.CurrentGroup(), w.GroupByKey("g2"));
    EXPECT_EQ(w.VisitHistory().Count(), 2);
    EXPECT_EQ(w.SelectedPart(), -1);
}

TEST(Picture, RightClickOnlyOpensFastGoAtThePointer) {
    Catalogue c;
    TfrmMain w;
    w.ShowGroup(w.GroupByKey("g1"), true);
    QPoint seen(-1, -1);
    // The zero timer fires inside the window's own loop; it records the window's position and
    // closes it, so the test does not hang.
    QTimer::singleShot(0, w.FastGoWindow(), [&] {
        seen = w.FastGoWindow()->pos();
        w.FastGoWindow()->CloseWithResult(0);
    });
    w.PictureMouseUp(Qt::RightButton, 20, 20, QPoint(400, 300));
    // For the pointer at 400;300 the window is expected at 250;150, 150 less on each axis.
    EXPECT_EQ(seen, QPoint(250, 150));
    EXPECT_EQ(w.SelectedPart(), -1);
    EXPECT_EQ(w.CurrentGroup(), w.GroupByKey("g1"));
}

TEST(Picture, SelectingARowRevealsThePartAndAClickDoesNotScroll) {
    Catalogue c;
    // A 3000-pixel-tall picture with one part at y = 10 and one at y = 2000 forces a vertical
    // scroll range.
    c.writePicture("img/g1.bmp", 120, 3000, "BMP");
    c.folder.writeText(
        "data/result.xml",
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><g1 name=\"Г\" jpg=\"img\\g1.bmp\">"
        "<details><d area=\"10;10;30;30\"/><d area=\"10;2000;30;2040\"/></details></g1></root>");
    TfrmMain w;
    w.show();
    w.WorkRuntime()->ActivatePage();
    w.ShowGroup(w.GroupByKey("g1"), true);
    QScrollBar* bar = w.WorkRuntime()->GetScrollBox("scroll")->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 2000);
    EXPECT_EQ(control(w, "panel_image_center")->y(), 0) << "a tall picture is pinned to the top";

    w.DetailList()->SelectRow(1);
    // The view scrolls so that the part's top, y = 2000, comes to the top.
    EXPECT_EQ(bar->value(), 2000) << "the part's top comes to the top of the view";
    w.DetailList()->SelectRow(0);
    EXPECT_EQ(bar->value(), 10);
    w.DetailList()->SelectRow(0);
    // At scroll 5 the part 10;10;30;30 is already visible, so deselecting and reselecting row 0
    // must leave the bar at 5.
    bar->setValue(5);
    w.DetailList()->SelectRow(-1);
    w.DetailList()->SelectRow(0);
    EXPECT_EQ(bar->value(), 5) << "already in view: no scroll";

    bar->setValue(1500);
    // Row 1 is selected by the click, and the scroll stays at 1500 even though the part's top is
    // at 2000.
    w.PictureMouseUp(Qt::LeftButton, 20, 2020, {});
    EXPECT_EQ(w.DetailList()->SelectedRow(), 1);
    EXPECT_EQ(bar->value(), 1500) << "a click on the picture does not scroll it";
}

TEST(Picture, ShortPictureStaysCentredVertically) {
    Catalogue c;
    TfrmMain w;
    w.show();
    w.WorkRuntime()->ActivatePage();
    w.ShowGroup(w.GroupByKey("g1"), true);
    TSkScrollBox* scroll = w.WorkRuntime()->GetScrollBox("scroll");
    QWidget* panel = control(w, "panel_image_center");
    // The vertical offset of the 90-pixel-tall panel when it is centred in the viewport.
    const auto centred = [&] { return (scroll->viewport()->height() - panel->height()) / 2; };
    EXPECT_EQ(panel->height(), 90);
    EXPECT_EQ(panel->y(), centred());
    EXPECT_EQ(panel->x(), (scroll->viewport()->width() - 120) / 2);
    for (int height : {500, 800, 400}) {
        w.resize(w.width(), height);
        QCoreApplication::processEvents();
        EXPECT_EQ(panel->y(), centred()) << height;
        // A picture smaller than the view must not make the scroll box content taller than the
        // viewport.
        EXPECT_LE(scroll->widget()->height(), scroll->viewport()->height()) << height << ": no scroll range";
    }
}

TEST(Picture, PictureIsPlacedByTheViewWhateverWasShownBefore) {
    Catalogue c;
    c.writePicture("data/img/g2.jpg", 1500, 900, "JPG"); // wider and taller than the view
    TfrmMain w;
    w.show();
    w.WorkRuntime()->ActivatePage();
    TSkScrollBox* scroll = w.WorkRuntime()->GetScrollBox("scroll");
    QWidget* panel = control(w, "panel_image_center");
    // Centred in the visible area; a picture larger than the view starts at
    // its edge, and the scroll range is exactly what the picture needs.
    const auto check = [&](const char* step) {
        const QSize view = scroll->viewport()->size();
        // For the 1500 × 900 picture the halved difference is negative and clamps to 0. The
        // content size is then exactly the panel's far edge, so there is no extra scroll range.
        EXPECT_EQ(panel->x(), std::max(0, (view.width() - panel->width()) / 2)) << step;
        EXPECT_EQ(panel->y(), std::max(0, (view.height() - panel->height()) / 2)) << step;
        EXPECT_EQ(scroll->widget()->width(), std::max(view.width(), panel->x() + panel->width())) << step;
        EXPECT_EQ(scroll->widget()->height(), std::max(view.height(), panel->y() + panel->height())) << step;
    };
    const auto resizeTo = [&](int width, int height) {
        w.resize(width, height);
        QCoreApplication::processEvents();
    };
    // Small and large pictures alternate with resizes, so that no placement left over from the
    // previous picture or size survives.
    w.ShowGroup(w.GroupByKey("g1"), true);
    check("small picture");
    w.ShowGroup(w.GroupByKey("g2"), true);
    check("large picture after a small one");
    w.ShowGroup(w.GroupByKey("g1"), true);
    check("small picture after a large one");
    resizeTo(700, 500);
    check("window made narrower");
    w.ShowGroup(w.GroupByKey("g2"), true);
    resizeTo(1200, 800);
    check("large picture, window made wider");
    w.ShowGroup(w.GroupByKey("g1"), true);
    resizeTo(900, 700);
    check("small picture, window back to its size");
}
