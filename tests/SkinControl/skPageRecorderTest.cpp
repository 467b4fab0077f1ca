/*
 * Tests the page recorder, which lays a QTextDocument out in printer pages and renders, prints or
 * draws those pages. Every test shares one fixture: an A4 PDF printer with 10 mm margins and a
 * document that is the recorder's source. A test fills the document, calls Layout, and then reads
 * PageCount, Slices or HeaderBand, or renders pages and counts pixels of known colours. Layout
 * must run again after any change to the scale, the header hook or the document before pages are
 * read.
 */
#include "SkinControl/skPageRecorder.h"

#include "support/TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Gives a document of predictable length, one numbered paragraph per step; n of 0 gives an empty
// string.
QString paragraphs(int n) {
    QString html;
    for (int i = 0; i < n; ++i)
        html += "<p>Строка " + QString::number(i) + "</p>";
    return html;
}

// rec is declared after printer and doc, so both exist when rec is built. The page size and
// margins are set only afterwards, in SetUp, so the tests rely on rec reading them from the
// printer later.
struct Recorder : ::testing::Test {
    QPrinter printer{QPrinter::HighResolution};
    QTextDocument doc;
    TPageRecorder rec{printer};
    void SetUp() override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        rec.SetSource(&doc);
    }
};

// Millimetres become recorder pixels as mm / 25.4 * dpi. At 96 dpi, for example, A4's 210 mm is
// about 793.7 px and the 190 mm left inside two 10 mm margins is about 718.1 px. The tolerance of
// 1 absorbs rounding.
TEST_F(Recorder, PaperAndPrintableAreaInRecorderPixels) {
    const double dpi = rec.Dpi();
    EXPECT_NEAR(rec.PaperSize().width(), 210 / 25.4 * dpi, 1);
    EXPECT_NEAR(rec.PaperSize().height(), 297 / 25.4 * dpi, 1);
    EXPECT_NEAR(rec.PrintableOffset().x(), 10 / 25.4 * dpi, 1);
    EXPECT_NEAR(rec.PrintableSize().width(), 190 / 25.4 * dpi, 1);
    // In landscape the paper's width becomes its former height, 297 mm.
    rec.SetOrientation(QPageLayout::Landscape);
    EXPECT_NEAR(rec.PaperSize().width(), 297 / 25.4 * dpi, 1);
}

TEST_F(Recorder, PrintScaleChangesThePageCount) {
    // Three hundred paragraphs span more than three pages at the default scale, so a change of
    // scale shows in the count.
    doc.setHtml(paragraphs(300));
    ASSERT_TRUE(rec.Layout());
    const int normal = rec.PageCount();
    EXPECT_GT(normal, 3);
    rec.SetPrintScale(2.0); // half size: half the pages or so
    rec.Layout();
    EXPECT_LT(rec.PageCount(), normal);
    EXPECT_GE(rec.PageCount(), normal / 2);
    rec.SetPrintScale(0.5);
    rec.Layout();
    EXPECT_GT(rec.PageCount(), normal);
}

// The hook runs once per page during Layout with page numbers counted from 1, so the list's size,
// first and last entries match 1..count.
TEST_F(Recorder, HeaderHookOnEveryPageAndCancelledLayoutKeepsThePages) {
    doc.setHtml(paragraphs(300));
    QList<int> numbers;
    rec.SetPageHeader([&numbers](QPainter&, int page, int width) {
        numbers << page;
        EXPECT_GT(width, 0);
    });
    rec.Layout();
    const int count = rec.PageCount();
    ASSERT_EQ(numbers.size(), count);
    EXPECT_EQ(numbers.first(), 1);
    EXPECT_EQ(numbers.last(), count);
    rec.SetPrintScale(3.0);
    // The progress callback returns false once one page is done, which cancels the layout. Layout
    // then reports false and the pages of the previous layout stay.
    EXPECT_FALSE(rec.Layout([](int done, int) { return done < 1; }));
    EXPECT_EQ(rec.PageCount(), count);
}

TEST_F(Recorder, LargePicturesAreScaledToThePage) {
    QImage big(3000, 2000, QImage::Format_RGB32);
    big.fill(Qt::blue);
    // The picture is registered as a resource under the name the HTML's img refers to.
    doc.addResource(QTextDocument::ImageResource, QUrl("big.png"), big);
    doc.setHtml("<p>Схема</p><img src=\"big.png\"><p>после</p>");
    QTextDocument clone;
    clone.setHtml(doc.toHtml());
    // CopyPictures fits each picture into 600×800 keeping its shape. 3000×2000 scales by 600/3000
    // = 0.2 to 600×400, so the height bound of 800 is never reached. The resource itself must also
    // reach the clone.
    CopyPictures(doc, clone, QSizeF(600, 800));
    bool found = false;
    for (QTextBlock b = clone.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                EXPECT_EQ(f.width(), 600);
                EXPECT_EQ(f.height(), 400);
                found = true;
            }
    EXPECT_TRUE(found);
    EXPECT_FALSE(clone.resource(QTextDocument::ImageResource, QUrl("big.png")).isNull());
    // Recorded on one page, whatever its size.
    rec.Layout();
    EXPECT_EQ(rec.PageCount(), 1);
    // Rendering at PaperSize makes one image pixel one recorder pixel. The picture's height is
    // then counted as blue pixels down the middle column.
    const QImage page = rec.RenderPage(0, rec.PaperSize()).toImage();
    int blue = 0;
    for (int y = 0; y < page.height(); ++y)
        blue += page.pixelColor(page.width() / 2, y) == QColor(Qt::blue);
    // Fitted to the width the page leaves inside the document's margins.
    const double width = rec.PrintableSize().width() - 2 * doc.documentMargin() - 8;
    // The picture is 3:2, so its fitted height is two thirds of its fitted width. A width of 690,
    // for example, gives 460 blue rows, within 3.
    EXPECT_NEAR(blue, std::floor(width * 2 / 3), 3);
}

TEST_F(Recorder, PrintsTheChosenPagesToPdf) {
    TempAppFolder folder;
    doc.setHtml(paragraphs(300));
    rec.Layout();
    printer.setOutputFileName(folder.path() + "out.pdf");
    // The page list is kept in the order given, and 999, beyond the last page, is dropped from
    // what LastPrinted reports.
    EXPECT_TRUE(rec.Print(printer, {2, 1, 999}));
    EXPECT_EQ(rec.LastPrinted(), (QList<int>{2, 1}));
    QFile pdf(folder.path() + "out.pdf");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    // An empty page list prints nothing and reports failure.
    EXPECT_FALSE(rec.Print(printer, {}));
}

TEST_F(Recorder, RenderedPagesAreCachedPerSize) {
    doc.setHtml(paragraphs(100));
    rec.Layout();
    const QPixmap a = rec.RenderPage(1, {200, 280});
    // Equal cache keys show that the second call returned the pixmap kept for that page and size.
    // A new size renders a new one.
    EXPECT_EQ(rec.RenderPage(1, {200, 280}).cacheKey(), a.cacheKey());
    EXPECT_NE(rec.RenderPage(1, {400, 560}).cacheKey(), a.cacheKey());
    // PageCount is one past the last page index, so the result is a null pixmap.
    EXPECT_TRUE(rec.RenderPage(rec.PageCount(), {200, 280}).isNull());
}

} // namespace

namespace {

// A table whose height attribute is 1 must still give each row its own height. Rows 0, 2, 4 and 6
// are grey and white rows lie between them, so four separate grey runs prove that no rows overlap.
TEST_F(Recorder, ATableOfHeightOneShowsAllItsRows) {
    QString html =
        "<p>до</p><table width=\"100%\" height=\"1\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">";
    for (int r = 0; r < 7; ++r)
        html += QString("<tr><td bgcolor=\"%1\">%2</td></tr>").arg(r % 2 ? "#FFFFFF" : "#CCCCCC").arg(r);
    doc.setHtml(html + "</table><p>после</p>");
    rec.Layout();
    const QImage page = rec.RenderPage(0, rec.PaperSize()).toImage();
    // Four grey rows, one above the other, not drawn over each other.
    int greyRuns = 0;
    bool inGrey = false;
    const int x = page.width() / 2;
    for (int y = 0; y < page.height(); ++y) {
        const bool grey = page.pixelColor(x, y) == QColor(0xCC, 0xCC, 0xCC);
        // A run is counted when a grey pixel follows a non-grey one.
        greyRuns += grey && !inGrey;
        inGrey = grey;
    }
    EXPECT_EQ(greyRuns, 4);
}

} // namespace

namespace {

// The page drawn through a painter on a 300 dpi image must cover the same share of the device as
// on recorder pixels. If Dpi() were 100, for example, factor would be 3 and a fitted width of 600
// would give about 1800 blue pixels.
TEST_F(Recorder, PagesKeepTheirSizeOnADeviceOfHigherResolution) {
    QImage big(3000, 2000, QImage::Format_RGB32);
    big.fill(Qt::blue);
    doc.addResource(QTextDocument::ImageResource, QUrl("big.png"), big);
    doc.setHtml("<img src=\"big.png\">");
    rec.Layout();
    // A 300 dpi device: the page is 300 / recorder dpi times as many pixels.
    const double factor = 300.0 / rec.Dpi();
    QImage device(rec.PrintableSize() * factor, QImage::Format_RGB32);
    // 300 / 0.0254 is about 11811 dots per metre, which is how QImage is told it has 300 dpi.
    device.setDotsPerMeterX(int(std::lround(300 / 0.0254)));
    device.setDotsPerMeterY(int(std::lround(300 / 0.0254)));
    device.fill(Qt::white);
    {
        QPainter p(&device);
        rec.DrawOnDevice(p, 0);
    }
    int blue = 0;
    for (int x = 0; x < device.width(); ++x)
        blue += device.pixelColor(x, device.height() / 8) == QColor(Qt::blue);
    const double fitted = std::floor(rec.PrintableSize().width() - 2 * doc.documentMargin() - 8);
    EXPECT_NEAR(blue, fitted * factor, 4 * factor);
}

} // namespace

namespace {

// Only these colours are recognised by colourRuns. The caption cells use #3050A0, and the body
// rows alternate between the two row colours by r % 2.
const QColor HeaderColour(0x30, 0x50, 0xA0), RowColours[] = {QColor(0xCC, 0xCC, 0xCC),
                                                             QColor(0xC0, 0xE8, 0xC0)};

// A titled page with a table of a caption row and the rows given, each row
// one line; the caption row repeats on every page.
void longTable(QTextDocument& doc, int rows, const QString& title = "Длинная группа") {
    QString html = "<html><head><title>" + title +
                   "</title></head><body><p>Перед таблицей</p>"
                   "<table width=\"100%\" height=\"1\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">"
                   "<tr><td bgcolor=\"#3050A0\">№</td><td bgcolor=\"#3050A0\">Наименование</td></tr>";
    for (int r = 0; r < rows; ++r)
        html += QString("<tr><td bgcolor=\"%1\">%2</td><td bgcolor=\"%1\">Деталь %2</td></tr>")
                    .arg(RowColours[r % 2].name())
                    .arg(r + 1);
    doc.setHtml(html + "</table><p>После таблицы</p></body></html>");
    // The cursor at the document's start sits in the leading paragraph, so the table is found by
    // the loop over the root frame's child frames; if several were found, the last would win.
    QTextTable* table = QTextCursor(&doc).currentTable();
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) table = t;
    ASSERT_NE(table, nullptr);
    QTextTableFormat format = table->format();
    // One header row marks the caption row as the one to repeat at the top of every page.
    format.setHeaderRowCount(1);
    table->setFormat(format);
}

// One vertical stretch of a single known colour: its first pixel row and its length in rows.
struct ColourRun {
    QColor colour;
    int top, height;
};

// The runs of table colours down one column of a rendered page (a column
// right of the cell texts).
std::vector<ColourRun> colourRuns(const QImage& page, int x) {
    std::vector<ColourRun> runs;
    for (int y = 0; y < page.height(); ++y) {
        const QColor c = page.pixelColor(x, y);
        const bool known = c == HeaderColour || c == RowColours[0] || c == RowColours[1];
        // A run grows only when the colour matches and the pixel directly continues it. Any gap,
        // such as the cell spacing, starts a new run even in the same colour, and unknown colours
        // such as text and white are skipped. For example, grey at y 100–129 then green at 131–160
        // give two runs.
        if (known && !runs.empty() && runs.back().colour == c && runs.back().top + runs.back().height == y)
            ++runs.back().height;
        else if (known)
            runs.push_back({c, y, 1});
    }
    return runs;
}

TEST_F(Recorder, LongTableRepeatsItsCaptionRowAndNeitherStretchesNorCutsARow) {
    // Scales 1, 1.5625 and 0.8 each rebuild the table, and the row count and height are checked
    // afresh.
    for (double scale : {1.0, 1.25 * 1.25, 1 / 1.25}) {
        SCOPED_TRACE(scale);
        longTable(doc, 150);
        rec.SetPrintScale(scale);
        ASSERT_TRUE(rec.Layout());
        ASSERT_GT(rec.PageCount(), 2);
        int rows = 0, rowHeight = 0;
        for (int i = 0; i < rec.PageCount(); ++i) {
            SCOPED_TRACE(i);
            const QImage page = rec.RenderPage(i, rec.PaperSize()).toImage();
            const std::vector<ColourRun> runs =
                colourRuns(page, rec.PrintableOffset().x() + rec.PrintableSize().width() - 20);
            ASSERT_FALSE(runs.empty());
            // Every page's table starts with the caption row.
            EXPECT_EQ(runs.front().colour, HeaderColour);
            for (size_t k = 1; k < runs.size(); ++k) {
                EXPECT_NE(runs[k].colour, HeaderColour);
                // The first body row seen sets the height that every later row on every page must
                // match within 1.
                if (rowHeight == 0) rowHeight = runs[k].height;
                // A stretched or a cut row would be taller or shorter than the others.
                EXPECT_NEAR(runs[k].height, rowHeight, 1);
                ++rows;
            }
        }
        // Exactly 150 body rows across all pages means none was lost or drawn twice. A row split
        // over two pages would count twice and give two short runs.
        EXPECT_EQ(rows, 150);
    }
}

TEST_F(Recorder, PageNumbersAndTheTitleStayAboveTheContent) {
    // The pages rendered with and without what is drawn in the band: the
    // pixels that differ are the number's and the title's, and no content
    // pixel shares a pixel row with them.
    const auto render = [&](bool numbers, const QString& title) {
        // The title goes into the HTML head. The hook draws the page number only when numbers is
        // true, so the three renderings differ only in what is drawn in the band.
        longTable(doc, 150, title);
        rec.SetPageHeader([numbers](QPainter& p, int page, int width) {
            if (numbers) DrawPageNumberInBand(p, page, width);
        });
        rec.Layout();
        std::vector<QImage> pages;
        for (int i = 0; i < rec.PageCount(); ++i)
            pages.push_back(rec.RenderPage(i, rec.PaperSize()).toImage());
        return pages;
    };
    const std::vector<QImage> bare = render(false, QString());
    const std::vector<QImage> numbered = render(true, QString());
    const std::vector<QImage> titled = render(true, "Аккумуляторная батарея");
    ASSERT_GT(bare.size(), 2u);
    ASSERT_EQ(numbered.size(), bare.size());
    ASSERT_EQ(titled.size(), bare.size());
    EXPECT_GT(rec.HeaderBand(), 0);
    // The band runs from the top of the printable area down by HeaderBand pixels.
    const int bandTop = rec.PrintableOffset().y(), bandBottom = bandTop + rec.HeaderBand();
    for (size_t i = 0; i < bare.size(); ++i) {
        SCOPED_TRACE(i);
        const QImage& page = bare[i];
        // The first non-white pixel row of the page without numbers is where content begins; it
        // stays at the page height if the page is blank.
        int contentTop = page.height();
        for (int y = 0; y < page.height() && contentTop == page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixel(x, y) != qRgb(255, 255, 255)) {
                    contentTop = y;
                    break;
                }
        // Gives the top, bottom and leftmost pixel that differ between two renderings. A bottom of
        // -1 means no pixel differs.
        const auto changed = [&](const QImage& from, const QImage& other, int& top, int& bottom, int& left) {
            top = page.height(), bottom = -1, left = page.width();
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    if (other.pixel(x, y) != from.pixel(x, y)) {
                        top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x);
                    }
        };
        int top, bottom, left;
        // Comparing against the bare page isolates the page number.
        changed(page, numbered[i], top, bottom, left);
        ASSERT_GE(bottom, 0) << "every page carries its number";
        EXPECT_GE(top, bandTop);
        EXPECT_LT(bottom, contentTop) << "the number covers nothing";
        EXPECT_GT(left, page.width() / 2) << "at the right";
        // Comparing the titled page against the numbered one isolates the title, which must sit in
        // the left half and within the band.
        changed(numbered[i], titled[i], top, bottom, left);
        if (i == 0) {
            EXPECT_EQ(bottom, -1) << "the first page has no running title";
        } else {
            ASSERT_GE(bottom, 0) << "the pages after the first carry the title";
            EXPECT_GE(top, bandTop);
            EXPECT_LT(bottom, std::min(contentTop, bandBottom));
            EXPECT_LT(left, page.width() / 2);
        }
    }
    // Without numbers, a document of one page has no band at all.
    rec.SetPageHeader({});
    longTable(doc, 3);
    rec.Layout();
    EXPECT_EQ(rec.PageCount(), 1);
    EXPECT_EQ(rec.HeaderBand(), 0);
}

// A second document laid out at the printable width gives the document position of every text
// line. The test assumes the recorder lays the source out at that same width at the default scale.
TEST_F(Recorder, PagesBreakBetweenLinesOfText) {
    // Two-line paragraphs of words: no page ends inside a line.
    QString html;
    for (int i = 0; i < 200; ++i)
        html += "<p>" + QString("слово ").repeated(40) + QString::number(i) + "</p>";
    doc.setHtml(html);
    rec.Layout();
    ASSERT_GT(rec.PageCount(), 2);
    QTextDocument laid;
    laid.setHtml(html);
    laid.setTextWidth(rec.PrintableSize().width());
    std::vector<std::pair<double, double>> lines;
    for (QTextBlock b = laid.begin(); b.isValid(); b = b.next()) {
        const QRectF r = laid.documentLayout()->blockBoundingRect(b);
        for (int i = 0; i < b.layout()->lineCount(); ++i)
            lines.emplace_back(r.top() + b.layout()->lineAt(i).y(),
                               r.top() + b.layout()->lineAt(i).y() + b.layout()->lineAt(i).height());
    }
    const std::vector<TPageSlice>& slices = rec.Slices();
    ASSERT_EQ(int(slices.size()), rec.PageCount());
    for (size_t i = 0; i + 1 < slices.size(); ++i) {
        // Each slice ends exactly where the next begins, so no strip of the document is skipped or
        // repeated.
        EXPECT_DOUBLE_EQ(slices[i].bottom, slices[i + 1].top);
        EXPECT_LE(slices[i].bottom - slices[i].top, rec.PrintableSize().height());
        for (const auto& [top, bottom] : lines)
            EXPECT_FALSE(top < slices[i].bottom - 0.01 && slices[i].bottom < bottom - 0.01);
    }
}

} // namespace
