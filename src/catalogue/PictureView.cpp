/*
 * Shows the group picture at a zoom taken from a ladder of steps, reached by verbs, Ctrl+wheel or
 * fitting to the view, and keeps the picture point under the pointer or the view centre in place.
 * A zoomed picture is drawn in one of two ways: as one scaled copy of the overlay at the screen's
 * density, whose highlight is changed in place by exclusive-or, or, when the device scale exceeds
 * one, as pieces on a fixed grid made from the picture at paint time. Most entry points call sync
 * first, which compares the picture's cache key and resets zoom and per-picture state when the
 * picture has changed. The view also dims the callouts of hidden variants, outlines hot areas, and
 * shows part tips and menus. Installed as an application event filter, it turns middle drags and
 * Space with left drags into panning.
 */
#include "catalogue/PictureView.h"
#include "catalogue/CatalogueXml.h"

#include "SkinControl/skLabel.h"
#include "SkinControl/skListView.h"
#include "SkinControl/skPanel.h"
#include "SkinControl/skScrollBox.h"
#include "SkinControl/skSpeedButton.h"
#include "catalogue/PartsTools.h"
#include "catalogue/PictureOverlay.h"
#include "catalogue/uMain.h"
#include "catalogue/uPaintBox.h"
#include "platform/ControlLayout.h"
#include "platform/Cursors.h"
#include "runtime/skUseStract.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// In ascending order; StepZoom walks it, and a zoom between two steps moves to the nearest step in
// the chosen direction.
const double Ladder[] = {0.1, 0.25, 0.33, 0.5, 0.67, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};
// The tolerance for counting a zoom as lying on a step or as unchanged.
constexpr double Epsilon = 1e-6;

// Kept well inside int, so that an area of any integers scales, and moves
// by a piece's offset, without overflow.
int scaledEdge(int v, double scale) {
    // Edges are clamped to ±2^30, so an edge plus an offset of the same size still fits in an int.
    constexpr double Limit = 1 << 30;
    return int(std::clamp(std::round(double(v) * scale), -Limit, Limit));
}

QString escaped(const QString& s) {
    return s.toHtmlEscaped();
}

} // namespace

TPictureView::TPictureView(TfrmMain& main, TPaintBox* box) : main(main), box(box) {}

TPictureView::~TPictureView() {
    // The filter is removed only if it was installed.
    if (gestures) qApp->removeEventFilter(this);
}

void TPictureView::SetZoomGestures(bool on) {
    // A repeated call with the same state does nothing, so the filter is never installed twice.
    if (on == gestures) return;
    gestures = on;
    // On the application: the picture's wheel and buttons, and Space wherever
    // the keyboard is.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TPictureView::SetZoomLabel(const QString& name) {
    // The name is trimmed; an empty name leaves no label to update.
    zoomLabel = name.trimmed();
    showZoom();
}

QString TPictureView::ZoomText(double zoom) {
    // The percentage is rounded: 0.333 shows as 33 %.
    return QStringLiteral("Масштаб: %1 %").arg(std::lround(zoom * 100));
}

void TPictureView::showZoom() {
    if (zoomLabel.isEmpty() || !main.workRuntime) return;
    // Found by name each time: the label may be described after the picture.
    if (TSkLabel* label = main.workRuntime->Find<TSkLabel>(zoomLabel)) label->SetCaption(ZoomText(zoom));
}

// Each step up goes to the first rung more than Epsilon above, or to MaxZoom past the top; each
// step down goes to the last rung below, or to MinZoom. From 0.4, one up gives 0.5 and one down
// 0.33; from 1.0, two up give 1.5.
double TPictureView::StepZoom(double zoom, int steps) {
    double z = std::clamp(zoom, MinZoom, MaxZoom);
    for (; steps > 0; --steps) {
        const double* next =
            std::find_if(std::begin(Ladder), std::end(Ladder), [&](double s) { return s > z + Epsilon; });
        z = next == std::end(Ladder) ? MaxZoom : *next;
    }
    for (; steps < 0; ++steps) {
        double prev = MinZoom;
        for (const double s : Ladder)
            if (s < z - Epsilon) prev = s;
        z = prev;
    }
    return std::clamp(z, MinZoom, MaxZoom);
}

// Each edge is rounded on its own and the index is kept: Left 3 and Right 5 at 1.5 become 5 and 8.
THotRect TPictureView::ScaleRect(const THotRect& r, double scale) {
    return {scaledEdge(r.Left, scale), scaledEdge(r.Top, scale), scaledEdge(r.Right, scale),
            scaledEdge(r.Bottom, scale), r.Index};
}

QImage TPictureView::ScaledOverlay(const QImage& picture, const QSize& size,
                                   const std::vector<THotRect>& highlight) {
    // A null picture or an empty size gives a null image.
    if (picture.isNull() || size.isEmpty()) return {};
    QImage image = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.format() != QImage::Format_RGB32) image.convertTo(QImage::Format_RGB32);
    // The width's factor scales the rectangles on both axes.
    const double sx = double(size.width()) / picture.width();
    for (const THotRect& r : highlight)
        TPictureOverlay::XorRect(image, ScaleRect(r, sx));
    return image;
}

QImage TPictureView::ZoomedPiece(const QImage& picture, const QSize& size,
                                 const std::vector<THotRect>& highlight, const QRect& area) {
    if (picture.isNull() || size.isEmpty() || area.isEmpty()) return {};
    // White lies under any pixel that the picture does not reach.
    QImage piece(area.size(), QImage::Format_RGB32);
    piece.fill(Qt::white);
    const double sx = double(size.width()) / picture.width();
    const double sy = double(size.height()) / picture.height();
    {
        // Each device pixel samples the picture where its centre falls, the
        // same wherever the piece starts; the raster engine reads only the
        // picture pixels under the piece, with no scaled copy.
        QPainter p(&piece);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Translation first, then scale: piece pixel (x, y) shows the picture at ((x + left) / sx,
        // (y + top) / sy).
        p.translate(-area.left(), -area.top());
        p.scale(sx, sy);
        p.drawImage(QPointF(0, 0), picture);
    }
    for (const THotRect& r : highlight) {
        THotRect shown = ScaleRect(r, sx);
        // The rectangles are moved into the piece's coordinates; XorRect clips whatever falls
        // outside it.
        shown.Left -= area.left();
        shown.Right -= area.left();
        shown.Top -= area.top();
        shown.Bottom -= area.top();
        TPictureOverlay::XorRect(piece, shown);
    }
    return piece;
}

QPoint TPictureView::PicturePoint(const QPointF& p) const {
    // Floor rounds down on both sides of zero: at zoom 2, x 5.9 gives 2 and x -0.5 gives -1.
    if (!Zoomed()) return p.toPoint();
    return {int(std::floor(p.x() / zoom)), int(std::floor(p.y() / zoom))};
}

QSize TPictureView::ShownSize() const {
    const QSize size = main.overlay->Picture().size();
    if (!Zoomed()) return size;
    // At least one pixel each way, so a small picture at a low zoom still has a box.
    return {std::max(1, scaledEdge(size.width(), zoom)), std::max(1, scaledEdge(size.height(), zoom))};
}

QSize TPictureView::DeviceSize() const {
    const QSize size = main.overlay->Picture().size();
    if (size.isEmpty()) return {};
    // Device pixels are picture pixels times zoom times the box's ratio: 1000 pixels wide at zoom
    // 1.5 and ratio 2 gives 3000.
    const double scale = zoom * (box ? box->devicePixelRatioF() : 1.0);
    return {std::max(1, scaledEdge(size.width(), scale)), std::max(1, scaledEdge(size.height(), scale))};
}

bool TPictureView::paintsPieces() const {
    // Pieces are used once the device scale exceeds one: zoom 0.75 at ratio 2 (1.5) paints pieces,
    // while zoom 0.5 at ratio 1.5 (0.75) uses one scaled copy.
    return Zoomed() && zoom * (box ? box->devicePixelRatioF() : 1.0) > 1.0 + Epsilon;
}

void TPictureView::sync() {
    const QImage& picture = main.overlay->Picture();
    // An unchanged cache key means the same image, so nothing is reset.
    if (picture.cacheKey() == sourceKey) return;
    sourceKey = picture.cacheKey();
    // The page build sized the box for the new picture at its own size.
    zoom = 1.0;
    scaled = QImage();
    scaledDrawn.clear();
    dimmed.clear();
    tipPart = -1;
    showZoom();
}

void TPictureView::PictureLoaded() {
    // -1 makes sync treat the picture as new even if its key is unchanged.
    sourceKey = -1;
    sync();
}

void TPictureView::rescale() {
    const QImage& picture = main.overlay->Picture();
    if (!Zoomed() || picture.isNull()) {
        scaled = QImage();
        scaledDrawn.clear();
        return;
    }
    // The largest image, in pixels, made for painting since this rescale.
    largestPaintImage = 0;
    // The highlight drawn into the copy, so HighlightChanged knows what to undo.
    scaledDrawn = main.overlay->Highlight();
    if (paintsPieces()) {
        // Painted piece by piece from the picture (paintPieces).
        scaled = QImage();
        return;
    }
    // Scaled at the screen's density, so a zoomed picture is as sharp as
    // the screen allows and its highlight borders stay one pixel wide.
    const double dpr = box ? box->devicePixelRatioF() : 1.0;
    scaled = ScaledOverlay(picture, DeviceSize(), scaledDrawn);
    // The ratio makes the device-sized copy draw at the box's logical size.
    scaled.setDevicePixelRatio(dpr);
    largestPaintImage = qint64(scaled.width()) * scaled.height();
}

void TPictureView::resizeBox() {
    const QSize size = ShownSize();
    if (box) {
        ControlLayout::SetWidth(box, size.width());
        ControlLayout::SetHeight(box, size.height());
    }
    TSkPanel* panel = main.panelImageCenter;
    if (!panel) return;
    ControlLayout::SetWidth(panel, size.width());
    ControlLayout::SetHeight(panel, size.height());
    panel->SetCenterHorz(true);
    // The panel is centred vertically only while it fits in the viewport; a taller one starts at
    // the top so that scrolling reaches all of it.
    if (main.scroll && panel->height() < main.scroll->viewport()->height()) {
        panel->SetCenterVert(true);
    } else {
        panel->SetCenterVert(false);
        ControlLayout::SetTop(panel, 0);
    }
    // Scroll bars follow the new panel size.
    if (main.scroll) main.scroll->UpdateContentSize();
}

void TPictureView::SetZoom(double value, std::optional<QPoint> anchor) {
    sync();
    value = std::clamp(value, MinZoom, MaxZoom);
    // No picture, no box or an unchanged zoom leaves everything as it is, scroll position
    // included.
    if (main.overlay->Picture().isNull() || !box || std::abs(value - zoom) < Epsilon) return;
    QScrollArea* area = main.scroll;
    QPointF picturePoint;
    QPoint at;
    if (area) {
        // The anchor defaults to the viewport centre; the picture point under it is found with the
        // old zoom, before the zoom changes.
        at = anchor.value_or(area->viewport()->rect().center());
        picturePoint = QPointF(box->mapFrom(area->viewport(), at)) / zoom;
    }
    zoom = value;
    rescale();
    resizeBox();
    if (area && area->widget()) {
        // The same picture point under the anchor as before.
        const QPointF inBox = picturePoint * zoom;
        const QPoint inContent = box->mapTo(area->widget(), inBox.toPoint());
        // The scroll moves that point back under the anchor: at zoom 1 the point (200, 100) under
        // anchor (100, 50), at zoom 2, lies at (400, 200) in the box, and the scroll becomes its
        // content position minus the anchor.
        area->horizontalScrollBar()->setValue(inContent.x() - at.x());
        area->verticalScrollBar()->setValue(inContent.y() - at.y());
    }
    box->update();
    showZoom();
    // The tip belonged to where the callout was; the next move shows it again.
    if (tipPart >= 0) {
        QToolTip::hideText();
        tipPart = -1;
    }
}

void TPictureView::ZoomFit() {
    sync();
    const QImage& picture = main.overlay->Picture();
    if (picture.isNull() || !main.scroll) return;
    // The viewport size when no scroll bars are shown.
    const QSize view = main.scroll->maximumViewportSize();
    // One pixel to spare, so rounding never calls for a scroll bar.
    const double fit =
        std::min(double(view.width() - 1) / picture.width(), double(view.height() - 1) / picture.height());
    SetZoom(fit);
}

void TPictureView::HighlightChanged() {
    sync();
    // Unzoomed, the overlay itself shows the highlight.
    if (!Zoomed()) return;
    const std::vector<THotRect>& now = main.overlay->Highlight();
    if (now == scaledDrawn) return;
    if (paintsPieces()) {
        // The pieces are made with the highlight at paint time: repaint
        // where the old and the new rectangles lie.
        QRegion changed;
        // Old and new rectangles, in box coordinates and grown by a pixel for the rounding of
        // scaled borders, mark what to repaint.
        for (const std::vector<THotRect>* list :
             {static_cast<const std::vector<THotRect>*>(&scaledDrawn), &now})
            for (const THotRect& r : *list)
                changed += shownRect(r).toAlignedRect().adjusted(-1, -1, 1, 1);
        scaledDrawn = now;
        if (box) box->update(changed);
        return;
    }
    if (scaled.isNull()) return;
    const double dpr = scaled.devicePixelRatio();
    QRegion changed;
    for (const std::vector<THotRect>* list : {static_cast<const std::vector<THotRect>*>(&scaledDrawn), &now})
        for (const THotRect& r : *list) {
            // Drawing the old rectangles again removes them and drawing the new ones adds them, at
            // the copy's device scale.
            TPictureOverlay::XorRect(scaled, ScaleRect(r, zoom * dpr));
            changed += shownRect(r).toAlignedRect().adjusted(-1, -1, 1, 1);
        }
    scaledDrawn = now;
    if (box) box->update(changed);
}

void TPictureView::paintPieces(QPainter& painter) {
    const QImage& picture = main.overlay->Picture();
    if (picture.isNull()) return;
    // Pieces carry the current highlight; recording it lets HighlightChanged compare against what
    // is on screen.
    scaledDrawn = main.overlay->Highlight();
    const double dpr = box ? box->devicePixelRatioF() : 1.0;
    const QSize device = DeviceSize();
    // What the paint event asks for (the part of the box in view), else the box.
    QRectF wanted = painter.hasClipping() ? painter.clipBoundingRect() : QRectF(QPointF(0, 0), ShownSize());
    wanted &= QRectF(QPointF(0, 0), ShownSize());
    // Device pixels, cut to the picture's device size.
    const QRect area =
        QRectF(wanted.topLeft() * dpr, wanted.size() * dpr).toAlignedRect() & QRect(QPoint(0, 0), device);
    // Pieces on a fixed grid, so neighbouring paints meet on the same edges.
    const int left = area.left() / PieceEdge * PieceEdge, top = area.top() / PieceEdge * PieceEdge;
    for (int y = top; y <= area.bottom(); y += PieceEdge)
        for (int x = left; x <= area.right(); x += PieceEdge) {
            // Cells at the edges are cut to the area, so each piece is only as large as needed.
            const QRect cell = QRect(x, y, PieceEdge, PieceEdge) & area;
            QImage piece = ZoomedPiece(picture, device, scaledDrawn, cell);
            largestPaintImage = std::max(largestPaintImage, qint64(piece.width()) * piece.height());
            piece.setDevicePixelRatio(dpr);
            // The device position divided by the ratio gives the logical one.
            painter.drawImage(QPointF(cell.topLeft()) / dpr, piece);
        }
}

bool TPictureView::Paint(QPainter& painter) {
    sync();
    // False: nothing was painted here.
    if (!Zoomed()) return false;
    if (paintsPieces()) {
        // rescale in piece mode drops the copy left from a lower density.
        if (!scaled.isNull()) rescale(); // the window moved to a screen of another density
        paintPieces(painter);
        return true;
    }
    // The copy is made lazily on the first paint that needs it.
    if (scaled.isNull() && !main.overlay->Picture().isNull()) rescale();
    if (!scaled.isNull() &&
        std::abs(scaled.devicePixelRatio() - (box ? box->devicePixelRatioF() : 1.0)) > Epsilon)
        rescale(); // the window moved to a screen of another density
    // The copy's highlight is brought up to date before it is drawn.
    HighlightChanged();
    if (!scaled.isNull()) painter.drawImage(0, 0, scaled);
    return true;
}

QRectF TPictureView::shownRect(const THotRect& r) const {
    // Normalised, so swapped edges still give a positive rectangle.
    return QRectF(QPointF(r.Left, r.Top) * zoom, QPointF(r.Right, r.Bottom) * zoom).normalized();
}

void TPictureView::PaintExtras(QPainter& painter) {
    // Nothing to add.
    if (!showAreas && dimmed.empty()) return;
    painter.save();
    if (!dimmed.empty()) {
        const TCatalogueSession& session = main.session;
        // A callout stays lit while any row sharing it is shown.
        std::vector<bool> shown(dimmed.size(), false);
        // An owner's callout stays lit when at least one undimmed row names it; owners out of
        // range are ignored.
        for (size_t row = 0; row < dimmed.size(); ++row) {
            const int owner = session.AreaOwner(int(row));
            if (!dimmed[row] && owner >= 0 && size_t(owner) < shown.size()) shown[size_t(owner)] = true;
        }
        const auto lit = [&shown](const THotRect& r) {
            // Rectangles without an owner index, or with one out of range, are never dimmed.
            return r.Index < 0 || size_t(r.Index) >= shown.size() || shown[size_t(r.Index)];
        };
        // Variants with areas of their own often repeat one callout: a
        // hidden copy must not dim the shown one.
        QSet<QRect> litPlaces;
        // Places are compared by their corners.
        for (const THotRect& r : main.PartRects())
            if (lit(r)) litPlaces.insert(QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)));
        for (const THotRect& r : main.PartRects())
            if (!lit(r) && !litPlaces.contains(QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom))))
                painter.fillRect(shownRect(r), QColor(255, 255, 255, 170));
    }
    if (showAreas) {
        // A 2-pixel pen drawn one pixel in, with antialiasing off, keeps the line inside the area
        // with sharp edges.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        const auto outline = [&](const std::vector<THotRect>& rects, const QColor& colour) {
            QPen pen(colour, 2);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            for (const THotRect& r : rects)
                painter.drawRect(shownRect(r).adjusted(1, 1, -1, -1));
        };
        outline(main.LinkRects(), QColor(0, 150, 60));
        // Parts are outlined after links, so they lie on top.
        outline(main.PartRects(), QColor(220, 40, 30));
    }
    painter.restore();
}

void TPictureView::ScrollIntoView(const THotRect& rect) {
    QScrollArea* area = main.scroll;
    if (!area || !box || !area->widget()) return;
    // The rectangle in the scroll area's content coordinates.
    const QRect shown = shownRect(rect).toAlignedRect().translated(box->mapTo(area->widget(), QPoint(0, 0)));
    const QSize view = area->viewport()->size();
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    // As at 100 %: a rectangle out of view comes to the top (and the left).
    if (v->value() > shown.top() || v->value() + view.height() < shown.bottom())
        v->setValue(std::clamp(shown.top(), v->minimum(), v->maximum()));
    if (h->value() > shown.left() || h->value() + view.width() < shown.right())
        h->setValue(std::clamp(shown.left(), h->minimum(), h->maximum()));
}

void TPictureView::Hovered(const THit& hit) {
    if (!partTips) return;
    // Anything but a part counts as no part (-1).
    const int part = hit.IsPart ? hit.Index : -1;
    if (TSkListView* list = main.detailList; list && main.session.GroupPage()) {
        // The row is marked on every move; it is scrolled to only when the callout changes.
        list->SetMarkedRow(part);
        // Once per callout entered, so the user may still scroll the list away.
        if (part != tipPart) list->ScrollRowIntoView(part);
    }
    // The tip changes only with the part.
    if (part == tipPart) return;
    tipPart = part;
    // The part index is the row of the current details.
    const pugi::xml_node detail = part >= 0 ? ElementAt(main.CurrentDetails(), part) : pugi::xml_node();
    if (!detail || !box) {
        QToolTip::hideText();
        return;
    }
    const auto describe = [](pugi::xml_node d) {
        const QString number = XmlAttribute(d, "ndet");
        const QString count = XmlAttribute(d, "count");
        const QString npos = XmlAttribute(d, "npos");
        const QString variant = XmlAttribute(d, "variant").trimmed();
        QString text = "<b>" + escaped(number) + "</b>";
        if (!npos.isEmpty()) text += QStringLiteral(" · поз. ") + escaped(npos);
        if (!variant.isEmpty()) text += QStringLiteral(" · ") + escaped(variant);
        text += "<br>" + escaped(DetailText(d));
        if (!count.isEmpty()) text += QStringLiteral("<br>Количество: ") + escaped(count);
        return text;
    };
    QString text = describe(detail);
    // The other shown rows of the callout's position, a few at most.
    int others = 0;
    // Up to four other undimmed rows that share the callout's owner follow the hovered one.
    for (const int row : main.session.CalloutRows(main.session.AreaOwner(part))) {
        if (row == part || (size_t(row) < dimmed.size() && dimmed[size_t(row)])) continue;
        if (++others > 4) break;
        text += "<hr>" + describe(ElementAt(main.CurrentDetails(), row));
    }
    // The offset keeps the tip clear of the pointer.
    QToolTip::showText(QCursor::pos() + QPoint(14, 18), text, box);
}

bool TPictureView::ContextMenu(const QPoint& picturePoint, const QPoint& globalPos) {
    // False leaves the click to the caller.
    if (!partMenu || !main.partsTools) return false;
    const THit hit = main.HitTest(picturePoint.x(), picturePoint.y());
    if (!hit.IsPart) return false;
    QToolTip::hideText();
    main.partsTools->ShowPartMenu(hit.Index, globalPos);
    return true;
}

bool TPictureView::HandleVerb(const QString& verb) {
    if (verb == "x_zoom_in")
        ZoomIn();
    else if (verb == "x_zoom_out")
        ZoomOut();
    else if (verb == "x_zoom_fit")
        ZoomFit();
    else if (verb == "x_zoom_actual")
        ZoomActual();
    else if (verb == "x_show_areas") {
        SetShowAreas(!showAreas);
        // A speed button of the command shows whether the outlines are on,
        // whether the button or a key switched them.
        if (main.workRuntime)
            if (TSkSpeedButton* b = main.workRuntime->FindSpeedButtonByAction("x_show_areas", QString()))
                b->SetDown(showAreas);
    } else
        return false;
    return true;
}

void TPictureView::SetShowAreas(bool on) {
    showAreas = on;
    if (box) box->update();
}

void TPictureView::SetDimmed(std::vector<bool> parts) {
    sync();
    // A list with nothing dimmed is emptied, so PaintExtras skips dimming entirely.
    if (std::find(parts.begin(), parts.end(), true) == parts.end()) parts.clear();
    dimmed = std::move(parts);
    if (box) box->update();
}

bool TPictureView::inPictureArea(QObject* watched) const {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !main.scroll) return false;
    QWidget* viewport = main.scroll->viewport();
    // The viewport or anything inside it, the box included.
    return w == viewport || viewport->isAncestorOf(w);
}

bool TPictureView::pointerOverPicture() const {
    if (!box || !box->isVisible() || !main.scroll) return false;
    const QPoint p = main.scroll->viewport()->mapFromGlobal(QCursor::pos());
    // The pointer must lie over both the visible viewport and the box.
    return main.scroll->viewport()->rect().contains(p) &&
           box->rect().contains(box->mapFromGlobal(QCursor::pos()));
}

void TPictureView::setPanCursor(bool on, bool closed) {
    if (!box) return;
    if (on) {
        // The cursor is saved only once, so repeated calls still restore the original.
        if (!savedCursor) savedCursor = box->cursor();
        box->setCursor(CursorFromNumber(closed ? crHandClosed : crHandOpened));
    } else if (savedCursor) {
        box->setCursor(*savedCursor);
        savedCursor.reset();
    }
}

bool TPictureView::wheel(QObject* watched, QEvent* event) {
    auto* e = static_cast<QWheelEvent*>(event);
    if (!(e->modifiers() & Qt::ControlModifier) || !main.scroll) return false;
    // Partial deltas add up; a standard wheel notch is 120, so touchpad deltas of 40, 40 and 50
    // make one step with 10 kept. Truncating division and remainder work the same way for negative
    // deltas.
    wheelRest += e->angleDelta().y();
    const int steps = wheelRest / 120;
    wheelRest %= 120;
    Q_UNUSED(watched);
    if (steps != 0)
        SetZoom(StepZoom(zoom, steps), main.scroll->viewport()->mapFromGlobal(e->globalPosition().toPoint()));
    // Ctrl+wheel is taken even without a whole step, so the scroll area never scrolls on it.
    return true;
}

bool TPictureView::pan(QEvent* event) {
    auto* e = static_cast<QMouseEvent*>(event);
    QScrollArea* area = main.scroll;
    if (!area) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The middle button, or the left with Space held, starts a pan; the start point and scroll
        // values are saved.
        if (e->button() == Qt::MiddleButton || (e->button() == Qt::LeftButton && spaceDown)) {
            panning = true;
            panMoved = false;
            panStart = e->globalPosition().toPoint();
            panScroll = {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()};
            setPanCursor(true, true);
            QToolTip::hideText();
            return true;
        }
        return false;
    case QEvent::MouseMove:
        if (!panning) return false;
        {
            const QPoint d = e->globalPosition().toPoint() - panStart;
            // The drag counts as moved once it goes past the drag distance.
            panMoved = panMoved || d.manhattanLength() >= QApplication::startDragDistance();
            // The scroll is set from the saved values minus the total movement, so it does not
            // drift.
            area->horizontalScrollBar()->setValue(panScroll.x() - d.x());
            area->verticalScrollBar()->setValue(panScroll.y() - d.y());
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (!panning) return false;
        // While one of the pan buttons is still held, the pan goes on.
        if (e->buttons() & (Qt::MiddleButton | Qt::LeftButton)) return true;
        panning = false;
        // The open hand returns while Space is still held; otherwise the saved cursor comes back.
        setPanCursor(spaceDown, false);
        // A middle click that did not drag is still a click on the picture.
        return panMoved || e->button() != Qt::MiddleButton;
    default:
        return false;
    }
}

bool TPictureView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Space held with the pointer over the picture turns the left button
        // into a pan; elsewhere Space does what it always did.
        auto* e = static_cast<QKeyEvent*>(event);
        // Only Space with no modifier.
        if (e->key() != Qt::Key_Space || e->modifiers() != Qt::NoModifier) break;
        auto* target = qobject_cast<QWidget*>(watched);
        // Only in the picture's window, and never while a modal widget is open.
        if (!target || !box || target->window() != box->window() || QApplication::activeModalWidget()) break;
        if (event->type() == QEvent::KeyPress) {
            // A press starts pan mode only over the picture; once it is on, repeated presses are
            // taken without effect.
            if (!spaceDown && !pointerOverPicture()) break;
            if (!spaceDown) {
                spaceDown = true;
                setPanCursor(true, false);
            }
            return true;
        }
        if (!spaceDown) break;
        // Auto-repeat releases are ignored; a real release ends the mode but keeps the closed hand
        // while a drag goes on.
        if (!e->isAutoRepeat()) {
            spaceDown = false;
            if (!panning) setPanCursor(false, false);
        }
        return true;
    }
    case QEvent::Wheel:
        if (inPictureArea(watched)) return wheel(watched, event);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (inPictureArea(watched)) return pan(event);
        break;
    default:
        break;
    }
    // Everything not taken above passes on unchanged.
    return QObject::eventFilter(watched, event);
}
