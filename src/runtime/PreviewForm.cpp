/*
 * Implements a print-preview window described by struct_print.txt. The recorder lays the
 * QTextDocument out into pages for the program printer. Each page is painted by a TPageBox inside
 * a white panel, and the panels sit in a dark container in the described scroll box. ApplyZoom
 * sizes and centres the panels from the zoom list's index, the shared zoom factor and the twoPages
 * flag. Described buttons send their commands to HandleCommand; these are queued until the
 * constructor sets ready. Mouse clicks zoom, drag or change the print scale, depending on moveMode
 * and printScaleMode. Ctrl with keys or the wheel zooms through eventFilter.
 */
#include "runtime/PreviewForm.h"

#include "SkinControl/skComboBox.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skScrollBox.h"
#include "SkinControl/skSpeedButton.h"
#include "SkinControl/skStatusWindow.h"
#include "platform/Application.h"
#include "platform/Cursors.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "runtime/skDescribedWindow.h"
#include "runtime/skUseStract.h"
#include "utils/uUtils.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace {

const QString Description = QStringLiteral("struct_print.txt");
const QString StatusCaption = QStringLiteral("Статус");

// Button groups the window sets up; numbers no description uses.
constexpr int GroupPages = 9101, GroupFit = 9102, GroupMode = 9103;

// The verbs whose speed buttons the window drives.
const QStringList ButtonVerbs = {"first_page", "prev_page",      "next_page", "last_page",  "goto_page",
                                 "fit_page",   "fit_width_page", "num_page",  "print_zoom", "one_page",
                                 "two_page",   "zoom_page",      "move_page", "orient_page"};

// Used with the recorder's paper size in dots and its Dpi() to turn paper inches into screen
// pixels.
int screenDpi() {
    // The screen's logical pixels per inch, as the page sizes are computed in.
    return QPicture().logicalDpiY();
}

} // namespace

// Index 0 fits the whole page, 1 fits the width, 2 keeps the manual zoom factor, and 3 to 11 are
// the fixed percentages that ZoomOfIndex maps.
const QStringList TfrmPreviewForm::ZoomItems = {"Страница целиком",
                                                "По ширине страницы",
                                                "Вручную",
                                                "25%",
                                                "50%",
                                                "75%",
                                                "100%",
                                                "125%",
                                                "150%",
                                                "200%",
                                                "300%",
                                                "400%"};

// The fixed factors are at index - 3; for example, index 6 gives factors[3] = 1.0, the "100%"
// item. Indexes 0 to 2 and out-of-range ones give 1.0, and ApplyZoom handles 0 to 2 itself.
double TfrmPreviewForm::ZoomOfIndex(int index) {
    static const double factors[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
    if (index >= 3 && index <= 11) return factors[index - 3];
    return 1.0;
}

namespace {
constexpr int MaxTemplateDecimals = 64;
} // namespace

// Fills a printf-like template with the numbers in order. "%%" gives "%". d, u, s and x are
// rounded and printed as whole numbers, g uses 15 significant digits, and the other kinds print
// fixed-point with the given precision or 2 decimals. For example, "%d of %d" with {3, 10} gives
// "3 of 10". A conversion with no number left gets 0.
QString FormatTemplate(const QString& templ, const QList<double>& args) {
    // Group 1 is everything after "%", group 2 the precision digits and group 3 the kind letter.
    // Flags and width are matched but not used.
    static const QRegularExpression conversion(QStringLiteral("%(%|[-+ 0#]*\\d*(?:\\.(\\d+))?([dsfgnuex]))"));
    QString out;
    int last = 0, next = 0;
    auto it = conversion.globalMatch(templ);
    while (it.hasNext()) {
        const auto m = it.next();
        out += templ.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        if (m.captured(1) == "%") {
            out += '%';
            continue;
        }
        const double v = next < args.size() ? args[next] : 0.0;
        ++next;
        const QChar kind = m.captured(3).at(0);
        if (kind == 'd' || kind == 'u' || kind == 's' || kind == 'x') {
            out += QString::number(qint64(std::llround(v)));
        } else if (kind == 'g') {
            out += QString::number(v, 'g', 15);
        } else {
            // A double has no more than 17 significant digits; a precision such
            // as %.999999999f would only build a huge string of zeros.
            const int decimals =
                m.captured(2).isEmpty() ? 2 : qMin(m.captured(2).toInt(), MaxTemplateDecimals);
            out += QString::number(v, 'f', decimals);
        }
    }
    out += templ.mid(last);
    return out;
}

void TPageBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (OnPaint) OnPaint(p);
}

void TPageBox::mousePressEvent(QMouseEvent* e) {
    if (OnMouseDown) OnMouseDown(e->button(), int(e->position().x()), int(e->position().y()));
}

void TPageBox::mouseMoveEvent(QMouseEvent* e) {
    if (OnMouseMove) OnMouseMove(int(e->position().x()), int(e->position().y()));
}

void TPageBox::mouseReleaseEvent(QMouseEvent*) {
    if (OnMouseUp) OnMouseUp();
}

// The order matters. The described window must exist before its controls are looked up, the pages
// are laid out before labels and buttons are set, and cancelled reports a layout the user stopped.
TfrmPreviewForm::TfrmPreviewForm(QWidget* owner, QTextDocument* document, bool& cancelled)
    : TSkForm(owner), document(document), recorder(ProgramPrinter()) {
    setObjectName("frmPreview");
    SetCaption("Предварительный просмотр");
    RegisterCursors();
    recorder.SetSource(document);
    BuildDescribedWindow(runtime, this, Description, &TfrmPreviewForm::HandleCommand);

    // The page view, made in code inside the described scroll box.
    scrollBox = runtime->Find<TSkScrollBox>("ScrollBox");
    // The page view goes into the scroll box's content widget when there is one, else into the
    // described page, else into the client area.
    QWidget* host = scrollBox ? scrollBox->ChildParent() : (runtime->Page() ? runtime->Page() : ClientArea());
    container = new QFrame(host);
    container->setObjectName("preview_container");
    // This size only lasts until ApplyZoom, which sets the real one.
    container->setGeometry(0, 0, 553, 353);
    container->setAutoFillBackground(true);
    QPalette pal = container->palette();
    pal.setColor(QPalette::Window, palette().color(QPalette::Dark));
    container->setPalette(pal);
    auto makePanel = [this](int left, const char* name) {
        auto* panel = new QFrame(container);
        panel->setObjectName(name);
        panel->setGeometry(left, 32, 209, 265);
        panel->setAutoFillBackground(true);
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, Qt::white);
        panel->setPalette(p);
        return panel;
    };
    panel1 = makePanel(44, "page_panel1");
    panel2 = makePanel(260, "page_panel2");
    panel2->hide();
    box1 = new TPageBox(panel1);
    box2 = new TPageBox(panel2);
    // Both boxes take the first panel's rectangle, since the two panels always have the same size.
    for (TPageBox* box : {box1, box2})
        box->setGeometry(panel1->rect());
    box1->OnPaint = [this](QPainter& p) { paintPage(p, 0); };
    box2->OnPaint = [this](QPainter& p) { paintPage(p, 1); };
    // Only the first page takes mouse input; the zoom and scroll maths below are all measured on
    // panel1.
    box1->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { PageMouseDown(b, x, y); };
    box1->OnMouseMove = [this](int x, int y) { PageMouseMove(x, y); };
    box1->OnMouseUp = [this] { PageMouseUp(); };
    container->show();
    panel1->show();

    cancelled = !relayout();

    labelNumber = runtime->Find<TSkLabel>("label_number");
    labelZoom = runtime->Find<TSkLabel>("label_zoom");
    labelZoomPrint = runtime->Find<TSkLabel>("label_zoom_print");
    // The captions as designed are kept as templates, and FormatTemplate fills them in each time
    // the label changes.
    if (labelNumber) numberTemplate = labelNumber->Caption();
    if (labelZoom) zoomTemplate = labelZoom->Caption();
    if (labelZoomPrint) zoomPrintTemplate = labelZoomPrint->Caption();

    auto group = [this](const QString& verb, int index) {
        if (TSkSpeedButton* b = Button(verb)) b->SetGroupIndex(index);
    };
    group("one_page", GroupPages);
    group("two_page", GroupPages);
    group("fit_page", GroupFit);
    group("fit_width_page", GroupFit);
    group("zoom_page", GroupMode);
    group("move_page", GroupMode);
    // Lets both fitting buttons be up at once, which is the state for a manual zoom.
    for (const char* verb : {"fit_page", "fit_width_page"})
        if (TSkSpeedButton* b = Button(verb)) b->AllowAllUp = true;
    setDown("one_page", true);
    setDown("zoom_page", true);
    setPageCursor(crZoom);

    zoomList = runtime->FindComboByAction("zoom");
    if (zoomList) {
        zoomList->clear();
        zoomList->addItems(ZoomItems);
        zoomList->setEditable(false);
        zoomList->setCurrentIndex(0);
    }
    // Commands that arrived while the window was being built were queued in pending; they are
    // replayed only if the layout was not cancelled. std::exchange leaves pending empty.
    ready = true;
    if (!cancelled) {
        for (const RHelpAction& a : std::exchange(pending, {}))
            HandleCommand(a);
    }
}

TfrmPreviewForm::~TfrmPreviewForm() {
    // The printer goes back to portrait for whoever prints next.
    if (recorder.Orientation() == QPageLayout::Landscape) recorder.SetOrientation(QPageLayout::Portrait);
    // The described window is released here, before any other member is destroyed.
    runtime.reset();
}

// Null when there is no described window or no button for the verb, and every caller checks for
// that.
TSkSpeedButton* TfrmPreviewForm::Button(const QString& verb) const {
    return runtime ? runtime->FindSpeedButtonByAction(verb, QString()) : nullptr;
}

void TfrmPreviewForm::setDown(const QString& verb, bool down) {
    if (TSkSpeedButton* b = Button(verb)) {
        b->SetDown(down);
        b->UpdateHint();
    }
}

bool TfrmPreviewForm::isDown(const QString& verb) const {
    TSkSpeedButton* b = Button(verb);
    return b && b->Down();
}

void TfrmPreviewForm::setPageCursor(int cursor) {
    box1->setCursor(CursorFromNumber(cursor));
    box2->setCursor(CursorFromNumber(cursor));
}

void TfrmPreviewForm::setZoomIndex(int index) {
    if (zoomList) zoomList->setCurrentIndex(index);
}

int TfrmPreviewForm::zoomIndex() const {
    return zoomList ? zoomList->currentIndex() : 0;
}

void TfrmPreviewForm::setLabel(TSkLabel* label, const QString& text) {
    if (label) label->SetCaption(text);
}

// Lays the pages out again under a busy cursor and a progress window. The progress window belongs
// to the form once it is visible, and to its parent while the form is still being built. Pages are
// shown counted from 1. The result is Layout's, which callers take as false when the user
// cancelled.
bool TfrmPreviewForm::relayout() {
    BusyCursor(true);
    TStatusWindow status(isVisible() ? this : parentWidget(), StatusCaption, font());
    const bool done = recorder.Layout([&status](int page, int total) {
        return status.Step(QString("Подготовка страницы %1 из %2").arg(page + 1).arg(total), page, total);
    });
    BusyCursor(false);
    return done;
}

QSize TfrmPreviewForm::ViewSize() const {
    if (scrollBox) return scrollBox->viewport()->size();
    return container && container->parentWidget() ? container->parentWidget()->size() : size();
}

// Sizes and places both panels. W and H keep a 10-pixel margin on each side of the view. For an
// 8.5 × 11 in paper at 100 dots per inch, a 96-dpi screen and an 820 × 1000 view, fitting the
// whole page gives z = min(980/96/11, 800/96/8.5) ≈ 0.928. That makes the page 757 × 980, placed
// at left 31 (819/2 − 757/2) and top 10.
void TfrmPreviewForm::ApplyZoom() {
    if (!container) return;
    if (!twoPages && !isDown("one_page")) setDown("one_page", true);
    if (zoomList && zoomList->currentIndex() < 0) setZoomIndex(0);
    const int index = zoomIndex();
    const QSize view = ViewSize();
    const double W = view.width() - 20, H = view.height() - 20;
    const double p = screenDpi();
    const int dpi = recorder.Dpi();
    const QSize paper = recorder.PaperSize();
    const double Pw = double(paper.width()) / dpi, Ph = double(paper.height()) / dpi;
    double z;
    switch (index) {
    case 0:
        z = std::min(H / p / Ph, W / p / Pw);
        break;
    case 1:
        z = W / p / Pw;
        break;
    case 2:
        z = zoom;
        break;
    default:
        z = ZoomOfIndex(index);
    }
    // The fitting modes always show one page.
    if (index == 0 || index == 1) {
        twoPages = false;
        setDown("one_page", true);
        setDown("two_page", false);
    }
    // The fitting buttons follow the zoom list only in the one-page view.
    if (!twoPages) {
        setDown("fit_page", index == 0);
        setDown("fit_width_page", index == 1);
    }
    const int pageH = int(std::lround(p * z * paper.height() / dpi));
    const int pageW = int(std::lround(p * z * paper.width() / dpi));
    panel1->resize(pageW, pageH);
    panel2->resize(pageW, pageH);
    box1->setGeometry(0, 0, pageW, pageH);
    box2->setGeometry(0, 0, pageW, pageH);
    panel2->setVisible(twoPages);
    int used = pageW + 20;
    if (twoPages) used += pageW + 20;
    // The container is at least one pixel smaller than the view in each direction, so a page that
    // fits is centred without bringing up scroll bars.
    const int height = std::max(pageH + 20, view.height() - 1);
    const int width = std::max(used, view.width() - 1);
    container->resize(width, height);
    // The page is centred where there is room; otherwise it keeps a 10-pixel margin and the scroll
    // box scrolls.
    const int top = pageH + 20 < height ? height / 2 - pageH / 2 : 10;
    const int left = used < width ? width / 2 - (used - 20) / 2 : 10;
    panel1->move(left, top);
    panel2->move(left + pageW + 20, top);
    if (scrollBox) scrollBox->UpdateContentSize();
    // The factor is kept, so the manual index and the mouse and key zoom steps start from whatever
    // was last shown, fitted zooms included.
    zoom = z;
    if (labelZoom) setLabel(labelZoom, FormatTemplate(zoomTemplate, {z * 100}) + "%");
    box1->update();
    box2->update();
}

// The second box shows the page after the current one, and only in the two-page view. A page past
// the end, such as after the last page in the two-page view, is left blank.
void TfrmPreviewForm::paintPage(QPainter& painter, int which) {
    const int page = current + which;
    if (which == 1 && !twoPages) return;
    if (page < 0 || page >= recorder.PageCount()) return;
    TPageBox* box = which == 0 ? box1 : box2;
    // Rendered in the screen's own pixels, so scaled screens show it sharp.
    const qreal ratio = box->devicePixelRatioF();
    QPixmap pixmap = recorder.RenderPage(page, box->size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    painter.drawPixmap(0, 0, pixmap);
}

void TfrmPreviewForm::ShowPage(int index) {
    const int count = recorder.PageCount();
    // With no pages, count - 1 is -1, and max keeps the range at 0..0. The label gets the page
    // counted from 1 and the page count.
    index = std::clamp(index, 0, std::max(0, count - 1));
    current = index;
    if (labelNumber)
        setLabel(labelNumber, FormatTemplate(numberTemplate, {double(index + 1), double(count)}));
    box1->update();
    box2->update();
}

void TfrmPreviewForm::UpdatePageButtons() {
    const int count = recorder.PageCount();
    auto enable = [this](const char* verb, bool on) {
        if (TSkSpeedButton* b = Button(verb)) b->setEnabled(on);
    };
    const bool next = current + 1 < count, prev = current > 0;
    enable("next_page", next);
    enable("prev_page", prev);
    enable("first_page", prev);
    enable("last_page", next);
    enable("goto_page", count > 1);
}

// A result of 0 or less counts as cancelled; the dialog works with pages counted from 1.
void TfrmPreviewForm::GoToPageDialog() {
    const int page = platform().askPageNumber("Перейти на страницу", current + 1, recorder.PageCount(), this);
    if (page <= 0) return;
    ShowPage(page - 1);
    UpdatePageButtons();
}

// The page numbers count from 1. The progress line names each page by its number, and
// PrinterJobDone is told 1 for a finished job and 0 otherwise.
void TfrmPreviewForm::printPages(const QList<int>& pages) {
    QPrinter& printer = recorder.Printer();
    if (!PrinterReady(printer, this)) return;
    TStatusWindow status(this, StatusCaption, font());
    const bool printed = recorder.Print(printer, pages, [&status, &pages](int done, int total) {
        return status.Step(
            QString("Печать страницы %1 (%2 из %3)").arg(pages.value(done)).arg(done + 1).arg(total), done,
            total);
    });
    PrinterJobDone(printer, printed ? 1 : 0, this);
}

void TfrmPreviewForm::PrintWithDialog() {
    PlatformServices::PrintRange range;
    range.maxPage = 9999;
    range.fromPage = 1;
    range.toPage = recorder.PageCount();
    if (!platform().askPrint(recorder.Printer(), range, this)) return;
    // With no page range chosen, the list runs from fromPage to the last page; the upper bound is
    // always cut to PageCount.
    const int from = range.fromPage, to = range.pageRange ? range.toPage : 9999;
    QList<int> pages;
    for (int n = from; n <= std::min(to, recorder.PageCount()); ++n)
        pages << n;
    printPages(pages);
}

void TfrmPreviewForm::PrintParity(bool even) {
    // One job holding the pages of the parity: a printer that writes a file
    // would otherwise overwrite each page with the next.
    QList<int> pages;
    // With five pages, even gives 2 and 4 and odd gives 1, 3 and 5. HandleCommand sends
    // "print_event" as even.
    for (int n = 1; n <= recorder.PageCount(); ++n)
        if ((n % 2 == 0) == even) pages << n;
    printPages(pages);
}

void TfrmPreviewForm::ToggleOrientation() {
    const auto before = recorder.Orientation();
    // The paper goes to portrait when the button is down or the paper is landscape now; otherwise
    // it goes to landscape.
    const auto after = isDown("orient_page") || before == QPageLayout::Landscape ? QPageLayout::Portrait
                                                                                 : QPageLayout::Landscape;
    recorder.SetOrientation(after);
    if (!relayout()) {
        // A cancelled layout keeps the pages as they were, so the paper does too.
        recorder.SetOrientation(before);
        setDown("orient_page", before == QPageLayout::Landscape);
        return;
    }
    const bool landscape = recorder.Orientation() == QPageLayout::Landscape;
    setDown("orient_page", landscape);
    // The button's tag property records the orientation: 1 for landscape, 0 for portrait.
    if (TSkSpeedButton* b = Button("orient_page")) b->setProperty("tag", landscape ? 1 : 0);
    ApplyZoom();
    // The page count may change with the orientation, so the current page is kept in range.
    ShowPage(std::min(current, recorder.PageCount() - 1));
    UpdatePageButtons();
}

void TfrmPreviewForm::DrawPageNumber(QPainter& painter, int pageNumber, int pageWidth) {
    // In the band the recorder keeps above the content: the number never
    // covers a line or a row, whatever the print scale.
    DrawPageNumberInBand(painter, pageNumber, pageWidth);
}

void TfrmPreviewForm::TogglePageNumbers() {
    pageNumbers = !pageNumbers;
    setDown("num_page", pageNumbers);
    // The header callback takes part in the layout, so the pages are laid out again. The result of
    // that layout is not checked.
    if (pageNumbers) {
        recorder.SetPageHeader([](QPainter& p, int page, int width) { DrawPageNumber(p, page, width); });
    } else {
        recorder.SetPageHeader({});
    }
    relayout();
    box1->update();
    box2->update();
}

// The label shows 100 / PrintScale; for example, a scale of 0.8 reads as 125%.
void TfrmPreviewForm::updatePrintZoomLabel() {
    if (labelZoomPrint)
        setLabel(labelZoomPrint, FormatTemplate(zoomPrintTemplate, {100 / recorder.PrintScale()}) + "%");
}

// In print-scale mode, a left click divides the scale by 1.25 while the label is below 150%, and a
// right click multiplies it while the label is above 50%. Starting from 1 (100%), left clicks give
// 125% and then 156.25%, where they stop. Right clicks give 80%, 64%, 51.2% and then 40.96%, where
// they stop.
void TfrmPreviewForm::PageMouseDown(Qt::MouseButton button, int x, int y) {
    if (printScaleMode) {
        double s = recorder.PrintScale();
        const double before = s;
        if (button == Qt::RightButton && 100 / s > 50)
            s *= 1.25;
        else if (button == Qt::LeftButton && 100 / s < 150)
            s /= 1.25;
        if (s != before) {
            recorder.SetPrintScale(s);
            relayout();
            box1->update();
            UpdatePageButtons();
            ShowPage(current);
        }
        updatePrintZoomLabel();
        return;
    }
    if (!moveMode) {
        // The click point is kept as a fraction of the page, so after zooming the same spot can be
        // scrolled to the middle.
        const double fx = box1->width() > 0 ? double(x) / box1->width() : 0;
        const double fy = box1->height() > 0 ? double(y) / box1->height() : 0;
        // Zoom grows or shrinks by 1.25 per click and stays between about 0.1 and 20. The list
        // switches to manual so ApplyZoom keeps the new factor.
        if (button == Qt::LeftButton && zoom < 20)
            zoom *= 1.25;
        else if (button == Qt::RightButton && zoom > 0.1)
            zoom /= 1.25;
        setZoomIndex(2);
        ApplyZoom();
        if (scrollBox) {
            scrollBox->horizontalScrollBar()->setValue(int(panel1->width() * fx) - scrollBox->width() / 2);
            scrollBox->verticalScrollBar()->setValue(int(panel1->height() * fy) - scrollBox->height() / 2);
        }
        return;
    }
    // In move mode a press only starts a drag from the grab point; PageMouseMove does the
    // scrolling.
    dragging = true;
    grabX = x;
    grabY = y;
}

// Zooms by steps while keeping the point at the centre of the view in place. Steps past the limits
// are dropped; for example, from 1 two steps give 1.5625.
void TfrmPreviewForm::ZoomStep(int steps) {
    if (!container || steps == 0) return;
    // The point in the middle of the view, as fractions of the first page.
    double fx = 0.5, fy = 0.5;
    if (scrollBox && panel1->width() > 0 && panel1->height() > 0) {
        const QSize view = ViewSize();
        fx = (scrollBox->horizontalScrollBar()->value() + view.width() / 2.0 - panel1->x()) / panel1->width();
        fy = (scrollBox->verticalScrollBar()->value() + view.height() / 2.0 - panel1->y()) / panel1->height();
    }
    for (; steps > 0 && zoom < 20; --steps)
        zoom *= 1.25;
    for (; steps < 0 && zoom > 0.1; ++steps)
        zoom /= 1.25;
    setZoomIndex(2);
    ApplyZoom();
    if (scrollBox) {
        const QSize view = ViewSize();
        scrollBox->horizontalScrollBar()->setValue(
            int(panel1->x() + panel1->width() * fx - view.width() / 2.0));
        scrollBox->verticalScrollBar()->setValue(
            int(panel1->y() + panel1->height() * fy - view.height() / 2.0));
    }
}

bool TfrmPreviewForm::eventFilter(QObject* watched, QEvent* e) {
    // Only windows that belong to this window are handled, and only once construction is done.
    const bool mine = ready && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this;
    if (mine && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->modifiers() & Qt::ControlModifier) {
            switch (ke->key()) {
            case Qt::Key_Plus:
            // Ctrl with "=" counts as Ctrl with "+", for keyboards where "+" needs Shift. The same
            // goes for "_" and "-".
            case Qt::Key_Equal:
                ZoomStep(1);
                return true;
            case Qt::Key_Minus:
            case Qt::Key_Underscore:
                ZoomStep(-1);
                return true;
            case Qt::Key_0:
                // Index 6 is the "100%" item.
                setZoomIndex(6);
                ApplyZoom();
                return true;
            default:
                break;
            }
        }
    } else if (mine && e->type() == QEvent::Wheel) {
        auto* we = static_cast<QWheelEvent*>(e);
        if (we->modifiers() & Qt::ControlModifier) {
            // One step per notch (120); touch pads send it in pieces.
            wheelRest += we->angleDelta().y();
            // Division truncates toward zero. Three pieces of 40 make one step, while -100 makes
            // no step and stays in wheelRest.
            const int steps = wheelRest / 120;
            wheelRest -= steps * 120;
            ZoomStep(steps);
            return true;
        }
    }
    return TSkForm::eventFilter(watched, e);
}

void TfrmPreviewForm::PageMouseMove(int x, int y) {
    if (!dragging || !scrollBox) return;
    // The page moves with the pointer, so the grab point stays under it.
    scrollBox->horizontalScrollBar()->setValue(scrollBox->horizontalScrollBar()->value() + grabX - x);
    scrollBox->verticalScrollBar()->setValue(scrollBox->verticalScrollBar()->value() + grabY - y);
}

void TfrmPreviewForm::PageMouseUp() {
    dragging = false;
}

void TfrmPreviewForm::HandleCommand(const RHelpAction& action) {
    // Commands that arrive during construction are queued and replayed at its end. Only the first
    // command's verb is used.
    if (!ready) {
        pending << action;
        return;
    }
    const TSkCommand commands(action.Action);
    if (commands.count() == 0) return;
    const QString verb = commands[0].verb;
    if (verb == "zoom") {
        // Twice: the first pass may show or hide the scroll box's bars, and
        // the fitting zooms are measured again on the client size that leaves.
        ApplyZoom();
        ApplyZoom();
    } else if (verb == "print" || verb == "print_select") {
        PrintWithDialog();
    } else if (verb == "print_event") {
        PrintParity(true);
    } else if (verb == "print_no_event") {
        PrintParity(false);
    } else if (verb == "orient_page") {
        ToggleOrientation();
    } else if (verb == "first_page" || verb == "prev_page" || verb == "next_page" || verb == "last_page") {
        // ShowPage clamps the target, so "prev_page" on the first page stays on page 0.
        const int target = verb == "first_page"  ? 0
                           : verb == "prev_page" ? current - 1
                           : verb == "next_page" ? current + 1
                                                 : recorder.PageCount() - 1;
        ShowPage(target);
        UpdatePageButtons();
    } else if (verb == "goto_page") {
        GoToPageDialog();
    } else if (verb == "zoom_page" || verb == "move_page") {
        moveMode = verb == "move_page";
        printScaleMode = false;
        setPageCursor(moveMode ? crHandOpened : crZoom);
        setDown("zoom_page", !moveMode);
        setDown("move_page", moveMode);
        setDown("print_zoom", false);
    } else if (verb == "print_zoom") {
        printScaleMode = !printScaleMode;
        moveMode = false;
        setDown("print_zoom", printScaleMode);
        setDown("zoom_page", true);
        setDown("move_page", false);
        setPageCursor(crZoom);
    } else if (verb == "one_page" || verb == "two_page") {
        setZoomIndex(2);
        twoPages = verb == "two_page";
        setDown("fit_page", false);
        setDown("fit_width_page", false);
        setDown("two_page", twoPages);
        setDown("one_page", !twoPages);
        ApplyZoom();
    } else if (verb == "fit_page" || verb == "fit_width_page") {
        const bool width = verb == "fit_width_page";
        setDown("fit_page", !width);
        setDown("fit_width_page", width);
        setDown("two_page", false);
        setZoomIndex(width ? 1 : 0);
        ApplyZoom();
        ApplyZoom(); // again on the client size the first pass left (as for "zoom")
    } else if (verb == "num_page") {
        TogglePageNumbers();
    } else {
        // A verb the window does not know is shown to the user as its action text.
        platform().messageBox(action.Action);
    }
}

void TfrmPreviewForm::resizeEvent(QResizeEvent* e) {
    TSkForm::resizeEvent(e);
    // The fitting zooms depend on the view size, so every resize fits again.
    ApplyZoom();
}

void TfrmPreviewForm::showEvent(QShowEvent* e) {
    TSkForm::showEvent(e);
    ApplyZoom();
    // Each showing starts at the first page and refreshes the labels and the buttons.
    ShowPage(0);
    UpdatePageButtons();
    updatePrintZoomLabel();
    for (const QString& verb : ButtonVerbs)
        if (TSkSpeedButton* b = Button(verb)) b->update();
}

void TfrmPreviewForm::closeEvent(QCloseEvent* e) {
    // The printer goes back to portrait for whoever prints next.
    if (recorder.Orientation() == QPageLayout::Landscape) recorder.SetOrientation(QPageLayout::Portrait);
    // The page-number header is removed from the recorder, while pageNumbers keeps its value.
    recorder.SetPageHeader({});
    TSkForm::closeEvent(e);
}
