// The main window: start-up on description files, the host handler's verb
// table, the factory hook and the favourites kept between runs.

#include "catalogue/uMain.h"
#include "SkinControl/skListView.h"
#include "catalogue/uPaintBox.h"
#include "platform/RegistryStore.h"
#include "runtime/skUseStract.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Gives each test its own program folder with both page descriptions and the two catalogue files,
// records what the user would see, and names a fresh registry key in main's reg_dat, so favourites
// stored by one test never reach another.
struct Catalogue {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    QString key = "Software\\Test\\" + QUuid::createUuid().toString(QUuid::Id128);

    Catalogue() {
        folder.writeText("struct_main.txt", "[main]\ntype=form\ncaption=Автозапчасти\nreg_dat=" + key +
                                                "\n[sections]\ntype=panel\nalign=client\n");
        // The work page holds the objects the main window looks up, pic and parts, plus one
        // section of the unknown type gadget, whose report the first test expects. The picture's
        // left=5 is checked, while its expected height of 300 is not set here.
        folder.writeText("struct_work.txt", "[work]\ntype=form\n[scroll]\ntype=scroll_box\nalign=client\n"
                                            "[panel_image_center]\ntype=panel\nmaster=scroll\n"
                                            "[pic]\ntype=paint_box\nmaster=panel_image_center\nleft=5\n"
                                            "[parts]\ntype=list_view\nheight=120\nalign=bottom\n"
                                            "[odd]\ntype=gadget\n");
        // The groups g1 to g3 are the names the favourites test keeps; a saved name that is not
        // among them, such as gone, is dropped.
        folder.writeText("data/result.xml",
                         "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><g1 name=\"Двигатель\"/>"
                         "<g2/><g3/></root>");
        folder.writeText("data/tree_ind.xml", "<?xml version=\"1.0\"?><root/>");
    }
};

} // namespace

TEST(MainWindow, StartsOnTheMainPageWithHostObjects) {
    Catalogue c;
    TfrmMain w;
    EXPECT_TRUE(c.rec->shown().contains("Неизвестный контрол:odd")) << c.rec->shown().join("|").toStdString();
    EXPECT_TRUE(w.MainRuntime()->IsPageActive());
    ASSERT_NE(w.DetailList(), nullptr);
    ASSERT_NE(w.PictureBox(), nullptr);
    EXPECT_EQ(w.PictureBox()->x(), 5);
    EXPECT_EQ(w.PictureBox()->height(), 300);
    EXPECT_EQ(w.DetailList()->height(), 120);
    EXPECT_EQ(XmlAttribute(w.ResultRoot().child("g1"), "name"), "Двигатель");
}

TEST(MainWindow, VerbsOutsideTheTableAreShown) {
    Catalogue c;
    TfrmMain w;
    // Start-up has already recorded the unknown-control report, so the list is cleared to leave
    // only each action's own text.
    c.rec->clear();
    struct Row {
        const char* action;
        const char* expected;
    } rows[] = {{"foo*x", "foo*x"}, {"foo", "foo*"}, {"FOO*A**B//go_main", "foo*A"}};
    for (const Row& row : rows) {
        w.MainRuntime()->RunAction(row.action);
        // QList::value yields an empty string when nothing was shown, so a verb handled silently
        // fails the check. The rows show the verb lower-cased, a bare verb given a trailing '*',
        // and only foo*A shown for FOO*A**B//go_main.
        EXPECT_EQ(c.rec->shown().value(0), row.expected) << row.action;
        c.rec->clear();
    }
    // ZAP*7 and go_main are table verbs: they switch pages and show nothing, which the last check
    // confirms.
    w.MainRuntime()->RunAction("ZAP*7");
    EXPECT_TRUE(w.WorkRuntime()->IsPageActive());
    w.WorkRuntime()->RunAction("go_main");
    EXPECT_TRUE(w.MainRuntime()->IsPageActive());
    EXPECT_TRUE(c.rec->shown().isEmpty());
}

TEST(MainWindow, FavouritesSurviveARunAndDeletedGroupsDrop) {
    Catalogue c;
    struct Row {
        const char* saved;
        const char* written;
    } rows[] = {{"g1*g2*", "g1*g2*"}, {"g3", "g3*"}, {"", ""}, {"g1*gone*g2*", "g1*g2*"}};
    // Each row stores a value, opens and closes a window, then reads the key back: g3 gains a
    // trailing '*', an empty value stays empty, and gone is dropped.
    for (const Row& row : rows) {
        RegistryStore::WriteString(c.key, "favore", row.saved);
        {
            TfrmMain w;
            EXPECT_EQ(w.SaveFavourites(), row.written) << row.saved;
        }
        // The window is already destroyed, so this reads what is stored after it closed;
        // value_or("none") makes a missing value fail the empty row instead of matching it.
        EXPECT_EQ(RegistryStore::ReadString(c.key, "favore").value_or("none"), row.written) << row.saved;
    }
}

TEST(MainWindow, ConversionErrorInADescriptionIsReportedAndStartUpGoesOn) {
    Catalogue c;
    c.folder.writeText("struct_main.txt", "[main]\ntype=form\nreg_dat=" + c.key +
                                              "\n[a]\ntype=panel\nwidth=abc\n[b]\ntype=panel\n");
    TfrmMain w;
    EXPECT_EQ(c.rec->texts("general"), QStringList{"'abc' не является целым числом"});
    ASSERT_NE(w.WorkRuntime(), nullptr);
    EXPECT_NE(w.WorkRuntime()->GetScrollBox("scroll"), nullptr) << "the work page is still built";
}

TEST(MainWindow, MissingAndBrokenCatalogueFilesAreReported) {
    Catalogue c;
    QFile::remove(c.folder.path() + "data/tree_ind.xml");
    c.folder.writeText("data/result.xml", "<root><g1></root>");
    TfrmMain w;
    const QStringList shown = c.rec->shown();
    EXPECT_TRUE(shown.contains("Не найден файл \r\ndata\\tree_ind.xml")) << shown.join("|").toStdString();
    bool parseError = false;
    for (const QString& s : shown)
        parseError |= s.startsWith("Ошибка в файле data\\result.xml");
    EXPECT_TRUE(parseError) << shown.join("|").toStdString();
    EXPECT_FALSE(w.IndexRoot());
}

// Host objects take their common keys from the work page's description,
// also when the main page declares them (before the work runtime exists).
TEST(MainWindow, HostObjectsOfTheMainPageTakeTheWorkPagesKeys) {
    Catalogue c;
    c.folder.writeText("struct_main.txt", "[main]\ntype=form\nreg_dat=" + c.key +
                                              "\n[parts]\ntype=list_view\ncolor_select=#00FF00\n");
    // The work page gives parts only its geometry and the main page its colour; the list must end
    // with both, 7,9 210x110 and pure green.
    c.folder.writeText("struct_work.txt",
                       "[work]\ntype=form\n[parts]\nleft=7\ntop=9\nwidth=210\nheight=110\n");
    TfrmMain w;
    ASSERT_NE(w.DetailList(), nullptr);
    EXPECT_EQ(w.DetailList()->geometry(), QRect(7, 9, 210, 110));
    EXPECT_EQ(w.DetailList()->SelectColor(), QColor(0, 255, 0));
}
