/*
 * Drives the print preview window through its command verbs and checks what it shows and prints. A
 * described toolbar is written as struct_print.txt before each form is made: one speed button per
 * verb, a zoom list, three template labels and a scroll box. The Preview fixture then lays a
 * QTextDocument out into pages and shows the window. Verbs go through HandleCommand as RHelpAction
 * values, while the recording platform answers the save, print and page dialogs. Zoom and
 * print-scale arithmetic, paging, print ranges, orientation, page numbers, the HTML view's print
 * entry points and FormatTemplate are each checked.
 */
#include "runtime/PreviewForm.h"

#include "SkinControl/skComboBox.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skScrollBox.h"
#include "SkinControl/skSpeedButton.h"
#include "SkinControl/skStatusWindow.h"
#include "platform/Printer.h"
#include "runtime/skGlobal.h"
#include "runtime/skUseStract.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each button sits in the tools panel and carries its verb as its action. The tests look buttons
// up by verb through Button(), not by the b_ section name.
QString button(const QString& name, const QString& verb) {
    return "[" + name + "]\ntype=sp_button\nmaster=tools\nwidth=40\nheight=24\naction=" + verb + "\n";
}

// A preview description with every button, the zoom list, the three labels
// and the scroll box.
QString printDescription() {
    // The form section is named print. The tools panel, 60 pixels high, is aligned to the top and
    // holds every control except the scroll box.
    QString text = "[print]\ntype=form\nwidth=900\nheight=700\n[tools]\ntype=panel\nalign=top\nheight=60\n";
    const QStringList verbs = {"first_page", "prev_page",      "next_page", "last_page",  "goto_page",
                               "fit_page",   "fit_width_page", "num_page",  "print_zoom", "one_page",
                               "two_page",   "zoom_page",      "move_page", "orient_page"};
    for (const QString& v : verbs)
        text += button("b_" + v, v);
    // The zoom list's action is zoom. The tests below pick an index and then run "zoom" to apply
    // it.
    text += "[cb_zoom]\ntype=combo_box\nmaster=tools\nwidth=120\nheight=24\naction=zoom\n";
    // The captions are printf-style templates that the form fills in. For example, "Страница %d из
    // %d" on page 1 of 12 becomes "Страница 1 из 12".
    text += "[label_number]\ntype=label\nmaster=tools\ncaption=Страница %d из %d\n";
    text += "[label_zoom]\ntype=label\nmaster=tools\ncaption=Масштаб %.0f\n";
    text += "[label_zoom_print]\ntype=label\nmaster=tools\ncaption=Печать %.0f\n";
    text += "[ScrollBox]\ntype=scroll_box\nalign=client\n";
    return text;
}

// A document of about the given number of pages.
QString pagesOfText(int paragraphs) {
    QString html;
    for (int i = 0; i < paragraphs; ++i)
        html += "<p>Строка " + QString::number(i) + "</p>";
    return html;
}

// A wheel turn over a widget, as the mouse would send it.
void wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    // angleDelta is (0, delta), where 120 is one wheel notch. The event is aimed at the centre of
    // the target in both local and global coordinates.
    QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

// The construction order matters. The description file must exist before TfrmPreviewForm reads it,
// and the printer is reset to portrait so paper sizes start the same whatever a previous test
// left. processEvents lets the shown window lay out before checks run.
struct Preview {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    QTextDocument doc;
    std::unique_ptr<TfrmPreviewForm> form;
    // Passed by reference to the form, which sets it when the first layout is cancelled.
    bool cancelled = false;

    explicit Preview(const QString& html, const QString& description = printDescription()) {
        folder.writeText("struct_print.txt", description);
        ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
        doc.setHtml(html);
        form = std::make_unique<TfrmPreviewForm>(nullptr, &doc, cancelled);
        form->resize(900, 700);
        form->show();
        QApplication::processEvents();
    }
    void run(const QString& action) {
        RHelpAction a;
        a.Action = action;
        form->HandleCommand(a);
    }
    // These helpers dereference Button() without a check, so they work only with the full
    // description.
    bool down(const QString& verb) const { return form->Button(verb)->Down(); }
    bool enabled(const QString& verb) const { return form->Button(verb)->isEnabled(); }
    QString label(const QString& name) const { return form->Runtime()->Find<TSkLabel>(name)->Caption(); }
};

TEST(PreviewForm, FillsTheZoomListAndStartsOnTheFirstPage) {
    Preview p(pagesOfText(200));
    // Twelve entries, in the order of ZoomItems.
    ASSERT_TRUE(p.form->ZoomList());
    QStringList items;
    for (int i = 0; i < p.form->ZoomList()->count(); ++i)
        items << p.form->ZoomList()->itemText(i);
    EXPECT_EQ(items, TfrmPreviewForm::ZoomItems);
    EXPECT_EQ(TfrmPreviewForm::ZoomItems.size(), 12);
    EXPECT_GT(p.form->PageCount(), 2);
    EXPECT_EQ(p.form->CurrentPage(), 0);
    EXPECT_EQ(p.label("label_number"), QString("Страница 1 из %1").arg(p.form->PageCount()));
    EXPECT_EQ(p.label("label_zoom_print"), "Печать 100%");
    EXPECT_TRUE(p.down("one_page"));
    EXPECT_TRUE(p.down("zoom_page"));
    EXPECT_FALSE(p.enabled("prev_page"));
    EXPECT_FALSE(p.enabled("first_page"));
    EXPECT_TRUE(p.enabled("next_page"));
    EXPECT_TRUE(p.enabled("goto_page"));
}

TEST(PreviewForm, ZoomFactorsOfTheList) {
    // Indices 0 to 2 are the fit and manual entries and map to 1.0, while index 6 is 100 %. Any
    // index outside 0..11 also yields 1.0.
    const double expected[] = {1.0, 1.0, 1.0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
    for (int i = 0; i < 12; ++i)
        EXPECT_DOUBLE_EQ(TfrmPreviewForm::ZoomOfIndex(i), expected[i]) << i;
    EXPECT_DOUBLE_EQ(TfrmPreviewForm::ZoomOfIndex(12), 1.0);
    EXPECT_DOUBLE_EQ(TfrmPreviewForm::ZoomOfIndex(-1), 1.0);
}

TEST(PreviewForm, ApplyZoomSizesAndCentresThePages) {
    Preview p(pagesOfText(200));
    const QSize view = p.form->ViewSize();
    const double dpi = p.form->Recorder().Dpi();
    const QSize paper = p.form->Recorder().PaperSize();
    // Pw and Ph are the paper's size in inches: the recorder's pixels divided by its dpi.
    const double Pw = paper.width() / dpi, Ph = paper.height() / dpi;
    const double screen = QPicture().logicalDpiY();

    // Whole page: the smaller of the two fits.
    p.form->ZoomList()->setCurrentIndex(0);
    p.run("zoom");
    // The whole-page zoom leaves a 20-pixel margin and takes the smaller of the height and width
    // fits. For example, with a 780×580 view at 96 dpi and 8.27×11.69-inch paper, the height gives
    // 560/96/11.69 ≈ 0.499 and the width 760/96/8.27 ≈ 0.957, so z0 ≈ 0.499.
    const double z0 = std::min((view.height() - 20) / screen / Ph, (view.width() - 20) / screen / Pw);
    EXPECT_NEAR(p.form->Zoom(), z0, 1e-9);
    QWidget* panel = p.form->PagePanel(0);
    // Panel pixels are screen dpi × zoom × paper inches, rounded to the nearest integer.
    EXPECT_EQ(panel->height(), int(std::lround(screen * z0 * paper.height() / dpi)));
    EXPECT_EQ(panel->width(), int(std::lround(screen * z0 * paper.width() / dpi)));
    EXPECT_TRUE(p.down("fit_page"));
    EXPECT_FALSE(p.down("fit_width_page"));
    // Centred in a container as large as the view (less one pixel).
    QWidget* c = p.form->Container();
    // The container is at least the panel plus the 20-pixel margin, or one pixel narrower than the
    // view, whichever is larger.
    EXPECT_EQ(c->width(), std::max(panel->width() + 20, p.form->ViewSize().width() - 1));
    EXPECT_EQ(panel->x(), c->width() / 2 - panel->width() / 2);
    EXPECT_EQ(panel->y(), c->height() / 2 - panel->height() / 2);

    // Page width.
    p.form->ZoomList()->setCurrentIndex(1);
    p.run("zoom");
    EXPECT_NEAR(p.form->Zoom(), (p.form->ViewSize().width() - 20) / screen / Pw, 1e-9);
    EXPECT_TRUE(p.down("fit_width_page"));

    // 200 %: larger than the view, so the page sits 10 pixels in.
    p.form->ZoomList()->setCurrentIndex(9);
    p.run("zoom");
    EXPECT_DOUBLE_EQ(p.form->Zoom(), 2.0);
    EXPECT_EQ(panel->height(), int(std::lround(screen * 2.0 * paper.height() / dpi)));
    // At 200 % the panel is larger than the view. The container grows to panel + 20, and centring
    // leaves the panel at (10, 10).
    EXPECT_EQ(panel->pos(), QPoint(10, 10));
    EXPECT_FALSE(p.down("fit_page"));
    EXPECT_FALSE(p.down("fit_width_page"));
    EXPECT_EQ(p.label("label_zoom"), "Масштаб 200%");
}

TEST(PreviewForm, OneAndTwoPagesAndFittingGoesBackToOne) {
    Preview p(pagesOfText(200));
    // Two-page mode switches the list to index 2. The second panel sits 20 pixels right of the
    // first and has the same size.
    p.run("two_page");
    EXPECT_TRUE(p.form->TwoPages());
    EXPECT_TRUE(p.down("two_page"));
    EXPECT_FALSE(p.down("one_page"));
    EXPECT_EQ(p.form->ZoomList()->currentIndex(), 2);
    EXPECT_TRUE(p.form->PagePanel(1)->isVisible());
    EXPECT_EQ(p.form->PagePanel(1)->x(), p.form->PagePanel(0)->x() + p.form->PagePanel(0)->width() + 20);
    EXPECT_EQ(p.form->PagePanel(1)->size(), p.form->PagePanel(0)->size());

    // Fitting the page returns to one page, hides the second panel and selects index 0. Choosing
    // the page-width entry from the list also leaves two-page mode.
    p.run("fit_page");
    EXPECT_FALSE(p.form->TwoPages());
    EXPECT_TRUE(p.down("one_page"));
    EXPECT_FALSE(p.down("two_page"));
    EXPECT_FALSE(p.form->PagePanel(1)->isVisible());
    EXPECT_EQ(p.form->ZoomList()->currentIndex(), 0);

    p.run("two_page");
    p.form->ZoomList()->setCurrentIndex(1);
    p.run("zoom");
    EXPECT_FALSE(p.form->TwoPages());
    EXPECT_TRUE(p.down("fit_width_page"));
}

TEST(PreviewForm, ZoomClicksStopAtTheLimits) {
    Preview p(pagesOfText(10));
    // Left clicks grow by 1.25 up to the first value at or above 20.
    double expected = p.form->Zoom();
    // Each left click multiplies the zoom by 1.25 while it is below 20. The zoom therefore stops
    // at the first step of at least 20, which is below 25 because the step before it was under 20.
    for (int i = 0; i < 40; ++i) {
        p.form->PageMouseDown(Qt::LeftButton, 5, 5);
        if (expected < 20) expected *= 1.25;
        EXPECT_NEAR(p.form->Zoom(), expected, 1e-9);
    }
    EXPECT_GE(p.form->Zoom(), 20);
    EXPECT_LT(p.form->Zoom(), 25);
    EXPECT_EQ(p.form->ZoomList()->currentIndex(), 2);
    // Right clicks shrink down to the first value at or below 0.1.
    for (int i = 0; i < 80; ++i) {
        p.form->PageMouseDown(Qt::RightButton, 5, 5);
        // Each right click divides by 1.25 while the zoom is above 0.1. It stops at the first step
        // of at most 0.1, which stays above 0.1 / 1.25 = 0.08.
        if (expected > 0.1) expected /= 1.25;
        EXPECT_NEAR(p.form->Zoom(), expected, 1e-9);
    }
    EXPECT_LE(p.form->Zoom(), 0.1);
    EXPECT_GT(p.form->Zoom(), 0.08 - 1e-12);
}

TEST(PreviewForm, ControlKeysAndControlWheelZoomLikeTheLoupe) {
    struct Row {
        const char* name;
        std::function<void(QWidget* target)> send;
        double factor; // of the zoom before
    } rows[] = {
        {"Ctrl++", [](QWidget* t) { QTest::keyClick(t, Qt::Key_Plus, Qt::ControlModifier); }, 1.25},
        {"Ctrl+Shift+= (plus on the main keys)",
         [](QWidget* t) { QTest::keyClick(t, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier); }, 1.25},
        {"Ctrl+= ", [](QWidget* t) { QTest::keyClick(t, Qt::Key_Equal, Qt::ControlModifier); }, 1.25},
        {"Ctrl+- on the keypad",
         [](QWidget* t) { QTest::keyClick(t, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier); },
         1 / 1.25},
        {"Ctrl+wheel up one notch", [](QWidget* t) { wheel(t, 120, Qt::ControlModifier); }, 1.25},
        {"Ctrl+wheel down two notches", [](QWidget* t) { wheel(t, -240, Qt::ControlModifier); }, 1 / 1.5625},
        {"a third of a notch does nothing yet", [](QWidget* t) { wheel(t, 40, Qt::ControlModifier); }, 1.0},
        {"the wheel alone scrolls, never zooms", [](QWidget* t) { wheel(t, 120, Qt::NoModifier); }, 1.0},
        {"plus alone does nothing", [](QWidget* t) { QTest::keyClick(t, Qt::Key_Plus); }, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Preview p(pagesOfText(100));
        const int heightBefore = p.form->PagePanel(0)->height();
        QWidget* targets[] = {p.form->PageBox(0), p.form->ScrollBox()->viewport()};
        // Each input goes to both the page box and the scroll viewport, and each zooms by the
        // row's factor. The panel height therefore scales by the factor squared, within 2 pixels.
        // The 40-unit rows add up to 80, still short of a 120-unit notch.
        for (QWidget* target : targets) {
            const double was = p.form->Zoom();
            row.send(target);
            EXPECT_NEAR(p.form->Zoom(), was * row.factor, 1e-9);
        }
        if (row.factor != 1.0) {
            EXPECT_EQ(p.form->ZoomList()->currentIndex(), 2); // "Вручную"
            EXPECT_NEAR(p.form->PagePanel(0)->height(), heightBefore * row.factor * row.factor, 2);
        }
    }
    // Ctrl+0 shows the actual size; the steps stop where the loupe's clicks stop.
    Preview p(pagesOfText(10));
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(p.form->PageBox(0), Qt::Key_Plus, Qt::ControlModifier);
    // Ctrl++ reaches the same upper stop as left clicks. Ctrl+0 then sets exactly 1.0 and list
    // index 6.
    EXPECT_GE(p.form->Zoom(), 20);
    EXPECT_LT(p.form->Zoom(), 25);
    QTest::keyClick(p.form->PageBox(0), Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(p.form->Zoom(), 1.0);
    EXPECT_EQ(p.form->ZoomList()->currentIndex(), 6);
}

TEST(PreviewForm, PrintScaleModeStaysWithinItsLimits) {
    Preview p(pagesOfText(200));
    const int pagesAtFull = p.form->PageCount();
    p.run("print_zoom");
    EXPECT_TRUE(p.form->PrintScaleMode());
    EXPECT_TRUE(p.down("print_zoom"));
    EXPECT_TRUE(p.down("zoom_page"));
    // Right clicks: s grows while 100 / s is above 50.
    for (int i = 0; i < 10; ++i)
        p.form->PageMouseDown(Qt::RightButton, 5, 5);
    // Right clicks multiply s by 1.25 while 100/s is above 50: 100, 80, 64, 51.2, then 40.96,
    // after which they stop. 40.96 shows as 41 %, and the smaller print gives fewer pages.
    EXPECT_NEAR(100 / p.form->Recorder().PrintScale(), 100 / std::pow(1.25, 4), 1e-9); // about 41 %
    EXPECT_LT(p.form->PageCount(), pagesAtFull);
    EXPECT_EQ(p.label("label_zoom_print"), "Печать 41%");
    // Left clicks: s shrinks while 100 / s is below 150.
    for (int i = 0; i < 20; ++i)
        p.form->PageMouseDown(Qt::LeftButton, 5, 5);
    // Left clicks divide s while 100/s is below 150, going from 40.96 through 51.2, 64, 80, 100
    // and 125 to 156.25. At that point they stop, and the larger print gives more pages.
    EXPECT_NEAR(100 / p.form->Recorder().PrintScale(), 100 * std::pow(1.25, 2), 1e-9); // about 156 %
    EXPECT_GT(p.form->PageCount(), pagesAtFull);
    // The zoom of the page view did not change meanwhile.
    p.run("print_zoom");
    EXPECT_FALSE(p.form->PrintScaleMode());
}

TEST(PreviewForm, PagingButtonsAndGoTo) {
    Preview p(pagesOfText(200));
    const int count = p.form->PageCount();
    p.run("last_page");
    EXPECT_EQ(p.form->CurrentPage(), count - 1);
    EXPECT_FALSE(p.enabled("next_page"));
    EXPECT_FALSE(p.enabled("last_page"));
    EXPECT_TRUE(p.enabled("prev_page"));
    p.run("next_page");
    EXPECT_EQ(p.form->CurrentPage(), count - 1);
    p.run("prev_page");
    EXPECT_EQ(p.form->CurrentPage(), count - 2);
    p.run("first_page");
    EXPECT_EQ(p.form->CurrentPage(), 0);
    // A page past the end is clamped to the last page. "next_page" on the last page also leaves it
    // there.
    p.form->ShowPage(count + 5);
    EXPECT_EQ(p.form->CurrentPage(), count - 1);

    p.rec->pageAnswer = 2;
    p.run("goto_page");
    EXPECT_EQ(p.form->CurrentPage(), 1);
    // The preview is on the last page when the dialog opens, so both numbers in the recorded text
    // equal the page count. The answer is one-based, so 2 shows index 1.
    EXPECT_EQ(p.rec->texts("page"), QStringList{QString("Перейти на страницу|%1|%2").arg(count).arg(count)});
    EXPECT_EQ(p.label("label_number"), QString("Страница 2 из %1").arg(count));
    // An answer of 0 counts as cancelled and keeps the current page.
    p.rec->pageAnswer = 0; // cancelled
    p.run("goto_page");
    EXPECT_EQ(p.form->CurrentPage(), 1);
}

TEST(PreviewForm, OnePageDocumentDisablesPaging) {
    Preview p("<p>Одна страница</p>");
    ASSERT_EQ(p.form->PageCount(), 1);
    for (const char* verb : {"goto_page", "first_page", "prev_page", "next_page", "last_page"})
        EXPECT_FALSE(p.enabled(verb)) << verb;
}

TEST(PreviewForm, EvenAndOddPagesPrintedSeparately) {
    // Three pages: odd prints 1 and 3, even prints 2.
    QString html = "<p>Страница 1</p>";
    for (int i = 1; i < 3; ++i)
        html += QString("<p style=\"page-break-before: always\">Страница %1</p>").arg(i + 1);
    Preview p(html);
    ASSERT_EQ(p.form->PageCount(), 3);
    const QString pdf = p.folder.path() + "odd.pdf";
    p.rec->saveAnswer = pdf;
    QPrinter& printer = p.form->Recorder().Printer();
    const bool toFile = PrintsToFile(printer);
    if (!toFile) GTEST_SKIP() << "a system printer is installed";
    // With no output file name set, the file name comes from the save dialog answer.
    printer.setOutputFileName(QString());
    p.run("print_no_event");
    EXPECT_EQ(p.form->Recorder().LastPrinted(), (QList<int>{1, 3}));
    EXPECT_TRUE(QFile::exists(pdf));
    p.rec->saveAnswer = p.folder.path() + "even.pdf";
    p.run("print_event");
    EXPECT_EQ(p.form->Recorder().LastPrinted(), (QList<int>{2}));
    EXPECT_TRUE(QFile::exists(p.folder.path() + "even.pdf"));
    // A cancelled file name prints nothing.
    QFile::remove(p.folder.path() + "even.pdf");
    p.rec->saveAnswer.clear();
    p.run("print_event");
    EXPECT_FALSE(QFile::exists(p.folder.path() + "even.pdf"));
}

TEST(PreviewForm, PrintWithDialogPrintsTheChosenRange) {
    Preview p(pagesOfText(200));
    const int count = p.form->PageCount();
    p.rec->printFile = p.folder.path() + "all.pdf";
    // The recorded print dialog text offers pages 1 to the count, out of 1–9999. Afterwards every
    // page is printed.
    p.run("print");
    EXPECT_EQ(p.rec->texts("print"), QStringList{QString("1-%1 of 1-9999").arg(count)});
    EXPECT_EQ(p.form->Recorder().LastPrinted().size(), count);
    p.rec->printChoice.pageRange = true;
    p.rec->printChoice.fromPage = 2;
    p.rec->printChoice.toPage = 3;
    p.rec->printFile = p.folder.path() + "range.pdf";
    p.run("print_select");
    EXPECT_EQ(p.form->Recorder().LastPrinted(), (QList<int>{2, 3}));
    // A refused dialog prints nothing, so LastPrinted keeps the previous range.
    p.rec->printAnswer = false;
    p.run("print");
    EXPECT_EQ(p.form->Recorder().LastPrinted(), (QList<int>{2, 3})); // nothing new
}

TEST(PreviewForm, OrientationAndPageNumbersLayOutAgain) {
    Preview p(pagesOfText(200));
    const QSize portrait = p.form->Recorder().PaperSize();
    p.run("last_page");
    p.run("orient_page");
    EXPECT_TRUE(p.down("orient_page"));
    // Landscape swaps the paper's width and height. The current page stays within the new page
    // count.
    EXPECT_EQ(p.form->Recorder().PaperSize(), portrait.transposed());
    EXPECT_EQ(p.form->CurrentPage(), std::min(p.form->CurrentPage(), p.form->PageCount() - 1));
    p.run("orient_page");
    EXPECT_FALSE(p.down("orient_page"));
    EXPECT_EQ(p.form->Recorder().PaperSize(), portrait);

    int calls = 0;
    p.run("num_page");
    EXPECT_TRUE(p.form->PageNumbers());
    EXPECT_TRUE(p.down("num_page"));
    EXPECT_TRUE(p.form->Recorder().HasPageHeader());
    // The header callback is replaced with a counter. A fresh Layout then calls it once per page.
    p.form->Recorder().SetPageHeader([&calls](QPainter&, int, int) { ++calls; });
    p.form->Recorder().Layout();
    EXPECT_EQ(calls, p.form->PageCount());
    p.run("num_page");
    EXPECT_FALSE(p.form->PageNumbers());
    EXPECT_FALSE(p.form->Recorder().HasPageHeader());
}

TEST(PreviewForm, LandscapeGoesBackToPortraitWhenClosed) {
    {
        Preview p(pagesOfText(20));
        p.run("orient_page");
        EXPECT_EQ(ProgramPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    }
    // Leaving the block destroys the preview, and the program printer goes back to portrait.
    EXPECT_EQ(ProgramPrinter().pageLayout().orientation(), QPageLayout::Portrait);
}

TEST(PreviewForm, ModesAndUnknownVerbs) {
    Preview p(pagesOfText(20));
    p.run("move_page");
    EXPECT_TRUE(p.form->MoveMode());
    EXPECT_TRUE(p.down("move_page"));
    EXPECT_FALSE(p.down("zoom_page"));
    // Move mode replaces the page box cursor with a bitmap cursor. Zoom mode and move mode exclude
    // each other.
    EXPECT_EQ(p.form->PageBox(0)->cursor().shape(), Qt::BitmapCursor);
    p.run("zoom_page");
    EXPECT_FALSE(p.form->MoveMode());
    EXPECT_TRUE(p.down("zoom_page"));
    p.run("no_such_verb*1*2");
    // An unknown verb is shown verbatim, its '*' arguments included.
    EXPECT_EQ(p.rec->shown(), QStringList{"no_such_verb*1*2"});
}

TEST(PreviewForm, WorksWithoutItsDescribedObjects) {
    // The description holds only the form section, with no list and no buttons. Paging and
    // ApplyZoom must still work without them.
    Preview p(pagesOfText(200), "[print]\ntype=form\n");
    EXPECT_FALSE(p.form->ZoomList());
    EXPECT_FALSE(p.form->Button("next_page"));
    p.run("next_page");
    EXPECT_EQ(p.form->CurrentPage(), 1);
    p.run("two_page");
    p.form->ApplyZoom();
    EXPECT_GT(p.form->PagePanel(0)->width(), 0);
}

TEST(PreviewForm, CancelledFirstLayoutIsReported) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    folder.writeText("struct_print.txt", printDescription());
    QTextDocument doc;
    doc.setHtml(pagesOfText(300));
    // The status window's cancel button, pressed as soon as it shows.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TStatusWindow*>(w)) s->Cancel();
    });
    bool cancelled = false;
    TfrmPreviewForm form(nullptr, &doc, cancelled);
    EXPECT_TRUE(cancelled);
}

TEST(PreviewHtml, NoPrinterShowsTheMessageAndNoWindow) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    // With no printer name the preview reports the missing printer and opens no window.
    rec->printerName.clear();
    TSkHtml view(nullptr);
    view.setHtml("<p>x</p>");
    PreviewHtml(nullptr, &view);
    EXPECT_EQ(rec->shown(), QStringList{"Принтер не найден."});
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TfrmPreviewForm*>(w));
}

TEST(PrintHtml, DialogOffersThePagesOfTheView) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    TSkHtml view(nullptr);
    view.setHtml(pagesOfText(200));
    rec->printFile = folder.path() + "view.pdf";
    // The print dialog opens once, offering a page range that starts at 1, and the chosen file is
    // written.
    PrintHtml(&view);
    ASSERT_EQ(rec->texts("print").size(), 1);
    EXPECT_TRUE(rec->texts("print").first().startsWith("1-"));
    EXPECT_TRUE(QFile::exists(folder.path() + "view.pdf"));
}

TEST(FormatTemplate, FillsIntegersAndNumbers) {
    // %d takes integers and %f numbers; plain %f gives two decimals. A template with no
    // placeholders is returned unchanged, and a placeholder with no value left is filled with 0.
    EXPECT_EQ(FormatTemplate("Страница %d из %d", {3, 12}), "Страница 3 из 12");
    EXPECT_EQ(FormatTemplate("%.0f", {41.0}), "41");
    EXPECT_EQ(FormatTemplate("%.1f%%", {99.44}), "99.4%");
    EXPECT_EQ(FormatTemplate("%f", {1.5}), "1.50");
    EXPECT_EQ(FormatTemplate("без чисел", {1}), "без чисел");
    EXPECT_EQ(FormatTemplate("%d %d", {7}), "7 0");
    // An absurd precision is capped instead of building a string of a
    // thousand million zeros.
    EXPECT_EQ(FormatTemplate("%.999999999f", {0.5}).size(), 66);
}

} // namespace
