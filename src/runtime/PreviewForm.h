#pragma once
// The print preview: a described window (struct_print.txt) that shows the
// printer pages of an HTML view one or two at a time, zooms and pans them,
// changes the print scale, the paper orientation and page numbering, and
// prints all pages, a range, the even or the odd ones.

#include "SkinControl/skComboBox.h"
#include "SkinControl/skForm.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skPageRecorder.h"
#include "SkinControl/skScrollBox.h"
#include "utils/skCommand.h"

#include <QPointer>
#include <functional>
#include <memory>

class QTextDocument;
class TSkSpeedButton;
class TSkStract;

// A page on screen: paints through a callback and reports the mouse.
class TPageBox : public QWidget {
    Q_OBJECT
public:
    explicit TPageBox(QWidget* parent) : QWidget(parent) {}
    std::function<void(QPainter&)> OnPaint;
    std::function<void(Qt::MouseButton, int x, int y)> OnMouseDown;
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void()> OnMouseUp;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class TfrmPreviewForm : public TSkForm {
    Q_OBJECT
public:
    // The zoom list's items, in order.
    static const QStringList ZoomItems;
    // The factor of a zoom list index from 3 on; 1.0 for any other index.
    static double ZoomOfIndex(int index);

    // Builds the window on the document (not owned; it outlives the window)
    // and lays it out; cancelled tells whether the user cancelled that layout.
    TfrmPreviewForm(QWidget* owner, QTextDocument* document, bool& cancelled);
    ~TfrmPreviewForm() override;

    void HandleCommand(const RHelpAction& action);

    void ApplyZoom();
    void ShowPage(int index);
    void UpdatePageButtons();
    void GoToPageDialog();
    void PrintWithDialog();
    // Prints the pages of one parity (even: 2, 4, ...; odd: 1, 3, ...).
    void PrintParity(bool even);
    void ToggleOrientation();
    void TogglePageNumbers();
    void PageMouseDown(Qt::MouseButton button, int x, int y);
    void PageMouseMove(int x, int y);
    void PageMouseUp();
    // Zooms by steps of 1.25 (negative: out) within the zoom clicks' limits,
    // keeping the middle of the view where it was: Ctrl++, Ctrl+- and
    // Ctrl+wheel. Ctrl+0 shows the actual size.
    void ZoomStep(int steps);
    // Draws the page number at the top right of the page's band.
    static void DrawPageNumber(QPainter& painter, int pageNumber, int pageWidth);

    // State, for the window's own use and for tests.
    int CurrentPage() const { return current; }
    int PageCount() const { return recorder.PageCount(); }
    double Zoom() const { return zoom; }
    bool PageNumbers() const { return pageNumbers; }
    bool TwoPages() const { return twoPages; }
    bool PrintScaleMode() const { return printScaleMode; }
    bool MoveMode() const { return moveMode; }
    TPageRecorder& Recorder() { return recorder; }
    TSkStract* Runtime() const { return runtime.get(); }
    TSkComboBox* ZoomList() const { return zoomList; }
    TSkSpeedButton* Button(const QString& verb) const;
    QWidget* PagePanel(int i) const { return i == 0 ? panel1 : panel2; }
    QWidget* PageBox(int i) const { return i == 0 ? box1 : box2; }
    QWidget* Container() const { return container; }
    TSkScrollBox* ScrollBox() const { return scrollBox; }
    // The client size the zoom is computed for (the scroll box's client area).
    QSize ViewSize() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool relayout();
    void paintPage(QPainter& painter, int which);
    void setDown(const QString& verb, bool down);
    bool isDown(const QString& verb) const;
    void setPageCursor(int cursor);
    void setZoomIndex(int index);
    int zoomIndex() const;
    void setLabel(TSkLabel* label, const QString& text);
    void updatePrintZoomLabel();
    // Prints the page numbers (from 1) under a status window.
    void printPages(const QList<int>& pages);

    QTextDocument* document;
    // Actions raised while the window is still being made (the form's own
    // action) run once the page view exists.
    bool ready = false;
    QList<RHelpAction> pending;
    TPageRecorder recorder;
    std::unique_ptr<TSkStract> runtime;
    int current = 0;
    double zoom = 1.0;
    bool pageNumbers = false;
    bool twoPages = false;
    bool printScaleMode = false;
    bool moveMode = false;
    bool dragging = false;
    int grabX = 0, grabY = 0;
    int wheelRest = 0; // wheel turns short of a step, kept for the next event
    QString numberTemplate, zoomTemplate, zoomPrintTemplate;

    QPointer<TSkScrollBox> scrollBox;
    QPointer<TSkLabel> labelNumber, labelZoom, labelZoomPrint;
    QPointer<TSkComboBox> zoomList;
    QWidget* container = nullptr;
    QWidget* panel1 = nullptr;
    QWidget* panel2 = nullptr;
    TPageBox* box1 = nullptr;
    TPageBox* box2 = nullptr;
};

// Fills a format template in the manner of the labels' captions: %d and %s
// take the next argument as written, %f, %.Nf, %g and %n a number; %% is one %.
QString FormatTemplate(const QString& templ, const QList<double>& args);
