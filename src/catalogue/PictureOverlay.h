#pragma once
// The group picture and the overlay the picture box shows: the picture with
// the current highlight rectangles drawn on it by exclusive-or. A change of
// highlight undoes the old rectangles and draws the new ones in place, so it
// never copies the whole picture; the pixels equal a fresh copy with the
// rectangles drawn.

#include <QImage>
#include <QRegion>
#include <vector>

// A highlight rectangle in picture pixels: right and bottom are excluded, so
// it covers columns Left..Right-1 and rows Top..Bottom-1.
struct TAreaRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TAreaRect&) const = default;
};

class TPictureOverlay {
public:
    // Replaces the picture (kept as RGB32) and shows it without highlight.
    void SetPicture(const QImage& image);
    const QImage& Picture() const { return picture; }
    const QImage& Overlay() const { return overlay; }
    const std::vector<TAreaRect>& Highlight() const { return drawn; }

    // Makes the highlight exactly these rectangles; returns the pixels that
    // may have changed (empty when the highlight stays as it was).
    QRegion SetHighlight(const std::vector<TAreaRect>& rects);
    // Draws one more rectangle on top of the current highlight.
    QRegion Add(const TAreaRect& rect);

    // Draws one rectangle by exclusive-or: its one-pixel border with white,
    // its interior with blue. Parts outside the image are clipped.
    static void XorRect(QImage& image, const TAreaRect& rect);
    // The picture with the rectangles drawn, made from a fresh copy.
    static QImage Composed(const QImage& picture, const std::vector<TAreaRect>& rects);
    // The pixels a rectangle covers, clipped to the image.
    static QRect Covered(const QImage& image, const TAreaRect& rect);

private:
    QImage picture;
    QImage overlay;
    std::vector<TAreaRect> drawn;
};
