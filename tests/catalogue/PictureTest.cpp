// The picture overlay's pixels: highlight rectangles drawn by exclusive-or
// (border white, interior blue, right and bottom edges excluded), clipped to
// the picture, and changed in place equal to a fresh copy with the
// rectangles drawn.

#include "catalogue/PictureOverlay.h"

#include <QRandomGenerator>
#include <climits>
#include <gtest/gtest.h>

namespace {

// Gives each pixel channels from its coordinates, so most neighbours differ: pixel (2,3) is red
// 22, green 39, blue 35.
QImage testPicture(int w = 20, int h = 20) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 11 % 256, y * 13 % 256, (x + y) * 7 % 256));
    return image;
}

// Masks exclusive-ored into the picture's pixel to give the expected one; None leaves it
// unchanged.
constexpr QRgb None = 0, White = 0xFFFFFF, Blue = 0x0000FF;

} // namespace

// Rectangles are Left, Top, Right, Bottom with Right and Bottom excluded: {2,2,8,8} covers 2 to 7,
// with its border at 2 and 7 and its interior 3 to 6. Overlaps combine by exclusive-or, so (7,7),
// interior to both rectangles, is Blue^Blue and unchanged, and a repeated rectangle cancels. The
// border is that of the unclipped rectangle: {-5,-5,5,5} has its left border at -5, so (0,0) is
// interior and (4,0) is border.
TEST(PictureOverlay, RectanglePixels) {
    struct Probe {
        int x, y;
        QRgb xorWith;
    };
    struct Row {
        const char* name;
        std::vector<THotRect> rects;
        std::vector<Probe> probes;
    } rows[] = {
        {"border, interior, right and bottom excluded",
         {{2, 2, 8, 8}},
         {{2, 2, White},
          {7, 2, White},
          {2, 7, White},
          {7, 7, White},
          {3, 3, Blue},
          {6, 6, Blue},
          {8, 5, None},
          {5, 8, None},
          {1, 1, None},
          {8, 8, None}}},
        {"two rectangles of one part overlapping",
         {{2, 2, 10, 10}, {5, 5, 15, 15}},
         {{7, 7, None}, {5, 7, White ^ Blue}, {9, 9, White ^ Blue}, {12, 12, Blue}, {3, 3, Blue}}},
        {"the same rectangle twice", {{2, 2, 8, 8}, {2, 2, 8, 8}}, {{2, 2, None}, {4, 4, None}}},
        {"partly outside, top left",
         {{-5, -5, 5, 5}},
         {{0, 0, Blue}, {3, 3, Blue}, {4, 0, White}, {0, 4, White}, {5, 5, None}}},
        {"partly outside, bottom right",
         {{15, 15, 40, 40}},
         {{15, 15, White}, {19, 19, Blue}, {19, 15, White}}},
        {"wholly outside", {{30, 30, 40, 40}, {-9, -9, -2, -2}}, {{0, 0, None}, {19, 19, None}}},
        {"one pixel wide is all border", {{5, 5, 6, 10}}, {{5, 5, White}, {5, 8, White}, {6, 7, None}}},
        {"two pixels wide is all border", {{5, 5, 7, 10}}, {{5, 6, White}, {6, 6, White}, {7, 6, None}}},
        {"empty", {{5, 5, 5, 10}, {5, 5, 9, 5}}, {{5, 5, None}, {6, 6, None}}},
        {"the whole integer range",
         {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
         {{0, 0, Blue}, {19, 19, Blue}, {10, 0, Blue}}},
        {"reaching far out, border inside",
         {{2, 2, INT_MAX, INT_MAX}},
         {{2, 2, White}, {2, 19, White}, {19, 19, Blue}}},
    };
    const QImage picture = testPicture();
    for (const Row& row : rows) {
        const QImage out = TPictureOverlay::Composed(picture, row.rects);
        for (const Probe& p : row.probes) {
            // pixel() returns RGB32 values with alpha 0xFF; the mask touches only the colour
            // bytes, and the OR keeps the expected value in that same form.
            const QRgb expected = (picture.pixel(p.x, p.y) ^ p.xorWith) | 0xFF000000;
            EXPECT_EQ(out.pixel(p.x, p.y), expected) << row.name << " at " << p.x << "," << p.y;
            // RGB32 keeps its unused byte at 0xFF, whatever was drawn.
            EXPECT_EQ(reinterpret_cast<const QRgb*>(out.constScanLine(p.y))[p.x] >> 24, 0xFFu) << row.name;
        }
    }
}

// Sixty seeded random steps, every fifth using Add instead of SetHighlight; after each step the
// overlay must equal a fresh composition of the original with the accumulated Highlight(), and
// every changed pixel must lie in the returned region.
TEST(PictureOverlay, ChangesInPlaceEqualAFreshCopy) {
    const QImage original = testPicture(64, 48);
    TPictureOverlay overlay;
    // The picture is handed over as RGB888 and must come back as RGB32.
    overlay.SetPicture(original.convertToFormat(QImage::Format_RGB888));
    EXPECT_EQ(overlay.Picture().format(), QImage::Format_RGB32);

    QRandomGenerator random(7);
    for (int step = 0; step < 60; ++step) {
        // Zero to three rectangles; a width or height of 0 can occur, giving empty ones, and an
        // empty list makes the Add step use a fixed rectangle.
        std::vector<THotRect> rects(random.bounded(4));
        for (THotRect& r : rects) {
            r.Left = random.bounded(-10, 70);
            r.Top = random.bounded(-10, 55);
            r.Right = r.Left + random.bounded(0, 30);
            r.Bottom = r.Top + random.bounded(0, 30);
        }
        const QImage before = overlay.Overlay().copy();
        const QRegion changed = step % 5 == 4 ? overlay.Add(rects.empty() ? THotRect{1, 1, 9, 9} : rects[0])
                                              : overlay.SetHighlight(rects);
        ASSERT_EQ(overlay.Overlay(), TPictureOverlay::Composed(original, overlay.Highlight()))
            << "step " << step;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixel(x, y) != overlay.Overlay().pixel(x, y))
                    ASSERT_TRUE(changed.contains(QPoint(x, y)))
                        << "step " << step << " pixel " << x << "," << y;
    }
    EXPECT_EQ(overlay.Picture(), original) << "the picture itself is never drawn on";
    // Clearing the highlight restores the original exactly; clearing it again changes nothing and
    // so reports an empty region.
    overlay.SetHighlight({});
    EXPECT_EQ(overlay.Overlay(), original);
    EXPECT_TRUE(overlay.SetHighlight({}).isEmpty()) << "no change, nothing to repaint";
}

// Without a picture, highlighting reports no region, and setting a null picture leaves a null
// overlay.
TEST(PictureOverlay, NoPictureDrawsNothing) {
    TPictureOverlay overlay;
    EXPECT_TRUE(overlay.SetHighlight({{1, 1, 5, 5}}).isEmpty());
    EXPECT_TRUE(overlay.Add({1, 1, 5, 5}).isEmpty());
    overlay.SetPicture(QImage());
    EXPECT_TRUE(overlay.Overlay().isNull());
}
