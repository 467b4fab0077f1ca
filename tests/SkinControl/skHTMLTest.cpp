// The HTML view: pages, pictures and style sheets read through the archive
// (here the program folder), its own history of 20, link clicks with their
// five cases, the tree that follows the page, drag scrolling and the editor.

#include "SkinControl/skHTML.h"
#include "SkinControl/skHtmlBounds.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skTreeView.h"
#include "platform/RegistryStore.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Builds a minimal page whose title is what documentTitle and the history report.
QString page(const QString& title, const QString& body) {
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

struct HtmlFixture {
    // This is the program folder the view reads pages from. path() ends in '/', and it prefixes
    // every CurrentDocument the tests expect.
    TempAppFolder folder;
    // Collects what the view asks of the platform (shell opens, messages and shown notes), read
    // back through texts() and shown().
    RecordingPlatformGuard rec;
    QWidget parent;
    // Parented to parent, so the widget tree frees it; the fixture never deletes it.
    TSkHtml* view = new TSkHtml(&parent);
    QStringList actions;
    QStringList pictures;

    HtmlFixture() {
        parent.resize(400, 300);
        view->setGeometry(0, 0, 400, 300);
        view->ActionCallback = [this](const QString& a) { actions << a; };
        // Each picture request is kept as the base folder and the link joined by '|'.
        view->OnShowPicture = [this](const QString& base, const QString& p) { pictures << base + "|" + p; };
    }
    QString text() const { return view->document()->toPlainText(); }
};

} // namespace

TEST(HtmlView, LoadsPagesPicturesAndSheetsThroughTheArchive) {
    HtmlFixture f;
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    f.folder.writeBytes("html/img/p.png", {});
    img.save(f.folder.path() + "html/img/p.png");
    f.folder.writeText("html/s.css", "p.x { color: #00FF00; }");
    // No charset named: windows-1251; the sheet is linked without a type.
    f.folder.writeText("html/a.htm",
                       "<html><head><title>Страница А</title><link rel=stylesheet href=s.css></head>"
                       "<body><p class=\"x\">Привет</p><img src=\"img\\p.png\"><img src=\"no.png\">"
                       "</body></html>");
    // The name uses a backslash and is relative to the program folder. CurrentDocument reports it
    // as an absolute path with forward slashes.
    f.view->LoadPage("html\\a.htm");
    EXPECT_EQ(f.view->CurrentDocument(), f.folder.path() + "html/a.htm");
    EXPECT_EQ(f.view->documentTitle(), "Страница А");
    EXPECT_TRUE(f.text().contains("Привет"));
    // Pictures are stored under the src exactly as written, backslash included.
    const QVariant picture = f.view->document()->resource(QTextDocument::ImageResource, QUrl("img\\p.png"));
    EXPECT_EQ(qvariant_cast<QImage>(picture).size(), QSize(30, 20));
    // A missing picture is the broken-picture mark, kept like any picture.
    const QImage missing =
        qvariant_cast<QImage>(f.view->document()->resource(QTextDocument::ImageResource, QUrl("no.png")));
    EXPECT_FALSE(missing.isNull());
    EXPECT_EQ(missing.size(), TPagePictures::BrokenPicture().size());
    const QTextCharFormat fmt = f.view->document()->begin().charFormat();
    QTextCursor c(f.view->document());
    // One character in is inside the paragraph of class x, whose colour can only come from the
    // linked sheet.
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 255, 0))
        << "the linked sheet was put into the page";

    // A UTF-8 page names its charset.
    f.folder.writeBytes("u.htm", "<html><head><meta charset=\"utf-8\"></head><body>Ёлка</body></html>");
    f.view->LoadPage("u.htm");
    EXPECT_EQ(f.text(), "Ёлка");
    // No note was shown for either page.
    EXPECT_TRUE(f.rec->shown().isEmpty()) << f.rec->shown().join("|").toStdString();
}

TEST(HtmlView, APageOfMegabytesIsShownWhole) {
    HtmlFixture f;
    // 2 MB of paragraphs after a preformatted block: all of it is laid out,
    // with no note.
    const QByteArray paragraph = "<p>Абзац <b>жирный</b> текст</p>";
    QByteArray body;
    while (body.size() < 2 * 1024 * 1024)
        body += paragraph;
    f.folder.writeBytes("big.htm", "<html><head><meta charset=\"utf-8\"></head><body><pre>код</pre>" + body +
                                       "<p>Последний абзац</p></body></html>");
    f.view->LoadPage("big.htm");
    const QString text = f.text();
    // The preformatted block ends on its own line before the first paragraph, and the bold tags
    // leave no marks in the text.
    EXPECT_TRUE(text.startsWith("код\nАбзац жирный текст")) << text.left(80).toStdString();
    EXPECT_TRUE(text.endsWith("Последний абзац")) << text.right(80).toStdString();
    EXPECT_TRUE(f.rec->shown().isEmpty());
    // A small page loaded after the big one replaces it entirely.
    f.folder.writeText("small.htm", page("Малая", "<p>Всё</p>"));
    f.view->LoadPage("small.htm");
    EXPECT_EQ(f.text(), "Всё");
}

TEST(HtmlView, APageNestedTooDeepShowsItsStartAndSaysSo) {
    HtmlFixture f;
    // A hundred thousand nested blocks stop at the limit; thousands of
    // paragraphs, items and cells whose end tags are left out, blocks side by
    // side and empty elements are shown whole.
    f.folder.writeBytes("deep.htm", "<html><body>x" + QByteArray("<div>").repeated(100000) + "y" +
                                        QByteArray("</div>").repeated(100000) + "</body></html>");
    f.view->LoadPage("deep.htm");
    // Only the start survives: y lies below the 256-level limit, and the note closes the text.
    EXPECT_TRUE(f.text().startsWith("x"));
    EXPECT_FALSE(f.text().contains("y"));
    EXPECT_TRUE(f.text().endsWith("Страница вложена глубже 256 уровней, показано только её начало."))
        << f.text().right(80).toStdString();
    // Every li, p and td here is left open. Open items must not add up to depth, or the page would
    // be cut before "конец".
    const QByteArray flat = "<html><head><meta charset=\"utf-8\"></head><body><ul>" +
                            QByteArray("<li>пункт<p>абзац<br><img src=a.png>").repeated(2000) +
                            "</ul><table>" + QByteArray("<tr><td>1<td>2").repeated(500) + "</table>" +
                            QByteArray("<div><span>б</span></div>").repeated(500) +
                            "<div/>конец</body></html>";
    f.folder.writeBytes("flat.htm", flat);
    f.view->LoadPage("flat.htm");
    EXPECT_TRUE(f.text().endsWith("конец")) << f.text().right(80).toStdString();
    // Half a million "<a" and one "/>" at the very end are one tag to the
    // layout engine (a "<" does not end a tag): read in one pass, nothing
    // nested, the page opens at once.
    f.folder.writeBytes("open.htm", QByteArray("<a").repeated(500000) + "/>end");
    f.view->LoadPage("open.htm");
    EXPECT_EQ(f.text(), "end");
}

TEST(HtmlView, MissingPageRaisesItsName) {
    HtmlFixture f;
    // An empty name is missing too; "#x" alone stays an anchor of the page.
    const struct {
        const char* name;
        const char* message;
    } rows[] = {{"data\\nothing.htm#top", "Не найден файл: data\\nothing.htm"}, {"", "Не найден файл: "}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            f.view->LoadPage(row.name);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.message(), row.message);
        }
    }
    // An anchor alone adds no history entry, even with no page loaded.
    EXPECT_NO_THROW(f.view->LoadPage("#top"));
    EXPECT_EQ(f.view->HistoryCount(), 0);
}

TEST(HtmlView, HistoryKeepsTwentyNewestFirst) {
    HtmlFixture f;
    auto* label = new TSkLabel(&f.parent);
    f.view->TitleLabel = label;
    for (int i = 0; i < 25; ++i)
        f.folder.writeText(QString("p%1.htm").arg(i), page(QString("T%1").arg(i), "x"));
    for (int i = 0; i < 25; ++i)
        f.view->LoadPage(QString("p%1.htm").arg(i));
    // Of 25 pages only the 20 newest remain. Index 0 is p24, and index 19 is p24 minus 19, which
    // is p5.
    ASSERT_EQ(f.view->HistoryCount(), 20);
    EXPECT_EQ(f.view->HistoryDocument(0), f.folder.path() + "p24.htm");
    EXPECT_EQ(f.view->HistoryTitle(19), "T5");
    EXPECT_EQ(label->Caption(), "T24");

    // Indices count back from the newest: 0 is p24, 1 is p23, 2 is p22, 3 is p21.
    f.view->SetHistoryIndex(3);
    EXPECT_EQ(f.view->CurrentDocument(), f.folder.path() + "p21.htm");
    EXPECT_EQ(label->Caption(), "T21");
    // Valid indices are 0 to 19, so both calls leave the index at 3.
    f.view->SetHistoryIndex(20); // outside: nothing
    f.view->SetHistoryIndex(-1);
    EXPECT_EQ(f.view->HistoryIndex(), 3);

    // A page opened from an older entry drops the newer ones.
    f.view->LoadPage("p0.htm");
    EXPECT_EQ(f.view->HistoryCount(), 18);
    EXPECT_EQ(f.view->HistoryDocument(1), f.folder.path() + "p21.htm");
    EXPECT_EQ(f.view->HistoryIndex(), 0);
}

TEST(HtmlView, LinkCasesGoWhereTheyShould) {
    HtmlFixture f;
    f.folder.writeText("html/a.htm", page("A", "a"));
    f.folder.writeText("html/b.htm", page("B", "<a name=\"x\"></a>b"));
    f.folder.writeText("manual.pdf", "%PDF");
    f.view->LoadPage("html/a.htm");
    const QString base = f.folder.path() + "html/";

    // A '$' link loses its '$' and goes to ActionCallback. Once ActionText is set, the action is
    // prefixed with ActionText and '*'. These calls return false.
    EXPECT_FALSE(f.view->LinkClick("$tree_go*t*17"));
    f.view->ActionText = "html_load*view";
    EXPECT_FALSE(f.view->LinkClick("$tree_go*t*17"));
    // A .swf link becomes an action of "swf*" followed by the file's path under the page's folder,
    // and returns false.
    EXPECT_FALSE(f.view->LinkClick("clip.swf"));
    // While PictureWindowMode is on, a picture link goes to OnShowPicture with the page's folder
    // and the link as written. Once it is off, the link becomes an action, prefixed when
    // ActionText is set. Picture links return true, and the extension matches in any letter case.
    EXPECT_TRUE(f.view->LinkClick("img/p.jpg"));
    f.view->PictureWindowMode = false;
    EXPECT_TRUE(f.view->LinkClick("img/p.jpg#z"));
    f.view->ActionText.clear();
    EXPECT_TRUE(f.view->LinkClick("img/p.GIF"));
    EXPECT_EQ(f.actions,
              (QStringList{"tree_go*t*17", "html_load*view*tree_go*t*17", "swf*" + base + "clip.swf",
                           "html_load*view*img/p.jpg#z", "img/p.GIF"}));
    EXPECT_EQ(f.pictures, (QStringList{base + "|img/p.jpg"}));

    // Other files of the catalogue go to the shell as full paths. A link to a file that does not
    // exist does nothing and still returns false.
    EXPECT_FALSE(f.view->LinkClick("manual.pdf"));
    EXPECT_EQ(f.rec->texts("shell"), QStringList{"open|" + f.folder.path() + "manual.pdf||"});
    EXPECT_FALSE(f.view->LinkClick("absent.doc"));
    EXPECT_EQ(f.rec->texts("shell").size(), 1) << "a missing file: nothing";
}

TEST(HtmlView, LinksNeverStartPrograms) {
    HtmlFixture f;
    f.folder.writeText("tool.sh", "echo hi");
    f.folder.writeText("app.desktop", "[Desktop Entry]\nExec=xterm");
    f.folder.writeText("noext", "#!/bin/sh\necho hi");
    const QString exe = f.folder.writeText("prog", "binary");
    QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
    f.folder.writeText("notes.txt", "plain");
    // Refused here: shell scripts by extension in any letter case, a desktop entry, a script with
    // no extension and a file marked executable. A plain text file still reaches the shell.
    for (const char* link : {"tool.sh", "app.desktop", "noext", "prog", "TOOL.SH"})
        EXPECT_FALSE(f.view->LinkClick(link)) << link;
    EXPECT_TRUE(f.rec->texts("shell").isEmpty()) << f.rec->texts("shell").join("|").toStdString();
    f.view->LinkClick("notes.txt");
    EXPECT_EQ(f.rec->texts("shell").size(), 1);
}

TEST(HtmlView, WebLinksGoToTheBrowserOrMailProgram) {
    HtmlFixture f;
    f.folder.writeText("a.htm", page("A", "a"));
    f.folder.writeText("tree.txt", "Pages\n\tA;a.htm\n");
    auto* tree = new TSkTree(&f.parent);
    tree->LoadFromFile("tree.txt");
    f.view->LinkedTree = tree;
    f.view->LoadPage("a.htm");
    f.view->SyncTree("a.htm");
    // Web pages of any kind, pictures and anchors included, and mail: never
    // a file of the catalogue, never a page the view loads.
    const QStringList links = {"http://example.com/page.html", "https://example.com/a.png#top",
                               "HTTP://EXAMPLE.COM/", "mailto:shop@example.com?subject=Заказ",
                               "https://example.com/manual.pdf"};
    // Each web or mail link goes to the shell unchanged, whatever its path or extension, and
    // returns true. Nothing is loaded, shown or sent as an action.
    for (const QString& link : links)
        EXPECT_TRUE(f.view->LinkClick(link)) << link.toStdString();
    QStringList opened;
    for (const QString& link : links)
        opened << "open|" + link + "||";
    EXPECT_EQ(f.rec->texts("shell"), opened);
    EXPECT_TRUE(f.rec->shown().isEmpty()) << f.rec->shown().join("|").toStdString();
    EXPECT_TRUE(f.pictures.isEmpty());
    EXPECT_TRUE(f.actions.isEmpty());
    // The page and the tree stay where they were.
    EXPECT_EQ(f.view->CurrentDocument(), f.folder.path() + "a.htm");
    EXPECT_EQ(tree->SelectedKey(), "a.htm");
}

TEST(HtmlView, LinksReachFilesOfTheCatalogueOnly) {
    HtmlFixture f;
    QTemporaryDir outside;
    const QString secret = outside.filePath("secret.txt");
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("secret");
    }
    // The message names the file by its canonical path, so the symlink row reports the file the
    // link points to.
    const QString realSecret = QFileInfo(secret).canonicalFilePath();
    ASSERT_TRUE(QFile::link(secret, f.folder.path() + "planted.txt"));
    f.folder.writeText("docs/notes.txt", "plain");
    f.folder.writeText("docs/page.htm", page("P", "p"));
    f.view->LoadPage("docs/page.htm");
    QString climb; // from the program folder up to the root
    // The loop adds one '..' for each '/' in the folder's path, plus two. That climbs out of docs/
    // and up to the root, where further levels stay at the root.
    for (int i = 0; i < f.folder.path().count('/') + 2; ++i)
        climb += "..\\";
    const struct {
        QString link;
        QString file; // what is refused
    } refused[] = {
        {"/etc/passwd", QFileInfo("/etc/passwd").canonicalFilePath()},
        {"..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\etc\\passwd",
         QFileInfo("/etc/passwd").canonicalFilePath()},
        {secret, realSecret},
        {climb + QString(secret).mid(1).replace('/', '\\'), realSecret},
        {"planted.txt", realSecret},
    };
    // Each row starts from an empty record, so its shell calls and message are checked alone.
    for (const auto& row : refused) {
        SCOPED_TRACE(row.link.toStdString());
        f.rec->clear();
        EXPECT_FALSE(f.view->LinkClick(row.link));
        EXPECT_TRUE(f.rec->texts("shell").isEmpty());
        EXPECT_EQ(f.rec->texts("message"),
                  QStringList{"Ссылка ведёт к файлу вне каталога, он не открыт:\n" + row.file});
    }
    // Files of the catalogue still open, also through "..".
    f.rec->clear();
    f.view->LinkClick("docs\\notes.txt");
    f.view->LinkClick("docs/../docs/notes.txt");
    EXPECT_EQ(f.rec->texts("shell").size(), 2);
    EXPECT_TRUE(f.rec->shown().isEmpty()) << f.rec->shown().join("|").toStdString();
}

TEST(HtmlView, ALinkToAMissingPageLeavesTheTreeOnThePageShown) {
    HtmlFixture f;
    f.folder.writeText("data/a.htm", page("A", "a"));
    f.folder.writeText("data/b.htm", page("B", "b"));
    f.folder.writeText("tree.txt", "Pages\n\tA;data\\a.htm\n\tB;data\\b.htm\n");
    auto* tree = new TSkTree(&f.parent);
    tree->LoadFromFile("tree.txt");
    f.view->LinkedTree = tree;
    f.view->LoadPage("data\\a.htm");
    f.view->SyncTree("data\\a.htm");
    // A missing page (relative to data/, with an anchor, or climbing out of data/) makes the link
    // fail and leaves the tree on the page shown.
    for (const char* link : {"gone.htm", "data\\gone.htm#x", "../none.html"}) {
        SCOPED_TRACE(link);
        EXPECT_FALSE(f.view->LinkClick(link));
        EXPECT_EQ(tree->SelectedKey(), "data\\a.htm");
    }
    // b.htm resolves against the page's folder data/, so the tree key data\b.htm is selected. Page
    // links return false too.
    EXPECT_FALSE(f.view->LinkClick("b.htm"));
    EXPECT_EQ(tree->SelectedKey(), "data\\b.htm") << "a page that exists still moves the tree";
}

TEST(HtmlView, TreeFollowsThePageShown) {
    HtmlFixture f;
    f.folder.writeText("data/a.htm", page("A", "<a href=\"b.htm#x\">b</a>"));
    f.folder.writeText("data/b.htm", page("B", "b"));
    f.folder.writeText("tree.txt", "Pages\n\tA;data\\a.htm\n\tB;data\\b.htm\n");
    auto* tree = new TSkTree(&f.parent);
    tree->LoadFromFile("tree.txt");
    f.view->LinkedTree = tree;
    // SyncTree works without a loaded page by matching the name against the tree's keys.
    f.view->SyncTree("data\\a.htm");
    EXPECT_EQ(tree->SelectedKey(), "data\\a.htm");
    f.view->LoadPage("data\\a.htm");
    // A link relative to the page: not a name from the program folder.
    EXPECT_FALSE(f.view->LinkClick("b.htm#x"));
    EXPECT_EQ(tree->SelectedKey(), "data\\b.htm");
    f.view->SyncTree("data\\none.htm");
    EXPECT_EQ(tree->SelectedNode(), nullptr) << "no match clears the selection";
}

namespace {
// Stands in for a checkable tree: it records every key it is asked to select and then reports that
// key as selected.
struct FakeCheckTree : QObject, THtmlCheckTreeLink {
    QString selected;
    QStringList asked;
    QString LinkSelectedKey() const override { return selected; }
    void LinkSelectKey(const QString& key) override {
        asked << key;
        selected = key;
    }
};
} // namespace

TEST(HtmlView, CheckableTreeFollowsThroughItsInterface) {
    HtmlFixture f;
    FakeCheckTree tree;
    f.view->LinkedCheckTree = &tree;
    f.view->SyncTree("data\\a.htm");
    // Keys compare without regard to case, so the second call finds its page already selected and
    // asks nothing.
    f.view->SyncTree("DATA\\A.HTM"); // already selected, any case
    EXPECT_EQ(tree.asked, QStringList{"data\\a.htm"});
}

TEST(HtmlView, ClickedLinkOpensThePageAtItsAnchor) {
    HtmlFixture f;
    QString filler;
    for (int i = 0; i < 200; ++i)
        filler += "<p>line</p>";
    f.folder.writeText("a.htm", page("A", "<a href=\"b.htm#x\">go to b</a>"));
    f.folder.writeText("b.htm", page("B", filler + "<a name=\"x\"></a><p>target</p>" + filler));
    f.parent.show();
    f.view->LoadPage("a.htm");
    // The cursor rectangle of the first block starts the link text; four pixels to the right lands
    // on its first character.
    const QRect r = f.view->cursorRect(QTextCursor(f.view->document()->begin()));
    const QPoint at = r.center() + QPoint(4, 0);
    ASSERT_EQ(f.view->anchorAt(at), "b.htm#x");
    // Dragging from the link selects text and follows nothing.
    QTest::mousePress(f.view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseMove(f.view->viewport(), at + QPoint(60, 0));
    QTest::mouseRelease(f.view->viewport(), Qt::LeftButton, {}, at + QPoint(60, 0));
    EXPECT_EQ(f.view->CurrentDocument(), f.folder.path() + "a.htm");
    // A click with the focus in the view (which selects the link) follows it.
    f.view->setFocus();
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(f.view->CurrentDocument(), f.folder.path() + "b.htm");
    // b.htm opens at anchor x, 200 paragraphs down, so the bar has moved from the top.
    EXPECT_GT(f.view->verticalScrollBar()->value(), 0) << "scrolled to the anchor";
    // The click added one entry after a.htm.
    EXPECT_EQ(f.view->HistoryCount(), 2);
}

TEST(HtmlView, DragScrollAddsATenthOfTheDistancePerMove) {
    HtmlFixture f;
    QString wide = "<table width=\"3000\"><tr><td>";
    for (int i = 0; i < 300; ++i)
        wide += "<p>row</p>";
    f.view->LoadText(wide + "</td></tr></table>");
    f.parent.show();
    // Turning on drag scrolling takes the mouse away from text selection.
    f.view->SetDragScroll(true);
    EXPECT_FALSE(f.view->textInteractionFlags() & Qt::TextSelectableByMouse);
    f.view->SetHorzPosition(100);
    QTest::mousePress(f.view->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    // Moving the mouse left of the press point scrolls the content right. Each step is measured
    // from the press point, not from the previous move.
    for (int i = 0; i < 3; ++i)
        QTest::mouseMove(f.view->viewport(), QPoint(80 - i, 100));
    // 20/10, 21/10, 22/10: the start point stays where it was pressed.
    EXPECT_EQ(f.view->HorzPosition(), 106);
    QTest::mouseRelease(f.view->viewport(), Qt::LeftButton, {}, QPoint(78, 100));
    QTest::mouseMove(f.view->viewport(), QPoint(10, 100));
    EXPECT_EQ(f.view->HorzPosition(), 106) << "released: no more scrolling";
}

TEST(HtmlView, BarsShowOnlyWhereTheContentNeedsThem) {
    HtmlFixture f;
    f.parent.show();
    f.view->LoadText("<p>short</p>");
    // Scroll bars settle in the event loop, so each check first runs the queued events.
    QApplication::processEvents();
    EXPECT_FALSE(f.view->verticalScrollBar()->isVisible());
    EXPECT_FALSE(f.view->horizontalScrollBar()->isVisible());
    f.view->LoadText("<table width=\"2000\"><tr><td>" + QString("<p>x</p>").repeated(100) +
                     "</td></tr></table>");
    QApplication::processEvents();
    EXPECT_TRUE(f.view->verticalScrollBar()->isVisible());
    EXPECT_TRUE(f.view->horizontalScrollBar()->isVisible());
    // Turning horizontal scrolling off hides its bar even though the table is still too wide.
    f.view->SetHorzAllowed(false);
    QApplication::processEvents();
    EXPECT_FALSE(f.view->horizontalScrollBar()->isVisible());
}

TEST(HtmlView, ShowImageMakesThePictureThePage) {
    HtmlFixture f;
    // The picture path resolves against the page's folder, with '..' removed and backslashes
    // turned into slashes. The view's content then refers to that path.
    EXPECT_EQ(f.view->ShowImage("c:\\cat\\html\\a.htm", "../img/a.gif"), "c:/cat/img/a.gif");
    EXPECT_TRUE(f.view->toHtml().contains("c:/cat/img/a.gif"));
}

TEST(HtmlView, AltEOpensTheDocumentInTheEditor) {
    HtmlFixture f;
    f.folder.writeText("a.htm", page("A", "a"));
    f.view->LoadPage("a.htm");
    // With no editor set in the settings, Alt+E records an edit request for the current document.
    QTest::keyClick(f.view, Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(f.rec->events.size(), 1u);
    EXPECT_EQ(f.rec->events[0].text, "edit|" + f.folder.path() + "a.htm||");
    // An EditHtml value in the settings names the editor, which is opened with the document as its
    // argument.
    RegistryStore::WriteString("\\Software\\Ovd\\Harbinet", "EditHtml", "/usr/bin/editor");
    QTest::keyClick(f.view, Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(f.rec->events.size(), 2u);
    EXPECT_EQ(f.rec->events[1].text, "open|/usr/bin/editor|" + f.folder.path() + "a.htm|");
    // The value is removed so that later tests again find no editor.
    RegistryStore::DeleteValue("\\Software\\Ovd\\Harbinet", "EditHtml");
    QTest::keyClick(f.view, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier); // not Alt alone
    EXPECT_EQ(f.rec->events.size(), 2u);
}
