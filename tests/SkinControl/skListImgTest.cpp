// The picture strip: the literal HTML it writes, preparing the strip file's
// lines, selection by links, buttons and arrow keys, the action it raises,
// the hover hint and cursor, and bad strip files.

#include "SkinControl/skListImg.h"
#include "SkinControl/skHTML.h"
#include "platform/Cursors.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A shown strip in a temporary program folder, with the actions it raised.
struct Strip {
    // Relative names in the strip files resolve against this temporary program folder.
    TempAppFolder folder;
    // Records the messages and texts the strip shows; the tests read them through rec.
    RecordingPlatformGuard rec;
    QWidget window;
    // The strip is owned by window and deleted with it.
    TListImg* s = new TListImg(&window);
    QStringList actions;
    Strip() {
        // Every action the strip raises is appended in order, so the tests compare whole
        // sequences.
        s->ActionCallback = [this](const QString& a) { actions << a; };
        s->setGeometry(0, 0, 400, 80);
        window.resize(400, 80);
    }
    // Cells a, b, c (pictures ta.jpg ...) from strip.txt.
    void abc() {
        // Each line has the form picture=name;hint and ends in CRLF.
        folder.writeText("strip.txt", "img\\ta.jpg=big\\a.jpg;Первая\r\nimg\\tb.jpg=big\\b.jpg;Вторая\r\n"
                                      "img\\tc.jpg=big\\c.jpg;Третья\r\n");
        s->LoadFromFile("strip.txt");
    }
    // Expected names and pictures are the program folder in lower case plus the relative path with
    // forward slashes, matching how the strip stores them.
    QString name(const QString& cell) const { return folder.path().toLower() + "big/" + cell + ".jpg"; }
    QString picture(const QString& cell) const { return folder.path().toLower() + "img/t" + cell + ".jpg"; }
};

// Opening of a cell's table: a red border for the selected cell, white for the others. The second
// literal has two blanks before bordercolor, and RenderLines is compared to it character for
// character.
const QString Selected = "<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
                         "bordercolor=\"#FF0000\"><tr><td>";
const QString Other = "<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\"  "
                      "bordercolor=\"#FFFFFF\"><tr><td>";

} // namespace

TEST(Strip, WritesTheLiteralHtmlOfItsCells) {
    Strip w;
    w.abc();
    w.s->PrevPicture = "prev.gif";
    w.s->NextPicture = "next.gif";
    w.s->SelectName(w.name("b"));
    // The first four lines are fixed: html, head, the body with its attributes as written, and the
    // row table.
    const QStringList head = {"<html>", "<head></head>",
                              "<body Link=FFFFFF leftMargin=0 topMargin=1 rigthMargin=0>",
                              "<table border=\"0\"><tr>"};
    // The prev and next cells link to the $prev and $next addresses, which StripAction takes as
    // "prev" and "next".
    const QString prev = "<td><a href=\"$prev\"><img src=\"prev.gif\" Active></a></td>";
    const QString next = "<td><a href=\"$next\"><img src=\"next.gif\" Active></a></td>";
    // An unselected cell takes three lines: <td>, then its bordered table with a link to the name
    // around the picture, then </td>.
    const auto link = [&](const QString& c) {
        return QStringList{"<td>",
                           Other + "<a href=\"" + w.name(c) + "\"><img src=\"" + w.picture(c) +
                               "\"></a></td></tr></table>",
                           "</td>"};
    };
    // The selected cell shows its picture without any link.
    const QStringList b = {"<td>", Selected + "<img src=\"" + w.picture("b") + "\"></td></tr></table>",
                           "</td>"};
    const QStringList tail = {"</tr></table>", "</body>", "</html>"};
    EXPECT_EQ(w.s->RenderLines(),
              head + QStringList{prev} + link("a") + b + link("c") + QStringList{next} + tail);

    // Center wraps the row table in <center>, and empty end pictures drop their cells altogether.
    w.s->Center = true;
    w.s->PrevPicture.clear();
    w.s->NextPicture.clear();
    const QStringList centred = w.s->RenderLines();
    EXPECT_EQ(centred.mid(3, 2), (QStringList{"<center>", "<table border=\"0\"><tr>"}));
    EXPECT_EQ(centred.mid(centred.size() - 4),
              (QStringList{"</tr></table>", "</center>", "</body>", "</html>"}));
    // The count is 3 head lines, <center> and the table, 3 cells of 3 lines each, and 4 closing
    // lines.
    EXPECT_EQ(centred.size(), 3 + 2 + 9 + 4);
}

// lines[4] is the prev cell right after the four head lines, and lines[size-4] is the next cell
// just before the three closing lines. An off picture replaces the link only at its own end: prev
// at the first cell, next at the last.
TEST(Strip, EndPicturesSwitchOffAtTheEnds) {
    Strip w;
    w.abc();
    struct Row {
        const char* name;
        int index;
        QString prevOff, nextOff;
        QString prevLine, nextLine;
    } rows[] = {
        {"first cell, prev off", 0, "p0.gif", "n0.gif", "<td><img src=\"p0.gif\"></td>",
         "<td><a href=\"$next\"><img src=\"n.gif\" Active></a></td>"},
        {"first cell, no prev off", 0, "", "", "<td><a href=\"$prev\"><img src=\"p.gif\" Active></a></td>",
         "<td><a href=\"$next\"><img src=\"n.gif\" Active></a></td>"},
        {"last cell, next off", 2, "p0.gif", "n0.gif",
         "<td><a href=\"$prev\"><img src=\"p.gif\" Active></a></td>", "<td><img src=\"n0.gif\"></td>"},
        {"last cell, no next off", 2, "", "", "<td><a href=\"$prev\"><img src=\"p.gif\" Active></a></td>",
         "<td><a href=\"$next\"><img src=\"n.gif\" Active></a></td>"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        w.s->PrevPicture = "p.gif";
        w.s->NextPicture = "n.gif";
        w.s->PrevPictureOff = r.prevOff;
        w.s->NextPictureOff = r.nextOff;
        w.s->SelectIndex(r.index);
        const QStringList lines = w.s->RenderLines();
        EXPECT_EQ(lines[4], r.prevLine);
        EXPECT_EQ(lines[lines.size() - 4], r.nextLine);
    }
    // Without the off picture the next link stays and changes nothing.
    w.actions.clear();
    // At the last cell with no off picture, "next" stays on c but still raises c's action.
    w.s->StripAction("next");
    EXPECT_EQ(w.s->CurrentIndex, 2);
    EXPECT_EQ(w.actions, QStringList{w.name("c")});
}

TEST(Strip, PreparesNamesAndHintsFromTheFile) {
    Strip w;
    // One file holds a hint with its own semicolons, a line with no hint, a line without '=', an
    // empty name, a blank line and an absolute name with a drive.
    w.folder.writeText("strip.txt", "Img\\T1.JPG=Big\\One.jpg;hint; with ;semicolons\r\n"
                                    "/abs/P.gif=/abs/N.jpg\r\n"
                                    "no equals sign\r\n"
                                    "empty.jpg=;no name\r\n"
                                    "\r\n"
                                    "d.jpg=c:\\x\\D.JPG;drive\r\n");
    w.s->LoadFromFile("strip.txt");
    const QString app = w.folder.path().toLower();
    // Items read name=picture, the reverse of the file's picture=name, in lower case. Relative
    // paths gain the program folder with forward slashes, and absolute ones keep their separators.
    // Lines without '=', with an empty name or blank are dropped, which leaves three.
    EXPECT_EQ(w.s->StripItems(), (QStringList{app + "big/one.jpg=" + app + "img/t1.jpg",
                                              "/abs/n.jpg=/abs/p.gif", "c:\\x\\d.jpg=" + app + "d.jpg"}));
    // Hints read name=hint, where the hint is everything after the first semicolon. A line without
    // a semicolon gives an empty hint.
    EXPECT_EQ(w.s->StripHints(),
              (QStringList{app + "big/one.jpg=hint; with ;semicolons", "/abs/n.jpg=", "c:\\x\\d.jpg=drive"}));
    EXPECT_EQ(w.s->HintOf(app + "big/one.jpg"), "hint; with ;semicolons");
    EXPECT_EQ(w.s->IndexOfName("/abs/n.jpg"), 1);
    EXPECT_EQ(w.s->IndexOfName("/ABS/N.JPG"), -1) << "names compare exactly";
    // An empty name matches no cell.
    EXPECT_EQ(w.s->IndexOfName(""), -1);
}

TEST(Strip, SelectionMovesByLinksButtonsAndKeys) {
    Strip w;
    w.abc();
    auto* prev = new QPushButton(&w.window);
    auto* next = new QPushButton(&w.window);
    // The strip enables these buttons by the selection and reacts to their clicks.
    w.s->SetPrevButton(prev);
    w.s->SetNextButton(next);
    w.window.show();
    w.s->SelectIndex(0);
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    // Index 5 lies past the three cells, and "none" names no cell.
    w.s->SelectIndex(5);
    w.s->SelectName("none");
    EXPECT_EQ(w.s->CurrentIndex, 0) << "outside the cells nothing changes";

    w.s->StripAction(w.name("c")); // a cell link
    EXPECT_EQ(w.s->CurrentName, w.name("c"));
    EXPECT_FALSE(next->isEnabled());
    w.s->StripAction("prev");
    EXPECT_EQ(w.s->CurrentName, w.name("b"));
    next->click();
    EXPECT_EQ(w.s->CurrentName, w.name("c"));
    // From c, the first Left goes to b and the second to a. The third press, at the first cell,
    // stays on a and still raises a's action.
    QTest::keyClick(w.s->View(), Qt::Key_Left);
    QTest::keyClick(w.s->View(), Qt::Key_Left);
    QTest::keyClick(w.s->View(), Qt::Key_Left);
    EXPECT_EQ(w.s->CurrentIndex, 0);
    prev->click(); // disabled on the first cell: nothing happens
    QTest::keyClick(w.s->View(), Qt::Key_Right);
    EXPECT_EQ(w.s->CurrentName, w.name("b"));
    // The seven actions come from the link, prev, the next button, three Left presses and one
    // Right; the disabled prev button raises none.
    EXPECT_EQ(w.actions, (QStringList{w.name("c"), w.name("b"), w.name("c"), w.name("b"), w.name("a"),
                                      w.name("a"), w.name("b")}));
    EXPECT_TRUE(w.s->View()->isEnabled());

    // An action text goes in front of the name.
    w.s->ActionText = "ext_view_picture";
    w.s->StripAction("next");
    EXPECT_EQ(w.actions.last(), "ext_view_picture*" + w.name("c"));
}

TEST(Strip, AClickOnACellSelectsItAndHoverShowsItsHint) {
    Strip w;
    // Real pictures, so the cells have their size.
    QImage thumb(40, 40, QImage::Format_RGB32);
    thumb.fill(Qt::darkCyan);
    // Only the thumbnails are written; the big pictures that the links name are never opened here.
    QDir().mkpath(w.folder.path() + "img");
    for (const char* c : {"a", "b", "c"})
        thumb.save(w.folder.path() + "img/t" + c + ".jpg");
    w.abc();
    w.window.show();
    w.s->SelectIndex(0);
    // The first point, left to right along the middle, over another cell's link.
    QTextBrowser* v = w.s->View();
    QPoint at;
    // Scans along y=25 for the first pixel over b's link, then steps 5 pixels in so the point lies
    // inside the link.
    for (int x = 0; x < v->viewport()->width() && at.isNull(); ++x)
        if (v->anchorAt(QPoint(x, 25)) == w.name("b")) at = QPoint(x + 5, 25);
    ASSERT_FALSE(at.isNull()) << v->toHtml().toStdString();
    QTest::mouseMove(v->viewport(), at);
    // Hovering a cell link shows the zoom-in cursor and the cell's hint as its tooltip.
    EXPECT_EQ(v->viewport()->cursor().shape(), CursorFromNumber(crZoomIn).shape());
    EXPECT_EQ(v->viewport()->toolTip(), "Вторая");
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(w.s->CurrentName, w.name("b"));
    EXPECT_EQ(w.actions, QStringList{w.name("b")});
    EXPECT_TRUE(v->anchorAt(at).isEmpty()) << "the selected cell is no link";
    // Once b is selected it has no link, so hovering it gives no tooltip.
    QTest::mouseMove(v->viewport(), at + QPoint(1, 0));
    EXPECT_TRUE(v->viewport()->toolTip().isEmpty());
}

TEST(Strip, ChangingTheSelectionKeepsTheScrollPosition) {
    Strip w;
    QStringList lines;
    // 100 generated cells make the strip far wider than the 400 pixel control, so it scrolls
    // sideways.
    for (int i = 0; i < 100; ++i)
        lines << QString("t%1.jpg=p%1.jpg;%1").arg(i);
    // The lines are set, prepared and rendered in three calls here, without a file.
    w.s->SetLines(lines);
    w.s->PrepareItems();
    w.s->Render();
    w.window.show();
    QScrollBar* bar = w.s->View()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 1000);
    bar->setValue(bar->maximum() / 2);
    const int at = bar->value();
    // Selecting writes the HTML again, and the horizontal scroll value must survive that.
    w.s->SelectIndex(50);
    EXPECT_EQ(bar->value(), at);
    w.s->SetScroll(false);
    EXPECT_EQ(w.s->View()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(Strip, AMissingFileLeavesTheStripEmpty) {
    Strip w;
    w.abc();
    // Loading a missing file after a good one empties the strip and has a message shown.
    w.s->LoadFromFile("none.txt");
    EXPECT_EQ(w.s->Count(), 0);
    EXPECT_TRUE(w.s->RenderLines().isEmpty());
    EXPECT_TRUE(w.s->View()->toPlainText().isEmpty());
    EXPECT_FALSE(w.rec->shown().isEmpty()) << "the archive reader reports it";
    w.s->StripAction("next");
    w.s->SelectIndex(0);
    // Over both calls, one action with an empty name is recorded.
    EXPECT_EQ(w.actions, QStringList{""}) << "nothing to select; the action still runs";
}

TEST(Strip, JunkFilesAndBrokenPicturesShowWithoutACrash) {
    Strip w;
    // A binary file, a huge line and cells whose pictures are missing or are
    // not pictures at all.
    QByteArray junk;
    // 37 is odd, so each run of 256 bytes holds every byte value exactly once.
    for (int i = 0; i < 4096; ++i)
        junk += char((i * 37) % 256);
    w.folder.writeBytes("junk.txt", junk);
    w.folder.writeBytes("img/broken.jpg", "not a picture");
    // Three lines: a picture that is text, a picture that does not exist, and a line of 200001
    // characters.
    w.folder.writeText("bad.txt",
                       "img\\broken.jpg=big\\a.jpg;broken\r\nimg\\none.jpg=big\\b.jpg;missing\r\n" +
                           QString(100000, 'x') + "=" + QString(100000, 'y') + "\r\n");
    for (const char* file : {"junk.txt", "bad.txt"}) {
        SCOPED_TRACE(file);
        w.s->LoadFromFile(file);
        w.s->show();
        QCoreApplication::processEvents();
        // Count()+1 steps of "next" walk through every cell and one step past the last.
        for (int i = 0; i < w.s->Count() + 1; ++i)
            w.s->StripAction("next");
        // Neither file leads to a recorded message.
        EXPECT_TRUE(w.rec->texts("message").isEmpty());
    }
    // After the last file, bad.txt, all three of its lines are cells, the huge one included.
    EXPECT_EQ(w.s->Count(), 3);
    EXPECT_EQ(w.s->HintOf(w.name("b")), "missing");
}
