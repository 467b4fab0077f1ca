#include "SkinControl/skPageRecorder.h"

#include "support/TestSupport.h"

#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>
#include <cmath>

namespace {

QString paragraphs(int n) {
    QString html;
    for (int i = 0; i < n; ++i) html += "<p>Строка " + QString::number(i) + "</p>";
    return html;
}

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

TEST_F(Recorder, PaperAndPrintableAreaInRecorderPixels) {
    const double dpi = rec.Dpi();
    EXPECT_NEAR(rec.PaperSize().width(), 210 / 25.4 * dpi, 1);
    EXPECT_NEAR(rec.PaperSize().height(), 297 / 25.4 * dpi, 1);
    EXPECT_NEAR(rec.PrintableOffset().x(), 10 / 25.4 * dpi, 1);
    EXPECT_NEAR(rec.PrintableSize().width(), 190 / 25.4 * dpi, 1);
    rec.SetOrientation(QPageLayout::Landscape);
    EXPECT_NEAR(rec.PaperSize().width(), 297 / 25.4 * dpi, 1);
}

TEST_F(Recorder, PrintScaleChangesThePageCount) {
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
    EXPECT_FALSE(rec.Layout([](int done, int) { return done < 1; }));
    EXPECT_EQ(rec.PageCount(), count);
}

TEST_F(Recorder, LargePicturesAreScaledToThePage) {
    QImage big(3000, 2000, QImage::Format_RGB32);
    big.fill(Qt::blue);
    doc.addResource(QTextDocument::ImageResource, QUrl("big.png"), big);
    doc.setHtml("<p>Схема</p><img src=\"big.png\"><p>после</p>");
    QTextDocument clone;
    clone.setHtml(doc.toHtml());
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
    const QImage page = rec.RenderPage(0, rec.PaperSize()).toImage();
    int blue = 0;
    for (int y = 0; y < page.height(); ++y) blue += page.pixelColor(page.width() / 2, y) == QColor(Qt::blue);
    // Fitted to the width the page leaves inside the document's margins.
    const double width = rec.PrintableSize().width() - 2 * doc.documentMargin() - 8;
    EXPECT_NEAR(blue, std::floor(width * 2 / 3), 3);
}

TEST_F(Recorder, PrintsTheChosenPagesToPdf) {
    TempAppFolder folder;
    doc.setHtml(paragraphs(300));
    rec.Layout();
    printer.setOutputFileName(folder.path() + "out.pdf");
    EXPECT_TRUE(rec.Print(printer, {2, 1, 999}));
    EXPECT_EQ(rec.LastPrinted(), (QList<int>{2, 1}));
    QFile pdf(folder.path() + "out.pdf");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    EXPECT_FALSE(rec.Print(printer, {}));
}

TEST_F(Recorder, RenderedPagesAreCachedPerSize) {
    doc.setHtml(paragraphs(100));
    rec.Layout();
    const QPixmap a = rec.RenderPage(1, {200, 280});
    EXPECT_EQ(rec.RenderPage(1, {200, 280}).cacheKey(), a.cacheKey());
    EXPECT_NE(rec.RenderPage(1, {400, 560}).cacheKey(), a.cacheKey());
    EXPECT_TRUE(rec.RenderPage(rec.PageCount(), {200, 280}).isNull());
}

} // namespace

namespace {

TEST_F(Recorder, ATableOfHeightOneShowsAllItsRows) {
    QString html = "<p>до</p><table width=\"100%\" height=\"1\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">";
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
        greyRuns += grey && !inGrey;
        inGrey = grey;
    }
    EXPECT_EQ(greyRuns, 4);
}

} // namespace

namespace {

TEST_F(Recorder, PagesKeepTheirSizeOnADeviceOfHigherResolution) {
    QImage big(3000, 2000, QImage::Format_RGB32);
    big.fill(Qt::blue);
    doc.addResource(QTextDocument::ImageResource, QUrl("big.png"), big);
    doc.setHtml("<img src=\"big.png\">");
    rec.Layout();
    // A 300 dpi device: the page is 300 / recorder dpi times as many pixels.
    const double factor = 300.0 / rec.Dpi();
    QImage device(rec.PrintableSize() * factor, QImage::Format_RGB32);
    device.setDotsPerMeterX(int(std::lround(300 / 0.0254)));
    device.setDotsPerMeterY(int(std::lround(300 / 0.0254)));
    device.fill(Qt::white);
    {
        QPainter p(&device);
        rec.DrawOnDevice(p, 0);
    }
    int blue = 0;
    for (int x = 0; x < device.width(); ++x) blue += device.pixelColor(x, device.height() / 8) == QColor(Qt::blue);
    const double fitted = std::floor(rec.PrintableSize().width() - 2 * doc.documentMargin() - 8);
    EXPECT_NEAR(blue, fitted * factor, 4 * factor);
}

} // namespace
