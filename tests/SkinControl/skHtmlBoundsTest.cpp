// What the HTML view gives its layout engine and what its pictures spend:
// pages of megabytes shown whole, structures whose layout cost outgrows their
// size taken apart (text kept), the note under a cut page in a block of its
// own, and one picture budget per page with pictures decoded at the size
// shown.

#include "SkinControl/skHtmlBounds.h"
#include "SkinControl/skHTML.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

namespace {

struct BoundsFixture {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    QWidget parent;
    TSkHtml* view = new TSkHtml(&parent);

    BoundsFixture() {
        parent.resize(400, 300);
        view->setGeometry(0, 0, 400, 300);
    }
    QString text() const { return view->document()->toPlainText(); }
    QImage picture(const QString& name) const {
        return qvariant_cast<QImage>(view->document()->resource(QTextDocument::ImageResource, QUrl(name)));
    }
};

QByteArray nestedTables(int levels, const QByteArray& inner) {
    return QByteArray("<table><tr><td>").repeated(levels) + inner;
}

QByteArray jpeg(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 50);
    return bytes;
}

} // namespace

TEST(HtmlPageBounds, AFilePastTheLimitIsCutBeforeATag) {
    QByteArray huge =
        QByteArray("<p>").append(MaxPageBytes - 10, 'x') + "<b>" + QByteArray(100, 'y') + "</b>";
    EXPECT_TRUE(CutPageBytes(huge));
    EXPECT_EQ(huge.size(), MaxPageBytes - 7);
    EXPECT_TRUE(huge.endsWith("xxx"));
    QByteArray within = "<p>short";
    EXPECT_FALSE(CutPageBytes(within));
    EXPECT_EQ(within, "<p>short");
}

TEST(HtmlPageBounds, TheNoteUnderACutPageKeepsItsOwnLook) {
    BoundsFixture f;
    // Cut inside an open <pre> (and a list): the note is neither monospace
    // nor preformatted nor a list item.
    f.folder.writeBytes("cut.htm", "<html><body><ul><li><pre>код" + QByteArray("<div>").repeated(300) +
                                       "y</body></html>");
    f.view->LoadPage("cut.htm");
    const QTextBlock last = f.view->document()->lastBlock();
    EXPECT_EQ(last.text(), "Страница вложена глубже 256 уровней, показано только её начало.");
    EXPECT_FALSE(last.blockFormat().nonBreakableLines());
    EXPECT_EQ(last.textList(), nullptr);
    QTextCursor c(last);
    c.movePosition(QTextCursor::NextCharacter);
    QTextCursor code(f.view->document()->begin());
    code.movePosition(QTextCursor::NextCharacter);
    EXPECT_TRUE(code.block().blockFormat().nonBreakableLines()) << "the page itself is cut inside its <pre>";
    EXPECT_FALSE(code.charFormat().fontFamilies().toStringList().isEmpty());
    EXPECT_NE(c.charFormat().fontFamilies(), code.charFormat().fontFamilies()) << "the note is not monospace";
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(f.text().contains("y"));
}

TEST(HtmlPageBounds, NestedTablesOfATinyPageAreFlattenedBeyondTheLayoutBudget) {
    BoundsFixture f;
    // Each level of tables doubled the layout time: 24 levels of a few
    // hundred bytes froze the program for minutes. The text stays.
    struct Case {
        const char* name;
        QByteArray page;
        int maxDepth;
        int minDepth;
    };
    QByteArray text;
    while (text.size() < 100 * 1024)
        text += "word ";
    const std::vector<Case> cases = {
        {"24 levels, no end tags", nestedTables(24, "end"), 6, 6},
        {"30 levels, closed", nestedTables(30, "end") + QByteArray("</td></tr></table>").repeated(30), 6, 6},
        // A quote inside a tag's name starts no quoted value: the tables
        // after it are counted.
        {"24 levels after a quote in a name", "<t'x>" + nestedTables(24, "end"), 6, 6},
        {"3 levels around a long text", nestedTables(3, text + "end"), 3, 3},
        {"12 levels around a long text", nestedTables(12, text + "end"), 3, 1},
        // Blocks cost the engine more than their characters: six levels
        // around 900 short list items took seconds.
        {"6 levels around a list of short items",
         nestedTables(6, "<ul>" + QByteArray("<li>x").repeated(900) + "</ul>end"), 4, 1},
    };
    for (const Case& c : cases) {
        f.folder.writeBytes("t.htm",
                            "<html><head><meta charset=\"utf-8\"></head><body>" + c.page + "</body></html>");
        f.view->LoadPage("t.htm");
        const int depth = TableNesting(*f.view->document());
        EXPECT_LE(depth, c.maxDepth) << c.name;
        EXPECT_GE(depth, c.minDepth) << c.name;
        EXPECT_TRUE(f.text().trimmed().endsWith("end")) << c.name;
    }
}

TEST(HtmlPageBounds, TablesAndListsWhoseCostOutgrowsTheirSizeAreTakenApart) {
    // The grid a table spans against the cells it writes, and items of one
    // list: a few bytes each made the engine fill millions of cells or
    // number items in square time.
    QByteArray header = "<tr><th colspan=5>Заголовок</th></tr>";
    QByteArray rows;
    for (int r = 0; r < 100; ++r)
        rows += "<tr><td>1<td>2<td>3<td rowspan=2>4<td>5</tr>";
    struct Case {
        const char* name;
        QString page;
        int flattened;
    };
    const std::vector<Case> cases = {
        {"a huge colspan", "<table><tr><td colspan=100000>x</td></tr><tr><td>y</table>", 1},
        {"a huge rowspan", "<table>" + QString("<tr><td rowspan=100000>x</td>").repeated(50) + "</table>", 1},
        {"one long row and one long column",
         "<table><tr>" + QString("<td>").repeated(60) + QString("<tr><td>").repeated(1000) + "</table>", 1},
        {"a real table with spans", "<table>" + QString::fromUtf8(header + rows) + "</table>", 0},
        // 620 cells in a row, printed over as many pages as a tall
        // picture in it makes: each page drew every cell.
        {"a row of 620 cells", "<table><tr>" + QString("<td>x").repeated(620) + QString("y").repeated(3000),
         1},
        {"256 columns", "<table>" + ("<tr>" + QString("<td>x").repeated(256)).repeated(3) + "</table>", 0},
        {"many small tables", QString("<table><tr><td>a<td>b</table>").repeated(2000), 0},
        // The engine reads a quoted value, a "<!" and a "<" without a name
        // to their ends, end tags inside included: the rows after them
        // still belong to the long row's table.
        {"an end tag inside a quote closed by another tag",
         "<table><tr>" + QString("<td>").repeated(60) + "<img src=\"p.jpg></table><a name=\"a\">" +
             QString("<tr><td>").repeated(500) + "</table>",
         1},
        {"an end tag inside a quote that closes",
         "<table><tr>" + QString("<td>").repeated(60) + "<img alt='a>b</table>c'>" +
             QString("<tr><td>").repeated(500),
         1},
        {"an end tag inside a declaration",
         "<table><tr>" + QString("<td>").repeated(60) + "<!doctype </table>" +
             QString("<tr><td>").repeated(500),
         1},
        {"rows outside any table",
         "<p sty<table><tr>" + QString("<td>").repeated(60) + QString("<tr><td>").repeated(500), 1},
        {"a quote inside a word ends nothing",
         "<table><tr>" + QString("<td>").repeated(60) + "<img src=a\"b></table>" +
             QString("<tr><td>").repeated(500),
         0},
    };
    for (const Case& c : cases) {
        const TPageMarkup m = BoundPageMarkup(c.page);
        EXPECT_EQ(m.flattenedTables, c.flattened) << c.name;
        QTextDocument doc;
        doc.setHtml(m.html);
        if (c.flattened) EXPECT_EQ(TableNesting(doc), 0) << c.name;
        if (QStringView(c.page).contains(u"x")) EXPECT_TRUE(doc.toPlainText().contains("x")) << c.name;
    }

    // A list of 2500 items goes on as new lists, numbered on as the engine
    // numbers the first; a list within the limit, and lists nested in its
    // items, are left as they are.
    const QString items = "<ol type=a>" + QString("<li>п").repeated(2500) + "</ol>";
    const TPageMarkup list =
        BoundPageMarkup(items + "<ul>" + QString("<li>x<ol><li>y</ol>").repeated(900) + "</ul>");
    EXPECT_EQ(list.splitLists, 2);
    QTextDocument doc;
    doc.setHtml(list.html);
    QStringList shown;
    int nested = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        nested += b.text() == "y";
        if (!b.text().endsWith(u'п')) continue;
        const QTextList* l = b.textList();
        ASSERT_NE(l, nullptr);
        shown << (l->format().style() == QTextListFormat::ListStyleUndefined ? b.text()
                                                                             : l->itemText(b) + " п");
    }
    ASSERT_EQ(shown.size(), 2500);
    EXPECT_EQ(shown[0], "a. п");
    EXPECT_EQ(shown[999], "all. п");
    EXPECT_EQ(shown[1000], "alm. п");
    EXPECT_EQ(shown[2000], "bxy. п");
    EXPECT_EQ(nested, 900);
}

TEST(HtmlPageBounds, TablesTheEngineReadsFromOddMarkupAreBounded) {
    // Stray rows, unknown tags, quotes that pair across tags and a sheet
    // linked from inside a quoted value: the engine read 19 levels of tables
    // where the bounds counted fewer, and printing the page took minutes.
    // The page's text is shown, in tables no deeper than the bounds allow.
    BoundsFixture f;
    const QByteArray page =
        "<htable><tr><tdml><head><meta charset=\"windows-1251,><link rel=\"stylesheet\" h0ref=\"style.css\"><"
        "title>t</title></head><body><a name=\"a\">x</a><img src=\"pic.jpg\"><table><tr><td>1</td></tr></tabl"
        "e><a name=\"b\"></a></b<htable><tr><tdml><head><meta charset=\"windows-1251\"><link rel=\"Stylesheet"
        "\" href=\"style.css\"><title>t</title></head><body><a><tr><td><table><tr><td><table><tr><td><table><"
        "tr><td><table><tr><td><table><tr><td><table><able><tr><td><table><tr><td><table><tr><td><table><tr><"
        "td><table><tr><td><table><tr><td><table><tr><td>><tr><td><table><tr><td> name=\"a\">x</a><img src=\""
        "pic.jpg\"><table><tr><td>1</td></tr></table><a name=\"b\"></a></body></ody></html>";
    // The page links itself as its style sheet.
    f.folder.writeBytes("page.htm", page);
    f.folder.writeBytes("style.css", page);
    f.view->LoadPage("page.htm");
    EXPECT_LE(TableNesting(*f.view->document()), MaxTableLevels);
    EXPECT_TRUE(f.text().contains("1")) << f.text().toStdString();

    // A sheet whose text the engine reads as stray cells after a closing
    // tag: one row of 300 cells, then 300 rows of one, a grid of 90,000
    // cells out of 3,600 characters.
    const QByteArray sheet =
        "p { color: red }</t><tr>" + QByteArray("<td>").repeated(300) + QByteArray("<tr><td>").repeated(300);
    f.folder.writeBytes("grid.css", sheet);
    f.folder.writeText("grid.htm",
                       "<html><head><link rel=stylesheet href=grid.css></head><body>text</body></html>");
    f.view->LoadPage("grid.htm");
    EXPECT_EQ(TableNesting(*f.view->document()), 0);
    EXPECT_TRUE(f.text().contains("text")) << f.text().toStdString();

    // A page within the bounds keeps its tables.
    f.folder.writeBytes("fine.htm", nestedTables(3, "end"));
    f.view->LoadPage("fine.htm");
    EXPECT_EQ(TableNesting(*f.view->document()), 3);
}

TEST(HtmlPageBounds, TheEnginesTablesAreCheckedAgainstThePageTheyCameFrom) {
    // The check behind the bounds, for markup the engine reads otherwise
    // than they do: too deep, or a grid out of proportion to the page.
    struct Case {
        const char* name;
        QByteArray html;
        bool within;
    };
    const QByteArray sparse =
        "<table><tr>" + QByteArray("<td>").repeated(300) + QByteArray("<tr><td>").repeated(300);
    const QByteArray dense =
        "<table>" + ("<tr>" + QByteArray("<td>x").repeated(30)).repeated(300) + "</table>";
    const std::vector<Case> cases = {
        {"no table", "<p>text</p>", true},
        {"six levels", nestedTables(MaxTableLevels, "x"), true},
        {"seven levels", nestedTables(MaxTableLevels + 1, "x"), false},
        {"a grid of 9,000 cells, each written", dense, true},
        {"a grid of 90,000 cells out of 3,600 characters", sparse, false},
        {"a small sparse grid", "<table><tr><td colspan=60>x<tr><td>y</table>", true},
        {"257 columns", "<table>" + ("<tr>" + QByteArray("<td>x").repeated(257)).repeated(4) + "</table>",
         false},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        document.setHtml(QString::fromLatin1(c.html));
        EXPECT_EQ(TablesWithinBounds(document, c.html.size()), c.within) << c.name;
    }
}

TEST(HtmlPageBounds, PicturesShareOneBudgetAndAreDecodedAtTheSizeShown) {
    BoundsFixture f;
    // A 6000x6000 picture takes 137 MB decoded whole: the first one shown
    // whole fits the page's budget, a second one does not and shows broken;
    // the same picture shown small is decoded small, never above its size.
    const QByteArray big = jpeg(QSize(6000, 6000));
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"})
        f.folder.writeBytes(name, big);
    f.folder.writeBytes("small.jpg", jpeg(QSize(40, 30)));
    f.folder.writeText("p.htm",
                       "<html><body><img src=a.jpg><img src=b.jpg><img src=c.jpg width=120 height=90>"
                       "<img src=d.jpg width=300><img src=e.jpg height=50><img src=e.jpg width=80 height=20>"
                       "<img src=small.jpg width=400 height=300></body></html>");
    f.view->LoadPage("p.htm");
    f.view->document()->size();
    const QSize broken = TPagePictures::BrokenPicture().size();
    ASSERT_NE(broken, QSize(6000, 6000));
    struct Case {
        const char* name;
        QSize decoded;
    };
    const std::vector<Case> cases = {
        {"a.jpg", QSize(6000, 6000)}, {"b.jpg", broken},        {"c.jpg", QSize(120, 90)},
        {"d.jpg", QSize(300, 300)},   {"e.jpg", QSize(80, 50)}, {"small.jpg", QSize(40, 30)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.picture(c.name).size(), c.decoded) << c.name;

    // The next page starts with the whole budget again.
    f.folder.writeText("q.htm", "<html><body><img src=b.jpg></body></html>");
    f.view->LoadPage("q.htm");
    EXPECT_EQ(f.picture("b.jpg").size(), QSize(6000, 6000));
    EXPECT_TRUE(f.rec->shown().isEmpty());
}
