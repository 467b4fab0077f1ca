#pragma once
// What the group picture does beyond showing the overlay at its own size,
// each switched on by a key of the picture box or a verb: zoom and pan,
// part tips on hover, outlines of every hot area, dimmed callouts of parts
// the variant filter hides. At 100 % and with nothing switched on the
// picture box paints and hit-tests exactly as without it.
//
// Zoom draws at the screen's pixel density. Below 100 % the picture and its
// highlight are scaled once per zoom step (the copy is smaller than the
// picture). Above it only what is painted is made, tile by tile, from the
// picture's pixels under it, so memory is bounded by the tile, never by the
// zoomed size.

#include "catalogue/CatalogueModel.h"

#include <QCursor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <optional>
#include <vector>

class QPainter;
class TfrmMain;
class TPaintBox;

class TPictureView : public QObject {
    Q_OBJECT
public:
    static constexpr double MinZoom = 0.1;
    static constexpr double MaxZoom = 8.0;

    TPictureView(TfrmMain& main, TPaintBox* box);
    ~TPictureView() override;

    // The keys of the picture box: x_zoom (Ctrl+wheel, middle or Space+left
    // drag), x_part_tips (tooltip and marked row), x_part_menu (a right
    // click on a callout opens the part's menu).
    void SetZoomGestures(bool on);
    void SetPartTips(bool on) { partTips = on; }
    void SetPartMenu(bool on) { partMenu = on; }
    bool PartMenu() const { return partMenu; }
    // x_zoom_label: the label of the work page that shows the zoom ("Масштаб: 150 %").
    void SetZoomLabel(const QString& name);
    // The text the zoom label shows at a zoom.
    static QString ZoomText(double zoom);

    // --- zoom ---------------------------------------------------------------
    double Zoom() const { return zoom; }
    bool Zoomed() const { return zoom != 1.0; }
    // Sets the zoom, keeping the picture point under anchor (a point of the
    // scroll box's viewport; its centre when none) where it is.
    void SetZoom(double value, std::optional<QPoint> anchor = std::nullopt);
    void ZoomIn() { SetZoom(StepZoom(zoom, 1)); }
    void ZoomOut() { SetZoom(StepZoom(zoom, -1)); }
    // The whole picture in the view; Actual: 100 %.
    void ZoomFit();
    void ZoomActual() { SetZoom(1.0); }
    // The zoom steps away on the ladder 10 % ... 800 % (a value between two
    // steps goes to the next one in that direction).
    static double StepZoom(double zoom, int steps);
    // A picture rectangle in the pixels of the picture scaled by scale.
    static THotRect ScaleRect(const THotRect& rect, double scale);
    // The picture scaled to size with the highlight rectangles (in picture
    // pixels) drawn on it as the overlay draws them; what a zoom step makes.
    static QImage ScaledOverlay(const QImage& picture, const QSize& size,
                                const std::vector<THotRect>& highlight);
    // The piece area (in device pixels of the picture scaled to size) of
    // the picture scaled smoothly with the highlight rectangles (in picture
    // pixels) drawn on it as the overlay draws them: what a zoom above
    // 100 % paints there. Pieces of one size join without seams.
    static QImage ZoomedPiece(const QImage& picture, const QSize& size,
                              const std::vector<THotRect>& highlight, const QRect& area);
    // The edge of the square pieces a zoom above 100 % paints, in device pixels.
    static constexpr int PieceEdge = 256;
    // The picture point under a point of the picture box.
    QPoint PicturePoint(const QPointF& boxPoint) const;
    // The picture's size on the screen at the current zoom.
    QSize ShownSize() const;
    // The scaled overlay below 100 %; null at 100 % and above.
    const QImage& ScaledImage() const { return scaled; }
    // The picture's size in device pixels at the current zoom.
    QSize DeviceSize() const;
    // The most pixels one image made for painting held since the zoom last
    // changed (the scaled copy, or the largest piece).
    qint64 LargestPaintImage() const { return largestPaintImage; }

    // --- what the main window calls -------------------------------------------
    // A picture was loaded and its box sized at 100 %.
    void PictureLoaded();
    // The overlay's highlight changed: brings the scaled copy up to date and
    // repaints what changed.
    void HighlightChanged();
    // Paints the zoomed picture; false at 100 % (the caller paints the overlay).
    bool Paint(QPainter& painter);
    // Dimmed callouts and area outlines, over the picture.
    void PaintExtras(QPainter& painter);
    // Scrolls the picture so that the rectangle is in view (zoomed only).
    void ScrollIntoView(const THotRect& rect);
    // The pointer is over this hot area now (Index -1: none).
    void Hovered(const THit& hit);
    // A right click: true when it opened a part's menu.
    bool ContextMenu(const QPoint& picturePoint, const QPoint& globalPos);
    // The verbs x_zoom_in, x_zoom_out, x_zoom_fit, x_zoom_actual and
    // x_show_areas; false for other verbs.
    bool HandleVerb(const QString& verb);

    // --- show all hot areas and the variant filter -----------------------------
    bool ShowAreas() const { return showAreas; }
    void SetShowAreas(bool on);
    // One flag per detail index: that part is hidden by the variant filter.
    // A callout is dimmed when every row sharing it is hidden and no shown
    // callout lies at the same place.
    void SetDimmed(std::vector<bool> parts);
    const std::vector<bool>& Dimmed() const { return dimmed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A new picture (another group) starts at 100 % again.
    void sync();
    void rescale();
    // Above 100 % (in device pixels) the zoom paints piece by piece.
    bool paintsPieces() const;
    void paintPieces(QPainter& painter);
    void resizeBox();
    QRectF shownRect(const THotRect& rect) const;
    bool wheel(QObject* watched, QEvent* event);
    bool pan(QEvent* event);
    void setPanCursor(bool on, bool closed);
    // Writes the current zoom into the zoom label, when there is one.
    void showZoom();
    bool pointerOverPicture() const;
    // The scroll box's viewport or a widget inside it (the picture's panel,
    // the box itself).
    bool inPictureArea(QObject* watched) const;

    TfrmMain& main;
    QPointer<TPaintBox> box;
    double zoom = 1.0;
    qint64 sourceKey = 0;
    QImage scaled;
    std::vector<THotRect> scaledDrawn; // the highlight drawn on scaled (or last painted), in picture pixels
    qint64 largestPaintImage = 0;
    bool gestures = false;
    bool partTips = false;
    bool partMenu = false;
    bool showAreas = false;
    QString zoomLabel;
    std::vector<bool> dimmed;
    int tipPart = -1;
    int wheelRest = 0;
    bool spaceDown = false;
    bool panning = false;
    bool panMoved = false;
    QPoint panStart;
    QPoint panScroll;
    std::optional<QCursor> savedCursor;
};
