#pragma once
// The group picture and the overlay the picture box shows: the picture with
// the current highlight rectangles drawn on it by exclusive-or. A change of
// highlight undoes the old rectangles and draws the new ones in place, so it
// never copies the whole picture; the pixels equal a fresh copy with the
// rectangles drawn.

#include "catalogue/CatalogueModel.h"

#include <QImage>
#include <QRegion>
#include <vector>

// Highlight rectangles are hot rectangles in picture pixels: right and
// bottom are excluded, so one covers columns Left..Right-1 and rows
// Top..Bottom-1; their index plays no part here.

class TPictureOverlay {
public:
    // Replaces the picture (kept as RGB32) and shows it without highlight.
    void SetPicture(const QImage& image);
    const QImage& Picture() const { return picture; }
    const QImage& Overlay() const { return overlay; }
    const std::vector<THotRect>& Highlight() const { return drawn; }

    // Makes the highlight exactly these rectangles; returns the pixels that
    // may have changed (empty when the highlight stays as it was).
    QRegion SetHighlight(const std::vector<THotRect>& rects);
    // Draws one more rectangle on top of the current highlight.
    QRegion Add(const THotRect& rect);

    // Draws one rectangle by exclusive-or: its one-pixel border with white,
    // its interior with blue. Parts outside the image are clipped.
    static void XorRect(QImage& image, const THotRect& rect);
    // The picture with the rectangles drawn, made from a fresh copy.
    static QImage Composed(const QImage& picture, const std::vector<THotRect>& rects);
    // The pixels a rectangle covers, clipped to the image.
    static QRect Covered(const QImage& image, const THotRect& rect);

private:
    QImage picture;
    QImage overlay;
    std::vector<THotRect> drawn;
};
