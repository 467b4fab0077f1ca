#include "catalogue/PictureOverlay.h"

#include <QPainter>
#include <QScopeGuard>
#include <algorithm>

namespace {

constexpr QRgb InteriorColour = 0x0000FF; // blue
constexpr QRgb BorderColour = 0xFFFFFF;   // white

// The rectangle's pixels (right and bottom edges excluded), cut to one
// pixel around the image: a border outside the image is not seen either, so
// the visible pixels stay the same, and no size can overflow.
QRect normalised(const THotRect& r, const QSize& image) {
    const auto clamp = [](qint64 v, int extent) { return int(std::clamp<qint64>(v, -1, qint64(extent))); };
    const qint64 left = std::min(r.Left, r.Right), right = qint64(std::max(r.Left, r.Right)) - 1;
    const qint64 top = std::min(r.Top, r.Bottom), bottom = qint64(std::max(r.Top, r.Bottom)) - 1;
    if (right < left || bottom < top) return {};
    return QRect(QPoint(clamp(left, image.width()), clamp(top, image.height())),
                 QPoint(clamp(right, image.width()), clamp(bottom, image.height())));
}

} // namespace

void TPictureOverlay::SetPicture(const QImage& image) {
    picture = image;
    if (!picture.isNull() && picture.format() != QImage::Format_RGB32)
        picture.convertTo(QImage::Format_RGB32);
    // Shared until the first highlight writes to it.
    overlay = picture;
    drawn.clear();
}

QRect TPictureOverlay::Covered(const QImage& image, const THotRect& rect) {
    return normalised(rect, image.size()).intersected(image.rect());
}

void TPictureOverlay::XorRect(QImage& image, const THotRect& rect) {
    const QRect r = normalised(rect, image.size());
    if (r.isEmpty() || !r.intersects(image.rect())) return;
    // Rectangles are in image pixels: a painter on an image made for a
    // high-density screen would scale them by its pixel ratio.
    const qreal ratio = image.devicePixelRatio();
    image.setDevicePixelRatio(1.0);
    const auto restoreRatio = qScopeGuard([&image, ratio] { image.setDevicePixelRatio(ratio); });
    QPainter p(&image);
    p.setClipRect(image.rect());
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor border = QColor::fromRgb(BorderColour);
    // The border ring: top and bottom rows, then the sides between them.
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), border);
    if (r.height() > 1) p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), border);
    if (r.height() > 2) {
        p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), border);
        if (r.width() > 1) p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), border);
    }
    if (r.width() > 2 && r.height() > 2)
        p.fillRect(r.adjusted(1, 1, -1, -1), QColor::fromRgb(InteriorColour));
}

QImage TPictureOverlay::Composed(const QImage& picture, const std::vector<THotRect>& rects) {
    QImage image = picture.convertToFormat(QImage::Format_RGB32);
    image.detach();
    for (const THotRect& r : rects)
        XorRect(image, r);
    return image;
}

QRegion TPictureOverlay::SetHighlight(const std::vector<THotRect>& rects) {
    if (rects == drawn || overlay.isNull()) {
        drawn = rects;
        return {};
    }
    QRegion changed;
    // Exclusive-or is its own inverse: drawing the old rectangles again
    // removes them.
    for (const THotRect& r : drawn) {
        XorRect(overlay, r);
        changed += Covered(overlay, r);
    }
    for (const THotRect& r : rects) {
        XorRect(overlay, r);
        changed += Covered(overlay, r);
    }
    drawn = rects;
    return changed;
}

QRegion TPictureOverlay::Add(const THotRect& rect) {
    drawn.push_back(rect);
    if (overlay.isNull()) return {};
    XorRect(overlay, rect);
    return QRegion(Covered(overlay, rect));
}
