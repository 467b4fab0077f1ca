// The exploded-view picture: loading, hot areas, highlight and mouse.

#include "archive/gPackUtils.h"
#include "catalogue/PictureOverlay.h"
#include "catalogue/PictureView.h"
#include "catalogue/uFastGo.h"
#include "catalogue/uMain.h"
#include "platform/Application.h"
#include "platform/ControlLayout.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>

namespace {

// Clears the flag when the scope ends, also when an error leaves it.
struct TBusyScope {
    bool& flag;
    explicit TBusyScope(bool& flag) : flag(flag) { flag = true; }
    ~TBusyScope() { flag = false; }
};

} // namespace

void TfrmMain::LoadGroupPicture(const QString& file) {
    const QImage image = LoadPicture(file);
    if (!image.isNull()) {
        overlay->SetPicture(image);
        picturePresent = true;
    } else {
        // The decoder's error is reported; the old picture stays, shown clean.
        showHighlight({});
    }
    const QSize size = overlay->Picture().size();
    if (pictureBox) {
        ControlLayout::SetWidth(pictureBox, size.width());
        ControlLayout::SetHeight(pictureBox, size.height());
    }
    if (panelImageCenter) {
        ControlLayout::SetWidth(panelImageCenter, size.width());
        ControlLayout::SetHeight(panelImageCenter, size.height());
        ControlLayout::SetVisible(panelImageCenter, true);
        panelImageCenter->SetCenterHorz(true);
        if (scroll && panelImageCenter->height() < scroll->viewport()->height()) {
            panelImageCenter->SetCenterVert(true);
        } else {
            panelImageCenter->SetCenterVert(false);
            ControlLayout::SetTop(panelImageCenter, 0);
        }
    }
    // The box was sized for 100 %, where every picture starts.
    if (pictureView) pictureView->PictureLoaded();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (pictureBox) pictureBox->update();
}

void TfrmMain::BuildHotAreas() {
    session.BuildHotAreas();
}

THit TfrmMain::HitTest(int x, int y) const {
    // Callouts of parts the variant filter hides do not hit.
    return pictureView ? session.HitTest(x, y, pictureView->Dimmed()) : session.HitTest(x, y);
}

void TfrmMain::showHighlight(const std::vector<THotRect>& rects) {
    const QRegion changed = overlay->SetHighlight(rects);
    if (!rects.empty()) lastDrawnRect = rects.back();
    if (pictureView && pictureView->Zoomed())
        pictureView->HighlightChanged();
    else if (pictureBox && !changed.isEmpty())
        pictureBox->update(changed);
}

void TfrmMain::DrawAreaRect(int left, int top, int right, int bottom, bool restore) {
    const THotRect rect{left, top, right, bottom, 0};
    if (restore) {
        showHighlight({rect});
    } else {
        overlay->Add(rect);
        lastDrawnRect = rect;
    }
}

void TfrmMain::HighlightPart(int index) {
    highlightPart(index, nullptr);
}

bool TfrmMain::highlightPart(int index, std::vector<THotRect>* drawn, bool report) {
    session.SetHighlightedPart(index);
    std::vector<THotRect> rects;
    // The part's rectangles as the page build read them from its area; a
    // malformed area leaves the picture clean.
    const auto readRects = [&] { rects = session.RectsOfPart(index); };
    bool read = true;
    if (session.CurrentDetails() && report) {
        read = GuardedCall(readRects);
    } else if (session.CurrentDetails()) {
        try {
            readRects();
        } catch (const EConvertError&) {
            rects.clear();
            read = false;
        }
    }
    showHighlight(rects);
    if (drawn) *drawn = rects;
    return read;
}

void TfrmMain::HighlightLink(int index) {
    if (!session.CurrentLink() || !ElementAt(session.CurrentLink(), index)) return;
    session.SetHighlightedPart(-1);
    showHighlight(session.RectsOfLink(index));
}

void TfrmMain::SelectPart(pugi::xml_node detail, bool selectRow) {
    const int index = session.DetailIndex(detail);
    if (index < 0) return;
    HighlightPart(index);
    if (selectRow && detailList) detailList->SelectRow(index);
}

void TfrmMain::PicturePaint(QPainter& painter) {
    if (!pictureView || !pictureView->Paint(painter)) {
        const QImage& image = overlay->Overlay();
        if (!image.isNull()) painter.drawImage(0, 0, image);
    }
    if (pictureView) pictureView->PaintExtras(painter);
}

// The hover reports no malformed area: the page build and the row's
// selection do, and a report on every mouse move would bury the user.
void TfrmMain::PictureMouseMove(int x, int y) {
    const THit hit = HitTest(x, y);
    if (pictureView) pictureView->Hovered(hit);
    if (hit.IsPart)
        highlightPart(hit.Index, nullptr, false);
    else if (hit.Index >= 0)
        HighlightLink(hit.Index);
    else
        PictureMouseLeave();
}

// Leaving the picture, even straight onto the parts table, must not leave a
// hovered callout lit beside another selected row.
void TfrmMain::PictureMouseLeave() {
    if (pictureView) pictureView->Hovered({});
    if (session.SelectedPart() == -1)
        showHighlight({});
    else if (session.HighlightedPart() != session.SelectedPart())
        highlightPart(session.SelectedPart(), nullptr, false);
}

void TfrmMain::PictureMouseUp(Qt::MouseButton button, int x, int y, const QPoint& globalPos) {
    if (busy) return;
    if (button == Qt::RightButton) {
        if (pictureView && pictureView->ContextMenu(QPoint(x, y), globalPos)) return;
        if (TfrmFastGo* fastGo = FastGoWindow()) fastGo->move(globalPos - QPoint(150, 150));
        ShowFastGoWindow();
        return;
    }
    TBusyScope scope(busy);
    const THit hit = HitTest(x, y);
    if (hit.IsPart) {
        session.SetSelectedPart(hit.Index);
        // The list's change event finds the busy flag set: the hover's
        // highlight stays and the picture does not scroll.
        if (detailList) detailList->SelectRow(hit.Index, true);
    } else if (hit.Index >= 0) {
        if (const pugi::xml_node group = session.LinkedGroup(hit.Index)) ShowGroup(group, true);
    }
}

void TfrmMain::ScrollBoxCanResize(int newHeight) {
    if (newHeight == lastScrollHeight || !panelImageCenter) return;
    if (panelImageCenter->height() >= newHeight) {
        panelImageCenter->SetCenterVert(false);
        ControlLayout::SetTop(panelImageCenter, 0);
    } else {
        ControlLayout::SetTop(panelImageCenter, (newHeight - panelImageCenter->height()) / 2);
    }
    lastScrollHeight = newHeight;
}

int TfrmMain::pictureOffsetY() const {
    int y = pictureBox ? pictureBox->y() : 0;
    if (panelImageCenter && pictureBox && pictureBox->parentWidget() == panelImageCenter)
        y += panelImageCenter->y();
    return y;
}

QImage TfrmMain::Picture() const {
    return overlay->Picture();
}
QImage TfrmMain::Overlay() const {
    return overlay->Overlay();
}
