// HTML views, HTML tables and grids in described windows: their keys, the
// html and grid verbs, and the history menus of a view.

#include "DescribedWindow.h"
#include "SkinControl/skGrid.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skHtmlGrid.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skTreeView.h"
#include "platform/Errors.h"
#include "runtime/skPopMenu.h"
#include "runtime/skUseStract.h"

#include <QFileInfo>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <deque>
#include <gtest/gtest.h>

namespace {

// A minimal page whose title and body are both the given text, so a page's title identifies it in
// labels and trees.
QString page(const QString& title) {
    return "<html><head><title>" + title + "</title></head><body>" + title + "</body></html>";
}

// The first table of a view's document.
QTextTable* firstTable(QTextDocument* doc) {
    // Only the root frame's direct children are scanned, so a table nested inside another frame is
    // not found.
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) return t;
    return nullptr;
}

} // namespace

// Builds one view with every view key, plus a second view whose page and linked tree are both
// missing, and checks that the keys took effect and both faults were reported without stopping the
// build.
TEST(HtmlKeys, ViewKeysLinkLoadAndStore) {
    DescribedWindow w(
        WithForm("[m]\ntype=pop_menu\ncaption=Назад\naction=html_back*view\n"
                 "[title]\ntype=label\n[t]\ntype=tree\nload=tree.txt\n"
                 "[view]\ntype=html\nwidth=300\nheight=200\naction=go\nmove_cursor=1\nlabel_title=title\n"
                 "load=a.htm\nlink_tree=t\nfont_name=DejaVu Serif\nfont_size=14\n"
                 "min_width=120\nmin_height=80\ncolor=#102030\nmenu=m\n"
                 "[bad]\ntype=html\nload=missing.htm\nlink_tree=nothere\n"));
    // The page and the tree file are written after construction but before build(), which loads
    // them.
    w.folder.writeText("a.htm", page("Первая"));
    w.folder.writeText("tree.txt", "A;a.htm\n");
    w.build();
    auto* view = w.object<TSkHtml>("view");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ActionText, "go");
    EXPECT_TRUE(view->DragScroll());
    EXPECT_EQ(view->LinkedTree.data(), w.object<TSkTree>("t"));
    // label_title copies the loaded page's title into the label.
    EXPECT_EQ(w.object<TSkLabel>("title")->Caption(), "Первая");
    EXPECT_EQ(view->document()->defaultFont().family(), "DejaVu Serif");
    EXPECT_EQ(view->document()->defaultFont().pointSize(), 14);
    EXPECT_EQ(view->MinWidth, 120);
    EXPECT_EQ(view->MinHeight, 80);
    EXPECT_EQ(view->palette().color(QPalette::Base), QColor(0x10, 0x20, 0x30));
    EXPECT_TRUE(view->OnShowPicture != nullptr);
    EXPECT_EQ(view->contextMenuPolicy(), Qt::CustomContextMenu) << "the menu is the view's context menu";
    // A missing page is reported and the build goes on.
    EXPECT_EQ(w.rec->texts("general"), QStringList{"Не найден файл: missing.htm"});
    EXPECT_EQ(w.rec->texts("error"), QStringList{"test.txt\r\nGetComponent. Не найден контрол: nothere"});
    EXPECT_NE(w.object<TSkHtml>("bad"), nullptr);
}

// An empty html_grid is sized by line and row, 3 rows by 2 columns; a loaded one takes its size
// from the file's 2#3 header and its table keys; a missing file is reported.
TEST(HtmlKeys, HtmlTableRendersOnceAfterItsKeys) {
    BuiltWindow b("[empty]\ntype=html_grid\nline=3\nrow=2\n"
                  "[loaded]\ntype=html_grid\nload=t.txt\ncolor_even=#111111\ncolor_noteven=#222222\n"
                  "width_one_row=120\nwidth_row=80\nsize_bordur=3\ncolor_line=0\ncenter=1\nwidth_table=-1\n"
                  "height_table=50\ncolor_bordur=#FF0000\n"
                  "[missing]\ntype=html_grid\nload=none.txt\n",
                  "t.txt", "2#3\na\nb\nc\nd\ne\nf\n");
    auto* empty = b.object<TskHtmlGrid>("empty");
    ASSERT_NE(empty, nullptr);
    QTextTable* t = firstTable(empty->document());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rows(), 3);
    EXPECT_EQ(t->columns(), 2);

    auto* loaded = b.object<TskHtmlGrid>("loaded");
    const TGridHtml& g = loaded->Generator;
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.EvenColor, "#111111");
    EXPECT_EQ(g.OddColor, "#222222");
    EXPECT_EQ(g.CellSpacing, 3);
    EXPECT_FALSE(g.ColorByLine);
    EXPECT_EQ(g.BorderColor, "#FF0000");
    EXPECT_TRUE(loaded->Center);
    // With width_table -1 the table width 280 equals width_one_row plus two width_row columns, 120
    // + 80 + 80; cellspacing comes from size_bordur.
    EXPECT_EQ(loaded->Generator.Output().first(),
              R"(<table width="280" height="50" border="0" cellpadding="5" cellspacing="3">)");
    EXPECT_TRUE(loaded->document()->toPlainText().contains("f"));
    // A missing table file is reported by the loader; the table stays empty.
    EXPECT_EQ(b.rec->texts("message"), QStringList{"Не найден файл \r\nnone.txt"});
}

// draw_line alone keeps the stock drawing, while colour or font keys make the grid draw itself;
// ZebraByRows follows draw_line.
TEST(HtmlKeys, GridKeys) {
    BuiltWindow b(
        "[plain]\ntype=grid\ndraw_line=1\n"
        "[coloured]\ntype=grid\ndraw_line=0\ncolor_fix=#FF0000\nfont_fix=Serif*12**b\nfont_cell=Mono*9\n"
        "width_fix=100\nwidth_cell=40\nprint_column=2\next_cells=cells.txt\n",
        "cells.txt", "2#3\nA\nB\nC\nD\nE\nF\n");
    auto* plain = b.object<TSkGrid>("plain");
    auto* coloured = b.object<TSkGrid>("coloured");
    ASSERT_TRUE(plain && coloured);
    EXPECT_FALSE(plain->OwnDraw()) << "draw_line alone does not make the grid draw itself";
    EXPECT_TRUE(plain->ZebraByRows);
    EXPECT_TRUE(coloured->OwnDraw());
    EXPECT_FALSE(coloured->ZebraByRows);
    EXPECT_EQ(coloured->FixedColor, QColor(255, 0, 0));
    EXPECT_TRUE(coloured->FixedFont.bold());
    EXPECT_EQ(coloured->FixedFont.pointSize(), 12);
    EXPECT_EQ(coloured->CellFont.family(), "Mono");
    EXPECT_EQ(coloured->columnWidth(0), 100);
    EXPECT_EQ(coloured->columnWidth(1), 40);
    EXPECT_EQ(coloured->PrintColumns, 2);
    // Cells takes column then row; after the 2#3 header the six texts fill row by row, so column 2
    // of row 1 is F.
    EXPECT_EQ(coloured->Cells(2, 1), "F");
    EXPECT_TRUE(b.rec->shown().isEmpty()) << b.rec->shown().join("|").toStdString();
}

// The colours of font_fix and font_cell are those the cells' texts are drawn in.
TEST(HtmlKeys, GridFontColoursColourTheTexts) {
    // White fixed and zebra backgrounds leave the red and blue texts as the only coloured pixels;
    // the third field of each font key is its text colour.
    BuiltWindow b("[g]\ntype=grid\nwidth=300\nheight=120\ncolor_fix=#FFFFFF\ncolor_even=#FFFFFF\n"
                  "color_noteven=#FFFFFF\nfont_fix=*22*#FF0000*b\nfont_cell=*22*#0000FF*b\nwidth_cell=100\n"
                  "ext_cells=cells.txt\n",
                  "cells.txt", "2#2\nЖЖЖ\nЖЖЖ\nЖЖЖ\nЖЖЖ\n");
    auto* g = b.object<TSkGrid>("g");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->FixedFontColor, QColor(255, 0, 0));
    EXPECT_EQ(g->CellFontColor, QColor(0, 0, 255));
    g->setRowHeight(1, 40);
    g->setRowHeight(0, 40);
    b.form.resize(400, 300);
    b.form.show();
    // The viewport is grabbed after the form is shown, so the image holds the cells as drawn.
    const QImage shot = g->viewport()->grab().toImage();
    // Pixels close to a colour inside a cell's rectangle.
    const auto count = [&](int col, int row, QColor want) {
        // The cell rectangle is clipped to the image so that a cell partly outside the viewport is
        // not read past the image's edge.
        const QRect r = g->visualRect(g->model()->index(row, col)) & shot.rect();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor px = shot.pixelColor(x, y);
                // A pixel counts when every channel lies within 40 of the wanted colour, which
                // also admits the antialiased edges of glyphs.
                if (qAbs(px.red() - want.red()) < 40 && qAbs(px.green() - want.green()) < 40 &&
                    qAbs(px.blue() - want.blue()) < 40)
                    ++n;
            }
        return n;
    };
    struct Cell {
        const char* name;
        int col, row;
        QColor text, other;
    } cells[] = {
        {"fixed row", 1, 0, Qt::red, Qt::blue},
        {"fixed column", 0, 1, Qt::red, Qt::blue},
        {"ordinary cell", 1, 1, Qt::blue, Qt::red},
    };
    for (const Cell& c : cells) {
        // More than 20 pixels of the text colour and none of the other colour show that each kind
        // of cell drew with its own font colour.
        EXPECT_GT(count(c.col, c.row, c.text), 20) << c.name;
        EXPECT_EQ(count(c.col, c.row, c.other), 0) << c.name;
        EXPECT_EQ(count(c.col, c.row, Qt::black), 0) << c.name << ": not in the palette's colour";
    }
}

TEST(HtmlKeys, GridPrintOfATooBigGridSaysSo) {
    BuiltWindow b("[g]\ntype=grid\n");
    // With 501 rows, grid_print refuses and shows only a message.
    b.object<TSkGrid>("g")->setRowCount(501);
    b.rt->RunAction("grid_print*g");
    EXPECT_EQ(b.rec->texts("message"), QStringList{"Слишком большая таблица"});
}

// A view with three pages visited, a tree that follows it and history menus.
struct HistoryWindow : DescribedWindow {
    TSkHtml* view = nullptr;
    TSkTree* tree = nullptr;
    // The back and prev menus fill from the view's history, with each item's action followed by
    // the menu's glob_action; the tree is linked to the view so it follows page moves.
    HistoryWindow()
        : DescribedWindow(WithForm("[back]\ntype=pop_menu\nglob_action=label*l*insert\nhistory_back=view\n"
                                   "[prev]\ntype=pop_menu\nglob_action=nil\nhistory_prev=view\n"
                                   "[l]\ntype=label\n[view]\ntype=html\nwidth=300\nheight=200\n"
                                   "[t]\ntype=tree\nload=tree.txt\nlink_html=view\n")) {
        for (const char* p : {"a", "b", "c"})
            folder.writeText(QString("d/%1.htm").arg(p), page(QString(p).toUpper()));
        folder.writeText("tree.txt", "A;d\\a.htm\nB;d\\b.htm\nC;d\\c.htm\n");
        build();
        view = object<TSkHtml>("view");
        tree = object<TSkTree>("t");
        form.show();
        // a, b and c load in turn, so history index 0 is c, the newest, and index 2 is a.
        rt->RunAction("html_load*view*d\\a.htm//html_load*view*d\\b.htm//html_load*view*d\\c.htm");
    }
    QStringList items(const char* menu) {
        TSkPopMenu* m = rt->GetPopMenu(menu);
        // The menu's items are rebuilt from the view's history each time this is called.
        rt->FillHistoryMenu(m);
        QStringList out;
        for (int i = 0; i < m->ItemCount(); ++i)
            out << m->ItemAt(i)->text() + "=" + m->ItemAt(i)->ActionText;
        return out;
    }
};

TEST(HtmlVerbs, LoadBackForwardAndHistoryMenus) {
    HistoryWindow w;
    const QString d = w.folder.path() + "d/";
    EXPECT_EQ(w.tree->SelectedKey(), "d\\c.htm");
    EXPECT_EQ(w.view->HistoryCount(), 3);
    w.rt->RunAction("html_back*view");
    EXPECT_EQ(w.view->CurrentDocument(), d + "b.htm");
    EXPECT_EQ(w.tree->SelectedKey(), "d\\b.htm") << "the tree follows a history move";
    // Back lists older pages: from b only a, at index 2; its action jumps there and then runs the
    // glob action with the page's full path appended.
    EXPECT_EQ(w.items("back"), QStringList{"A=html_go_history*view*2//label*l*" + d + "a.htm"});
    // Prev lists newer pages, c at index 0; with glob_action nil the follow-up does nothing.
    EXPECT_EQ(w.items("prev"), QStringList{"C=html_go_history*view*0//nil*" + d + "c.htm"});
    w.rt->RunAction("html_forward*view//html_forward*view"); // the second is past the newest
    EXPECT_EQ(w.view->HistoryIndex(), 0);
    w.rt->RunAction("html_go_history*view*2");
    EXPECT_EQ(w.view->CurrentDocument(), d + "a.htm");
    w.rt->RunAction("html_go_history*view*7");
    // Index 7 lies outside a three-page history, so the view stays on a at index 2.
    EXPECT_EQ(w.view->HistoryIndex(), 2) << "an index outside the history does nothing";
    EXPECT_THROW(w.rt->RunAction("html_go_history*view*two"), EConvertError);
    EXPECT_TRUE(w.rec->shown().isEmpty()) << w.rec->shown().join("|").toStdString();
    // A page that cannot be loaded leaves the tree where it was.
    const QString selected = w.tree->SelectedKey();
    // A failed load raises EInOutError out of RunAction, and the tree keeps its earlier selection.
    EXPECT_THROW(w.rt->RunAction("html_load*view*d\\gone.htm"), EInOutError);
    EXPECT_EQ(w.tree->SelectedKey(), selected);
    ASSERT_FALSE(selected.isEmpty());

    // Once hidden, the view ignores html_forward even at index 2, where newer pages exist.
    w.view->hide();
    w.rt->RunAction("html_forward*view");
    EXPECT_EQ(w.view->HistoryIndex(), 2) << "a hidden view does not move";
}

TEST(HtmlVerbs, LoadOfAMissingPageRaisesOutOfTheDispatch) {
    BuiltWindow b("[view]\ntype=html\n");
    try {
        b.rt->RunAction("html_load*view*gone.htm//label*x*never");
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.message(), "Не найден файл: gone.htm");
    }
    // The error aborts the dispatch, so the label command after it never runs and nothing about
    // label x is shown.
    EXPECT_TRUE(b.rec->shown().isEmpty()) << "the command after it did not run";
}

TEST(HtmlVerbs, LinksOfAViewAreDispatched) {
    BuiltWindow b("[l]\ntype=label\n[view]\ntype=html\naction=label*l\n");
    auto* view = b.object<TSkHtml>("view");
    // A link starting with $ runs the view's action label*l, with the link's text after the dollar
    // as its last argument.
    view->LinkClick("$Ссылка");
    EXPECT_EQ(b.object<TSkLabel>("l")->Caption(), "Ссылка");
}

namespace {

// A window whose page holds one link; clicking it is a user's click.
struct PageLinkWindow : BuiltWindow {
    TSkHtml* view = nullptr;
    // Button b runs /usr/bin/touch with made.txt, so a link can start that program directly or by
    // clicking b; the page holds only the given link.
    explicit PageLinkWindow(const QString& link)
        : BuiltWindow("[b]\ntype=button\naction=run*/usr/bin/touch*made.txt\n"
                      "[view]\ntype=html\ntop=40\nwidth=400\nheight=200\nload=page.htm\n",
                      "page.htm", "<html><body><a href=\"" + link + "\">ссылка</a></body></html>") {
        view = object<TSkHtml>("view");
        form.resize(420, 260);
        form.show();
        view->setFocus();
    }
    // Clicks the page's link with the mouse.
    void click() {
        // Aims a few pixels right of the first block's start, inside the link text, and asserts an
        // anchor is there before clicking.
        const QPoint at = view->cursorRect(QTextCursor(view->document()->begin())).center() + QPoint(4, 0);
        ASSERT_FALSE(view->anchorAt(at).isEmpty());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }
};

} // namespace

// A page link that would start a program asks a question naming the program and its parameters;
// the shell runs only after a yes.
TEST(PageLinks, AProgramAPageWouldStartAsksFirstNamingIt) {
    const QString touch =
        "Ссылка на странице запускает программу:\n/usr/bin/touch\nПараметры: made.txt\n\nЗапустить её?";
    const struct {
        const char* link;
        std::deque<bool> answers;
        QStringList questions;
        QStringList shell;
    } rows[] = {
        // «Нет» is the default: nothing runs unless the user says yes.
        {"$run*/usr/bin/touch*made.txt", {}, {touch}, {}},
        {"$run*/usr/bin/touch*made.txt", {false}, {touch}, {}},
        {"$run*/usr/bin/touch*made.txt", {true}, {touch}, {"open|/usr/bin/touch|made.txt|/usr/bin"}},
        // Reached through a button the link clicks, it asks all the same.
        {"$click_but*b", {}, {touch}, {}},
        // A name from the program folder is named in full; no parameters, no line for them.
        {"$nil//run*tools\\go.sh",
         {},
         {"Ссылка на странице запускает программу:\n%APP%tools/go.sh\n\nЗапустить её?"},
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.link);
        PageLinkWindow w(row.link);
        // yesNoAnswers supplies the replies to the recorded questions, in order.
        w.rec->yesNoAnswers = row.answers;
        w.click();
        QStringList questions = row.questions;
        questions.replaceInStrings("%APP%", w.folder.path());
        EXPECT_EQ(w.rec->texts("question"), questions);
        EXPECT_EQ(w.rec->texts("shell"), row.shell);
        EXPECT_FALSE(TSkHtml::InPageLink()) << "the page's turn ends with its link";
    }
}

// The same program started by the button's control action or by a description command asks
// nothing, and both runs reach the shell.
TEST(PageLinks, ButtonsAndKeysOfTheDescriptionRunWithoutAQuestion) {
    PageLinkWindow w("$nil");
    w.rt->ControlAction(w.object<QObject>("b"));
    w.rt->RunAction("run*/usr/bin/touch*made.txt");
    EXPECT_TRUE(w.rec->texts("question").isEmpty());
    // Each shell call is recorded as the verb, the program, its parameters and the program's
    // folder, separated by bars.
    EXPECT_EQ(w.rec->texts("shell"), QStringList(2, "open|/usr/bin/touch|made.txt|/usr/bin"));
}

// help from a page link opens only files inside the application folder, and a path outside is
// refused with a message naming its canonical path; the description's own help command opens any
// path.
TEST(PageLinks, HelpFromAPageOpensFilesOfTheCatalogueOnly) {
    PageLinkWindow w("$nil");
    w.folder.writeText("help/index.html", "help");
    w.view->LinkClick("$help*/etc/passwd*x");
    w.view->LinkClick("$help*help\\index.html*x");
    EXPECT_EQ(w.rec->texts("message"), QStringList{"Ссылка ведёт к файлу вне каталога, он не открыт:\n" +
                                                   QFileInfo("/etc/passwd").canonicalFilePath()});
    // The text after the second star is appended to the file's path after a #.
    EXPECT_EQ(w.rec->texts("help"), QStringList{w.folder.path() + "help/index.html#x"});
    w.rt->RunAction("help*/etc/passwd*x"); // the description's own help: as written
    EXPECT_EQ(w.rec->texts("help").size(), 2);
}
