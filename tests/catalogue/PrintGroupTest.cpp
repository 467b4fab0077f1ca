// Printing the group page: the template filled with the group's name,
// picture and parts table, and the preview opened on it.

#include "CatalogueFixture.h"
#include "SkinControl/skHtmlBounds.h"
#include "SkinControl/skPageRecorder.h"
#include "catalogue/uMain.h"
#include "runtime/PreviewForm.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Expected parts table for group g2 of the fixture's catalogue: a caption row and then one row per
// part, with row colours alternating from the caption's grey (grey, white, grey). Every line ends
// in CR LF and empty cells hold &nbsp;.
const char* TableOfG2 =
    "<table width=\"100%\" height=\"1\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">\r\n"
    "<tr>\r\n"
    "<td bgcolor=\"#CCCCCC\">№</td>\r\n<td bgcolor=\"#CCCCCC\">Запас</td>\r\n"
    "<td bgcolor=\"#CCCCCC\">Номер</td>\r\n<td bgcolor=\"#CCCCCC\">Вариант</td>\r\n"
    "<td bgcolor=\"#CCCCCC\">Кол.</td>\r\n<td bgcolor=\"#CCCCCC\">Наименование</td>\r\n"
    "</tr>\r\n"
    "<tr>\r\n"
    "<td bgcolor=\"#FFFFFF\">1</td>\r\n<td bgcolor=\"#FFFFFF\">&nbsp;</td>\r\n"
    "<td bgcolor=\"#FFFFFF\">CL-1</td>\r\n<td bgcolor=\"#FFFFFF\">&nbsp;</td>\r\n"
    "<td bgcolor=\"#FFFFFF\">1</td>\r\n<td bgcolor=\"#FFFFFF\">Диск сцепления</td>\r\n"
    "</tr>\r\n"
    "<tr>\r\n"
    "<td bgcolor=\"#CCCCCC\">2</td>\r\n<td bgcolor=\"#CCCCCC\">&nbsp;</td>\r\n"
    "<td bgcolor=\"#CCCCCC\">ABD-7</td>\r\n<td bgcolor=\"#CCCCCC\">&nbsp;</td>\r\n"
    "<td bgcolor=\"#CCCCCC\">1</td>\r\n<td bgcolor=\"#CCCCCC\">Корзина</td>\r\n"
    "</tr>\r\n"
    "</table>\r\n";

// Calls the check on the preview once it is shown, then closes it; a timer
// that keeps looking, since the preview lays its pages out before it shows.
struct WhenPreviewShown {
    // Polls every 10 ms. The check has to run while the print call is still under way, because
    // each test reads what the check stored as soon as that call returns. The object must
    // therefore be declared before the call.
    QTimer timer;
    explicit WhenPreviewShown(std::function<void(TfrmPreviewForm*)> check) {
        timer.setInterval(10);
        // The check is copied into the lambda, so the caller may pass a temporary. `this` is
        // captured so the lambda can stop the timer.
        QObject::connect(&timer, &QTimer::timeout, [this, check] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* p = qobject_cast<TfrmPreviewForm*>(top); p && p->isVisible()) {
                    // The timer stops before the check runs, so a later tick cannot find the
                    // still-visible preview and run the check a second time.
                    timer.stop();
                    check(p);
                    // Closing the preview is what lets the call that opened it return.
                    p->CloseWithResult(2);
                }
            }
        });
        timer.start();
    }
};

// Placeholders match in any case: %NAME%, %name%, %Jpg% and %TABLE% are all filled. Each \n of the
// template comes out as \r\n, and the picture path uses backslashes.
TEST(PrintGroup, PlaceholdersInAnyCaseAreFilled) {
    CatalogueFixture c;
    c.folder.writeText("data/hablon_print.htm", "<h1>%NAME%</h1>%name%\n<img src=\"%Jpg%\">\n%TABLE%");
    TfrmMain w;
    w.ShowGroup(w.GroupByKey("g2"), true);
    // GroupPrintText gives the filled text without opening any preview.
    EXPECT_EQ(w.GroupPrintText(),
              QString("<h1>Сцепление</h1>Сцепление\r\n<img src=\"data\\img\\g2.jpg\">\r\n") + TableOfG2);
}

TEST(PrintGroup, OpensThePreviewOfTheGroupPage) {
    CatalogueFixture c;
    // The preview form is described as a form holding a client-aligned scroll box.
    c.folder.writeText("struct_print.txt",
                       "[print]\ntype=form\n[ScrollBox]\ntype=scroll_box\nalign=client\n");
    c.folder.writeText("data/hablon_print.htm", "<h1>%name%</h1><img src=\"%jpg%\">%table%");
    TfrmMain w;
    w.ShowGroup(w.GroupByKey("g1"), true);
    // Starting at -1 means a check that never ran fails the page count, since -1 can never equal
    // 1.
    int pages = -1;
    bool picture = false;
    WhenPreviewShown when([&](TfrmPreviewForm* p) {
        pages = p->PageCount();
        // The picture came through the archive into the printed page.
        const QImage page = p->Recorder().RenderPage(0, p->Recorder().PaperSize()).toImage();
        for (int y = 0; y < page.height() && !picture; y += 2)
            for (int x = 0; x < page.width() && !picture; x += 2)
                picture = page.pixelColor(x, y) == QColor(0x20, 0x40, 0x60);
    });
    // The page is printed through the command path, not by calling PrintGroup directly.
    w.HandleCommand(RHelpAction{"print"});
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(picture);
    // No message may be shown at any point while printing.
    EXPECT_TRUE(c.rec->shown().isEmpty());
}

// A missing template gives one message naming the file and then the preview. An empty template
// gives the preview and no message. Both cases lay out one page.
TEST(PrintGroup, MissingOrEmptyTemplateOpensThePreviewOnWhatThereIs) {
    struct Row {
        const char* name;
        std::optional<QString> templ;
        int messages;
    } rows[] = {{"missing: reported by its loader, then the preview", std::nullopt, 1},
                {"empty", QString(), 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CatalogueFixture c;
        c.folder.writeText("struct_print.txt",
                           "[print]\ntype=form\n[ScrollBox]\ntype=scroll_box\nalign=client\n");
        // A std::nullopt row leaves the file absent. QString() writes a file that exists but is
        // empty.
        if (row.templ) c.folder.writeText("data/hablon_print.htm", *row.templ);
        TfrmMain w;
        w.ShowGroup(w.GroupByKey("g1"), true);
        int pages = 0;
        WhenPreviewShown when([&](TfrmPreviewForm* p) { pages = p->PageCount(); });
        w.PrintGroup();
        EXPECT_EQ(pages, 1);
        // This is an ASSERT so that first() is never read from an empty list.
        ASSERT_EQ(c.rec->shown().size(), row.messages);
        if (row.messages) EXPECT_TRUE(c.rec->shown().first().contains("hablon_print.htm"));
    }
}

TEST(PrintGroup, HostileTemplatesAreRefusedBeforeTheyAreFilled) {
    // A million placeholders: the table a million times took gigabytes,
    // the picture froze the window, the name kept the preview busy for minutes.
    const QString rows[] = {"%table%", "<img src=\"%jpg%\">", "%name%"};
    for (const QString& piece : rows) {
        SCOPED_TRACE(piece.toStdString());
        CatalogueFixture c;
        c.folder.writeText("struct_print.txt", "[print]\ntype=form\n");
        // The templates are 7, 17 and 6 million characters long. Each is far past 1024 KB
        // (1,048,576 bytes), so the size refusal comes before any placeholder count is reached.
        c.folder.writeText("data/hablon_print.htm", piece.repeated(1000000));
        TfrmMain w;
        w.ShowGroup(w.GroupByKey("g1"), true);
        bool opened = false;
        // `opened` stays false because a refused template must never reach the preview.
        WhenPreviewShown when([&](TfrmPreviewForm*) { opened = true; });
        w.PrintGroup();
        EXPECT_FALSE(opened);
        // The size refusal must be the only message shown.
        EXPECT_EQ(c.rec->shown(),
                  QStringList{"Шаблон печати data\\hablon_print.htm не заполнен: он больше 1024 КБ."});
    }
}

TEST(PrintGroup, ATemplateOfDeepTablesIsPrintedWithinThePageBounds) {
    // Twelve tables one inside the next around the parts table: laid out as
    // written, each level doubles the layout's time.
    CatalogueFixture c;
    c.folder.writeText("struct_print.txt", "[print]\ntype=form\n");
    // The twelve openings are never closed, so the HTML parser closes them.
    c.folder.writeText("data/hablon_print.htm", QString("<table><tr><td>").repeated(12) + "%name%%table%");
    TfrmMain w;
    w.ShowGroup(w.GroupByKey("g2"), true);
    int nesting = -1;
    QString text;
    WhenPreviewShown when([&](TfrmPreviewForm* p) {
        // The laid-out source must hold at least one and at most MaxTableLevels levels of table.
        nesting = TableNesting(*p->Recorder().Source());
        text = p->Recorder().Source()->toPlainText();
    });
    w.PrintGroup();
    EXPECT_GE(nesting, 1);
    EXPECT_LE(nesting, MaxTableLevels);
    // "Корзина" is the last part of g2, so finding it shows that limiting the depth kept the whole
    // parts table. The text is streamed out on failure.
    EXPECT_TRUE(text.contains("Корзина")) << text.toStdString();
    EXPECT_TRUE(c.rec->shown().isEmpty());
}

TEST(PrintGroup, LongGroupRepeatsItsCaptionRowAndNameOnEveryPage) {
    CatalogueFixture c;
    QString details;
    // 150 parts make a table that runs past two pages.
    for (int i = 1; i <= 150; ++i)
        details += QString("<d npos=\"%1\" ndet=\"3722-%1\" count=\"1\">Предохранитель %1</d>").arg(i);
    // result.xml is replaced by a single group g1 that holds those 150 details.
    c.folder.writeText("data/result.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>"
                                          "<g1 name=\"Блок предохранителей\" ind=\"3722\"><details>" +
                                              details + "</details></g1></root>\n");
    // action=num_page asks for numbered pages, which the later check ties to a header band.
    c.folder.writeText("struct_print.txt",
                       "[print]\ntype=form\naction=num_page\n[ScrollBox]\ntype=scroll_box\nalign=client\n");
    c.folder.writeText("data/hablon_print.htm", "<h1>%name%</h1>%table%");
    TfrmMain w;
    w.ShowGroup(w.GroupByKey("g1"), true);
    int pages = 0;
    std::vector<TPageSlice> slices;
    int band = 0;
    WhenPreviewShown when([&](TfrmPreviewForm* p) {
        pages = p->PageCount();
        slices = p->Recorder().Slices();
        band = p->Recorder().HeaderBand();
    });
    w.PrintGroup();
    ASSERT_GT(pages, 2);
    EXPECT_GT(band, 0) << "numbered pages keep a band for the number";
    // The first slice has no repeated header region, because its bottom is not below its top.
    // Every later slice has a region of positive height.
    EXPECT_FALSE(slices[0].headerBottom > slices[0].headerTop);
    for (size_t i = 1; i < slices.size(); ++i)
        EXPECT_GT(slices[i].headerBottom, slices[i].headerTop) << i;
    EXPECT_TRUE(c.rec->shown().isEmpty()) << c.rec->shown().join("|").toStdString();
}

// No group has been shown, so PrintGroup has no page to print and shows nothing, even though a
// template exists.
TEST(PrintGroup, NothingWithoutAGroupPage) {
    CatalogueFixture c;
    c.folder.writeText("data/hablon_print.htm", "%name%");
    TfrmMain w;
    w.PrintGroup();
    EXPECT_TRUE(c.rec->shown().isEmpty());
}

} // namespace
