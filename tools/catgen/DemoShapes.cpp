/*
 * Draws the demo catalogue's part pictures. Each shape kind string is drawn centred on a point
 * with a QPainter, and the drawing reports its half-extent around that point. Small helpers set an
 * outline pen and fill and then draw ellipses, rectangles, polygons, polylines, gears, hexagons
 * and springs. Draw picks the picture through a chain of string comparisons and falls back to a
 * plain housing for any kind it does not know. DrawShape wraps Draw in save/restore, ShapeHalfSize
 * measures a kind by drawing it on a throwaway image, and DrawCar draws a side-view car that can
 * highlight one named zone.
 */
#include "DemoShapes.h"

#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace catgen {

namespace {

using namespace ink;

// Sets the pen and brush that the next draw call uses. Every shape helper calls this first, so the
// state stays on the painter until the next helper or an explicit setPen/setBrush changes it.
void Outline(QPainter& p, const QColor& fill, double width = 2) {
    p.setPen(QPen(Ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
}

// rx and ry are radii about the centre (cx, cy), not a bounding box.
void Ell(QPainter& p, double cx, double cy, double rx, double ry, const QColor& fill = Fill,
         double width = 2) {
    Outline(p, fill, width);
    p.drawEllipse(QPointF(cx, cy), rx, ry);
}

// Takes two opposite corners, not a width and height. When r > 0 the corners are rounded with
// radius r on both axes.
void Rect(QPainter& p, double x0, double y0, double x1, double y1, const QColor& fill = Fill,
          double width = 2, double r = 0) {
    Outline(p, fill, width);
    const QRectF box(QPointF(x0, y0), QPointF(x1, y1));
    if (r > 0)
        p.drawRoundedRect(box, r, r);
    else
        p.drawRect(box);
}

// drawPolygon closes the outline back to the first point, so callers list each vertex once.
void Poly(QPainter& p, const QPolygonF& pts, const QColor& fill = Fill, double width = 2) {
    Outline(p, fill, width);
    p.drawPolygon(pts);
}

// Draws an open polyline with no brush, so nothing is filled even when the points curl back on
// themselves.
void Line(QPainter& p, const QPolygonF& pts, const QColor& color, double width) {
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(pts);
}

// Single-segment form of the polyline helper above.
void Line(QPainter& p, double x0, double y0, double x1, double y1, const QColor& color, double width) {
    Line(p, QPolygonF{QPointF(x0, y0), QPointF(x1, y1)}, color, width);
}

// Walks 2*teeth angular steps of pi/teeth, which is half a tooth pitch. Even steps sit at the tip
// radius r and odd steps at the root radius r-6. Each step adds two points offset by ±0.12 of the
// pitch (2*pi/teeth), which forms flat tips and roots joined by slanted flanks. Example: with 20
// teeth a step is 9° and the offsets are ±4.32°, giving 80 points in all.
void Gear(QPainter& p, double cx, double cy, double r, int teeth) {
    QPolygonF pts;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a = M_PI * i / teeth;
        const double rr = i % 2 == 0 ? r : r - 6;
        for (double da : {-0.12, 0.12})
            pts << QPointF(cx + rr * std::cos(a + da * M_PI / teeth * 2),
                           cy + rr * std::sin(a + da * M_PI / teeth * 2));
    }
    Poly(p, pts, Fill, 1.5);
    Ell(p, cx, cy, r * 0.55, r * 0.55, Fill2);
    Ell(p, cx, cy, r * 0.18, r * 0.18, White);
}

// r is the circumradius. Vertices sit at 30° + 60°·i, so one vertex points straight up and one
// straight down, and the flat sides face left and right.
void Hexagon(QPainter& p, double cx, double cy, double r, const QColor& fill = Fill2) {
    QPolygonF pts;
    for (int i = 0; i < 6; ++i)
        pts << QPointF(cx + r * std::cos(M_PI / 3 * i + M_PI / 6),
                       cy + r * std::sin(M_PI / 3 * i + M_PI / 6));
    Poly(p, pts, fill);
}

// Builds a zigzag of 2n+1 = 19 points that alternate between the left and right edges while
// descending h/18 per point from cy-h/2 to cy+h/2. Drawing it thick in Ink and then thin in grey
// on top gives an outlined wire.
void Spring(QPainter& p, double cx, double cy, double w, double h) {
    const int n = 9;
    QPolygonF pts;
    for (int i = 0; i <= n * 2; ++i)
        pts << QPointF(cx + (i % 2 ? w / 2 : -w / 2), cy - h / 2 + h * i / (n * 2));
    Line(p, pts, Ink, 4);
    Line(p, pts, QColor(120, 130, 140), 1);
}

// Returns the half-width and half-height of the picture around (cx, cy). These are written by hand
// in each branch, not measured, and mostly leave out pen width. Any kind not matched below reaches
// the plain housing at the end.
QSizeF Draw(QPainter& p, const QString& k, double cx, double cy) {
    // A stadium outline: the corner radius h/2 makes the short ends fully round. The second,
    // thinner stroke is inset by 3 pixels to suggest the belt's inner edge.
    if (k == "belt" || k == "vbelt") {
        const double w = k == "belt" ? 150 : 160, h = k == "belt" ? 70 : 50;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Ink, 7));
        p.drawRoundedRect(QRectF(cx - w / 2, cy - h / 2, w, h), h / 2, h / 2);
        p.setPen(QPen(QColor(90, 96, 104), 1));
        p.drawRoundedRect(QRectF(cx - w / 2 + 3, cy - h / 2 + 3, w - 6, h - 6), h / 2 - 3, h / 2 - 3);
        return {w / 2, h / 2};
    }
    // Outer radii of the round kinds. As a function-local static it is built once on first use and
    // shared by later calls.
    static const QHash<QString, double> round = {{"pulley", 40},   {"pulley_s", 30},    {"disc", 58},
                                                 {"flywheel", 62}, {"clutch_disc", 50}, {"clutch_cover", 56},
                                                 {"wheel", 64}};
    if (round.contains(k)) {
        const double r = round[k];
        Ell(p, cx, cy, r, r, k == "wheel" ? Rubber : Fill);
        // Inner ring at 78% of the radius. Only "disc" keeps the main fill here, so the disc face
        // reads as one surface.
        Ell(p, cx, cy, r * 0.78, r * 0.78, k == "disc" ? Fill : Fill2);
        // Holes on a circle at half the radius: 4 for "wheel", 6 for the others, spaced evenly.
        // Example: wheel r = 64 puts 4 holes at radius 32, every 90°.
        if (k == "disc" || k == "flywheel" || k == "clutch_cover" || k == "wheel")
            for (int i = 0; i < (k == "wheel" ? 4 : 6); ++i) {
                const double a = M_PI * 2 / (k == "wheel" ? 4 : 6) * i;
                Ell(p, cx + r * 0.5 * std::cos(a), cy + r * 0.5 * std::sin(a), 4, 4, White);
            }
        // Four 12×18 spring-window blocks at 45% of the radius, starting at 0.5 rad and turning
        // 90° each.
        if (k == "clutch_disc")
            for (int i = 0; i < 4; ++i) {
                const double a = M_PI / 2 * i + 0.5, x = cx + r * 0.45 * std::cos(a),
                             y = cy + r * 0.45 * std::sin(a);
                Rect(p, x - 6, y - 9, x + 6, y + 9, Fill, 1);
            }
        // The hub hole is drawn last so it sits on top of any holes or blocks drawn above.
        Ell(p, cx, cy, r * 0.25, r * 0.25, White);
        return {r, r};
    }
    // The large gear uses radius 44 with 20 teeth and the small one radius 30 with 14. The
    // returned extent is the tip radius.
    if (k == "gear" || k == "gear_s") {
        const double r = k == "gear" ? 44 : 30;
        Gear(p, cx, cy, r, k == "gear" ? 20 : 14);
        return {r, r};
    }
    // Outer radii of the ring-like kinds. Like the table above, it is static and built once.
    static const QHash<QString, double> rings = {{"washer", 16}, {"washer_s", 12}, {"bearing", 26},
                                                 {"seal", 14},   {"clamp", 20},    {"keeper", 10},
                                                 {"cup", 16}};
    if (rings.contains(k)) {
        const double r = rings[k];
        // The clamp is an unfilled band with a tightening tab. The tab reaches cx+r+10, which is
        // why the x extent is r+10 while the y extent stays r.
        if (k == "clamp") {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Ink, 5));
            p.drawEllipse(QPointF(cx, cy), r, r);
            Rect(p, cx + r - 4, cy - 6, cx + r + 10, cy + 6, Fill2);
            return {r + 10, r};
        }
        Ell(p, cx, cy, r, r);
        // A cup gets a filled centre; every other ring gets a white hole at half the radius.
        Ell(p, cx, cy, r * 0.5, r * 0.5, k == "cup" ? Fill2 : White);
        // Ten balls every 36° on a circle at 75% of the radius.
        if (k == "bearing")
            for (int i = 0; i < 10; ++i) {
                const double a = M_PI / 5 * i;
                Ell(p, cx + r * 0.75 * std::cos(a), cy + r * 0.75 * std::sin(a), 3, 3, Fill2, 1);
            }
        return {r, r};
    }
    // Lengths are 70, 46 and 56. A bolt's hexagon head is centred on the left end, and its
    // returned x extent of L/2+12 adds the head's circumradius. Example: "bolt" gives 35+12 = 47.
    if (k == "bolt" || k == "bolt_s" || k == "pin") {
        const double L = k == "bolt" ? 70 : k == "bolt_s" ? 46 : 56;
        if (k == "pin") {
            Rect(p, cx - L / 2, cy - 6, cx + L / 2, cy + 6, Fill, 2, 5);
        } else {
            Hexagon(p, cx - L / 2, cy, 12);
            Rect(p, cx - L / 2 + 10, cy - 6, cx + L / 2, cy + 6);
            // Thread strokes run every 5 pixels from the centre to the right end, so only the
            // right half of the shank looks threaded.
            for (double x = cx; x < cx + L / 2; x += 5)
                Line(p, x, cy - 6, x + 3, cy + 6, Ink, 1);
        }
        return {L / 2 + 12, 12};
    }
    if (k == "nut") {
        Hexagon(p, cx, cy, 20);
        Ell(p, cx, cy, 9, 9, White);
        return {20, 20};
    }
    if (k == "cover") {
        // An irregular four-sided cover. The returned 65 by 55 matches its farthest vertices.
        Poly(p, {{cx - 60, cy - 50}, {cx + 50, cy - 55}, {cx + 65, cy + 40}, {cx - 40, cy + 55}});
        for (QPointF q : {QPointF(cx - 45, cy - 38), QPointF(cx + 42, cy - 42), QPointF(cx + 50, cy + 30)})
            Ell(p, q.x(), q.y(), 4, 4, White);
        return {65, 55};
    }
    if (k == "gasket" || k == "gasket_s") {
        // s scales the outline for the small gasket, but the bolt holes keep a fixed radius of 3.
        const double s = k == "gasket" ? 1 : 0.6;
        Rect(p, cx - 50 * s, cy - 32 * s, cx + 50 * s, cy + 32 * s, QColor(250, 244, 232), 2, 8);
        Ell(p, cx, cy, 20 * s, 20 * s, White);
        for (QPointF d : {QPointF(-38, -22), QPointF(38, -22), QPointF(-38, 22), QPointF(38, 22)})
            Ell(p, cx + d.x() * s, cy + d.y() * s, 3, 3, White, 1);
        return {50 * s, 32 * s};
    }
    if (k == "pan") {
        Poly(p, {{cx - 90, cy - 30}, {cx + 90, cy - 30}, {cx + 70, cy + 35}, {cx - 60, cy + 35}});
        Line(p, cx - 90, cy - 22, cx + 88, cy - 22, Ink, 1);
        return {90, 35};
    }
    if (k == "mount") {
        Ell(p, cx, cy, 42, 16);
        Rect(p, cx - 20, cy - 34, cx + 20, cy - 8, Fill2);
        // Three studs rise to cy-44, which sets the returned half-height.
        for (double dx : {-30.0, 0.0, 30.0})
            Line(p, cx + dx, cy - 14, cx + dx, cy - 44, Ink, 3);
        return {42, 44};
    }
    if (k == "bracket") {
        Poly(p, {{cx - 45, cy - 35},
                 {cx + 10, cy - 35},
                 {cx + 45, cy + 5},
                 {cx + 45, cy + 35},
                 {cx - 45, cy + 35}});
        for (QPointF q : {QPointF(cx - 30, cy - 20), QPointF(cx + 30, cy + 20), QPointF(cx - 30, cy + 20)})
            Ell(p, q.x(), q.y(), 6, 6, White);
        return {45, 35};
    }
    if (k == "fork") {
        // The arm is stroked twice, 12 wide in Ink and then 8 wide in fill, to give an outlined
        // bar. The same trick is used for the valve stem, strainer arm, hose and pipe.
        Line(p, cx - 70, cy + 20, cx + 10, cy - 5, Ink, 12);
        Line(p, cx - 70, cy + 20, cx + 10, cy - 5, Fill, 8);
        p.setPen(QPen(Ink, 6));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in 1/16 degree, counted anticlockwise from three o'clock. Starting at
        // -200° and sweeping -320° clockwise leaves a 40° gap in the ring.
        p.drawArc(QRectF(cx - 5, cy - 35, 60, 60), -200 * 16, -320 * 16);
        return {70, 35};
    }
    if (k == "arm") {
        Poly(p, {{cx - 90, cy - 20},
                 {cx + 70, cy - 40},
                 {cx + 85, cy - 10},
                 {cx + 10, cy + 45},
                 {cx - 20, cy + 40},
                 {cx - 90, cy + 8}});
        for (QPointF q : {QPointF(cx - 80, cy - 6), QPointF(cx + 72, cy - 25), QPointF(cx - 5, cy + 34)})
            Ell(p, q.x(), q.y(), 9, 9, Fill2);
        return {90, 45};
    }
    if (k == "beam") {
        Rect(p, cx - 130, cy - 14, cx + 130, cy + 14, Fill, 2, 6);
        // sx mirrors one end bracket to both ends. The brackets reach ±162 and up to cy-40, which
        // is the returned extent.
        for (int sx : {-1, 1})
            Poly(p,
                 {{cx + sx * 130, cy - 14},
                  {cx + sx * 150, cy - 40},
                  {cx + sx * 162, cy - 30},
                  {cx + sx * 140, cy + 14}},
                 Fill2);
        return {162, 40};
    }
    if (k == "regulator") {
        Rect(p, cx - 34, cy - 24, cx + 34, cy + 24, Fill2, 2, 4);
        for (double dx : {-16.0, 0.0, 16.0})
            Rect(p, cx + dx - 4, cy + 24, cx + dx + 4, cy + 40, Fill, 1);
        return {34, 40};
    }
    if (k == "camshaft" || k == "shaft") {
        const double L = k == "camshaft" ? 260 : 240;
        Rect(p, cx - L / 2, cy - 7, cx + L / 2, cy + 7, Fill, 2, 4);
        if (k == "camshaft") {
            // Eight lobes spaced (L-40)/8 = 27.5 apart, starting 25 in from the left end, and
            // alternately 4 pixels above or below the axis. A lobe's half-height of 14 plus that
            // offset gives the returned 18.
            for (int i = 0; i < 8; ++i)
                Ell(p, cx - L / 2 + 25 + i * (L - 40) / 8, cy - 4 + (i % 2) * 8, 9, 14, Fill2);
        } else {
            // End flanges of radius 24 and 20. The returned x extent adds 24 only for this kind,
            // to cover the larger flange.
            Ell(p, cx - L / 2, cy, 24, 24, Fill2);
            Ell(p, cx + L / 2, cy, 20, 20, Fill2);
            // Five spline marks, 6 pixels apart, from 30 to 60 in from the left end.
            for (double x = cx - L / 2 + 30; x < cx - L / 2 + 60; x += 6)
                Line(p, x, cy - 7, x, cy + 7, Ink, 1);
        }
        return {L / 2 + (k == "shaft" ? 24.0 : 0.0), k == "shaft" ? 24.0 : 18.0};
    }
    if (k == "valve") {
        Line(p, cx, cy - 55, cx, cy + 35, Ink, 6);
        Line(p, cx, cy - 55, cx, cy + 35, Fill, 2);
        Poly(p, {{cx - 22, cy + 50}, {cx + 22, cy + 50}, {cx + 4, cy + 35}, {cx - 4, cy + 35}}, Fill2);
        return {22, 55};
    }
    if (k == "spring") {
        // The spring is 40 wide and 110 tall, so it reaches 20 and 55 from the centre. The x
        // extent of 22 leaves a little room for the pen.
        Spring(p, cx, cy, 40, 110);
        return {22, 55};
    }
    if (k == "pump") {
        Ell(p, cx - 10, cy, 52, 46);
        Ell(p, cx - 10, cy, 20, 20, Fill2);
        Rect(p, cx + 30, cy - 14, cx + 72, cy + 14, Fill, 2, 6);
        return {72, 46};
    }
    if (k == "filter") {
        Rect(p, cx - 30, cy - 45, cx + 30, cy + 45, QColor(232, 84, 40), 2, 10);
        // Pleat lines every 10 pixels from cy-35 through cy+35, eight in all.
        for (double y = cy - 35; y < cy + 40; y += 10)
            Line(p, cx - 28, y, cx + 28, y, QColor(180, 60, 30), 1);
        Rect(p, cx - 22, cy - 52, cx + 22, cy - 44, Fill2);
        return {30, 52};
    }
    if (k == "tank") {
        Rect(p, cx - 55, cy - 35, cx + 55, cy + 40, QColor(244, 246, 240), 2, 12);
        Line(p, cx - 50, cy + 5, cx + 50, cy + 5, QColor(120, 170, 200), 2);
        Rect(p, cx - 12, cy - 50, cx + 12, cy - 35, Fill2);
        return {55, 50};
    }
    if (k == "alternator") {
        Ell(p, cx, cy, 62, 58);
        // Twelve cooling fins every 30° between radius 25 and 52.
        for (int i = 0; i < 12; ++i) {
            const double a = M_PI / 6 * i;
            Line(p, cx + 25 * std::cos(a), cy + 25 * std::sin(a), cx + 52 * std::cos(a),
                 cy + 52 * std::sin(a), Ink, 3);
        }
        Ell(p, cx, cy, 18, 18, Fill2);
        return {62, 58};
    }
    if (k == "starter") {
        Rect(p, cx - 90, cy - 30, cx + 40, cy + 30, Fill, 2, 14);
        Rect(p, cx + 40, cy - 18, cx + 80, cy + 18, Fill2, 2, 4);
        Rect(p, cx - 60, cy - 58, cx + 20, cy - 30, Fill2, 2, 10);
        return {90, 58};
    }
    if (k == "solenoid") {
        Rect(p, cx - 45, cy - 20, cx + 45, cy + 20, Fill2, 2, 10);
        Ell(p, cx + 45, cy, 6, 14);
        return {52, 20};
    }
    if (k == "thermostat") {
        Ell(p, cx, cy, 30, 30);
        // The spring is offset downward inside the body, and the extent of 30 by 32 is drawn by
        // hand to fit it.
        Spring(p, cx, cy + 10, 16, 40);
        Ell(p, cx, cy - 20, 14, 6, Fill2);
        return {30, 32};
    }
    if (k == "cap" || k == "plug") {
        const double r = k == "cap" ? 18 : 14;
        // A plug has a hex body and a cap has a round one. Both get the same small centre disc at
        // 45% of the radius.
        if (k == "plug")
            Hexagon(p, cx, cy, r);
        else
            Ell(p, cx, cy, r, r, Fill2);
        Ell(p, cx, cy, r * 0.45, r * 0.45);
        return {r, r};
    }
    if (k == "radiator") {
        Rect(p, cx - 120, cy - 80, cx + 120, cy + 80, Fill, 2, 4);
        // Core fins every 8 pixels between the two side tanks, 28 lines in all.
        for (double x = cx - 112; x < cx + 112; x += 8)
            Line(p, x, cy - 72, x, cy + 72, Axis, 1);
        Rect(p, cx - 130, cy - 80, cx - 112, cy + 80, Fill2);
        Rect(p, cx + 112, cy - 80, cx + 130, cy + 80, Fill2);
        return {130, 80};
    }
    if (k == "hose") {
        // A single cubic Bézier curve, stroked 16 wide in Ink and then 12 wide in rubber, so it
        // reads as an outlined hose with round ends.
        QPainterPath path(QPointF(cx - 70, cy - 20));
        path.cubicTo(QPointF(cx - 40, cy + 35), QPointF(cx + 30, cy + 35), QPointF(cx + 70, cy - 10));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Ink, 16, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
        p.setPen(QPen(Rubber, 12, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
        return {78, 28};
    }
    if (k == "cv_joint") {
        Ell(p, cx, cy, 36, 36);
        Ell(p, cx, cy, 22, 22, Fill2);
        Rect(p, cx + 30, cy - 8, cx + 70, cy + 8);
        return {70, 36};
    }
    if (k == "tripod") {
        // Three arms 120° apart, with the first at -90°. Since y grows downward, that arm points
        // straight up.
        for (int i = 0; i < 3; ++i) {
            const double a = 2 * M_PI / 3 * i - M_PI / 2;
            Line(p, cx, cy, cx + 28 * std::cos(a), cy + 28 * std::sin(a), Ink, 10);
            Ell(p, cx + 30 * std::cos(a), cy + 30 * std::sin(a), 10, 10, Fill2);
        }
        Ell(p, cx, cy, 12, 12);
        return {40, 40};
    }
    if (k == "boot" || k == "boot_s") {
        const double s = k == "boot" ? 1 : 0.55;
        QPolygonF top, bottom;
        // Seven bellows ridges from cx-50s to cx+50s. The radius shrinks by 3.5s per ridge, from
        // 34s down to 13s. Prepending the bottom points reverses their order, so top + bottom
        // traces one closed outline.
        for (int i = 0; i < 7; ++i) {
            const double x = cx - 50 * s + i * 100 * s / 6, r = (34 - i * 3.5) * s;
            top << QPointF(x, cy - r);
            bottom.prepend(QPointF(x, cy + r));
        }
        Poly(p, top + bottom, Rubber, 1);
        for (int i = 0; i < 7; ++i)
            Line(p, top[i].x(), top[i].y(), top[i].x(), cy + (cy - top[i].y()), QColor(120, 128, 138), 1);
        return {50 * s, 34 * s};
    }
    if (k == "bushing") {
        Ell(p, cx, cy, 20, 20, Rubber);
        Ell(p, cx, cy, 12, 12);
        Ell(p, cx, cy, 6, 6, White);
        return {20, 20};
    }
    if (k == "buffer") {
        Poly(p, {{cx - 16, cy - 36}, {cx + 16, cy - 36}, {cx + 22, cy + 36}, {cx - 22, cy + 36}}, Rubber, 1);
        for (double y : {cy - 18, cy, cy + 18})
            Line(p, cx - 19, y, cx + 19, y, QColor(130, 138, 148), 2);
        return {22, 36};
    }
    if (k == "ball_joint") {
        Line(p, cx, cy - 22, cx, cy - 50, Ink, 8);
        Ell(p, cx, cy, 22, 22, Fill2);
        Rect(p, cx - 30, cy + 10, cx + 30, cy + 24);
        return {30, 50};
    }
    if (k == "link") {
        // Pivot eyes of radius 12 at ±60 vertically, which gives the returned 22 by 72.
        Line(p, cx - 10, cy - 60, cx + 10, cy + 60, Ink, 8);
        Ell(p, cx - 10, cy - 60, 12, 12, Fill2);
        Ell(p, cx + 10, cy + 60, 12, 12, Fill2);
        return {22, 72};
    }
    if (k == "cable") {
        QPolygonF pts;
        // Twelve points 20 pixels apart from cx-110 to cx+110, following a sine of i/2 with
        // amplitude 25. The end ferrules reach ±126.
        for (int i = 0; i < 12; ++i)
            pts << QPointF(cx - 110 + i * 20, cy + 25 * std::sin(i / 2.0));
        Line(p, pts, Ink, 5);
        Rect(p, cx - 124, cy - 8, cx - 104, cy + 8, Fill2);
        Rect(p, cx + 106, cy - 8, cx + 126, cy + 8, Fill2);
        return {126, 30};
    }
    if (k == "strut") {
        Line(p, cx, cy - 20, cx, cy - 90, Ink, 6);
        Rect(p, cx - 16, cy - 20, cx + 16, cy + 90, Fill, 2, 6);
        Rect(p, cx - 26, cy + 60, cx + 26, cy + 80, Fill2);
        return {26, 90};
    }
    if (k == "shock") {
        Line(p, cx, cy - 10, cx, cy - 70, Ink, 5);
        Rect(p, cx - 12, cy - 10, cx + 12, cy + 70, Fill, 2, 5);
        Ell(p, cx, cy - 74, 10, 10, Fill2);
        Ell(p, cx, cy + 76, 10, 10, Fill2);
        return {14, 86};
    }
    if (k == "strainer") {
        Line(p, cx - 60, cy - 30, cx, cy, Ink, 10);
        Line(p, cx - 60, cy - 30, cx, cy, Fill, 6);
        Ell(p, cx + 20, cy + 10, 34, 20, Fill2);
        for (double x = cx - 6; x < cx + 48; x += 7)
            Line(p, x, cy + 2, x, cy + 20, Ink, 1);
        return {60, 30};
    }
    if (k == "pads") {
        // drawPie below relies on the pen and brush that Outline leaves set. Both pads are the
        // same 100° slice starting at 40°, shifted 14 pixels up and down.
        Outline(p, Fill2);
        for (double dy : {-14.0, 14.0})
            p.drawPie(QRectF(cx - 60, cy - 50 + dy, 120, 120), 40 * 16, 100 * 16);
        return {50, 40};
    }
    if (k == "caliper") {
        Rect(p, cx - 50, cy - 40, cx + 50, cy + 40, Fill, 2, 18);
        Ell(p, cx, cy, 22, 22, Fill2);
        Rect(p, cx - 60, cy - 10, cx - 48, cy + 10, Fill2);
        return {60, 40};
    }
    if (k == "lamp") {
        Poly(p, {{cx - 70, cy - 30}, {cx + 60, cy - 38}, {cx + 72, cy + 30}, {cx - 60, cy + 36}});
        Ell(p, cx - 25, cy, 22, 22, QColor(255, 236, 190));
        Ell(p, cx + 28, cy - 2, 18, 18, QColor(255, 236, 190));
        return {72, 38};
    }
    if (k == "fuse") {
        Rect(p, cx - 12, cy - 16, cx + 12, cy + 10, QColor(240, 180, 60), 2, 3);
        Rect(p, cx - 9, cy + 10, cx - 3, cy + 22, Fill2, 1);
        Rect(p, cx + 3, cy + 10, cx + 9, cy + 22, Fill2, 1);
        return {12, 22};
    }
    if (k == "relay") {
        Rect(p, cx - 24, cy - 24, cx + 24, cy + 20, QColor(60, 66, 74), 2, 3);
        for (double dx : {-14.0, -4.0, 6.0, 16.0})
            Rect(p, cx + dx - 2, cy + 20, cx + dx + 2, cy + 32, Fill2, 1);
        return {24, 32};
    }
    if (k == "sensor") {
        Hexagon(p, cx - 10, cy, 14);
        Rect(p, cx + 2, cy - 6, cx + 40, cy + 6);
        Rect(p, cx - 40, cy - 10, cx - 22, cy + 10, Rubber, 1, 3);
        return {40, 14};
    }
    if (k == "panel") {
        Poly(p, {{cx - 120, cy - 60},
                 {cx + 90, cy - 70},
                 {cx + 125, cy - 10},
                 {cx + 110, cy + 60},
                 {cx - 110, cy + 66}});
        Line(p, cx - 100, cy + 20, cx + 100, cy + 14, Axis, 2);
        return {125, 70};
    }
    if (k == "glass") {
        Poly(p, {{cx - 90, cy + 40}, {cx - 60, cy - 45}, {cx + 70, cy - 45}, {cx + 95, cy + 40}},
             QColor(205, 220, 236));
        Line(p, cx - 40, cy - 30, cx - 10, cy + 10, White, 3);
        return {95, 45};
    }
    if (k == "handle") {
        Rect(p, cx - 45, cy - 10, cx + 45, cy + 10, Fill2, 2, 10);
        Rect(p, cx - 30, cy - 4, cx + 30, cy + 4, Fill, 1, 4);
        return {45, 10};
    }
    if (k == "seat") {
        Rect(p, cx - 20, cy - 80, cx + 30, cy + 10, Fill2, 2, 16);
        Rect(p, cx - 10, cy - 100, cx + 24, cy - 80, Fill2, 2, 8);
        Rect(p, cx - 50, cy + 6, cx + 50, cy + 36, Fill2, 2, 12);
        return {50, 100};
    }
    if (k == "rack") {
        Rect(p, cx - 130, cy - 12, cx + 130, cy + 12, Fill, 2, 6);
        Rect(p, cx - 40, cy - 26, cx + 10, cy + 26, Fill2, 2, 6);
        for (int sx : {-1, 1})
            Ell(p, cx + sx * 140, cy, 12, 12, Fill2);
        return {152, 26};
    }
    // The rim is stroked twice, Ink and then rubber. The spokes point left, right and down, since
    // 90° is downward in screen coordinates.
    if (k == "wheel_s") { // steering wheel
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Ink, 10));
        p.drawEllipse(QPointF(cx, cy), 60, 60);
        p.setPen(QPen(Rubber, 6));
        p.drawEllipse(QPointF(cx, cy), 60, 60);
        for (double a : {M_PI, 0.0, M_PI / 2})
            Line(p, cx, cy, cx + 58 * std::cos(a), cy + 58 * std::sin(a), Ink, 8);
        Ell(p, cx, cy, 18, 18, Fill2);
        return {66, 66};
    }
    if (k == "muffler") {
        Rect(p, cx - 90, cy - 34, cx + 70, cy + 34, Fill, 2, 30);
        Rect(p, cx + 70, cy - 7, cx + 120, cy + 7, Fill2);
        Rect(p, cx - 130, cy - 7, cx - 90, cy + 7, Fill2);
        return {130, 34};
    }
    if (k == "pipe") {
        // The same polyline is stroked 16 wide in Ink and then 11 wide in fill.
        Line(p, {{cx - 120, cy + 20}, {cx - 40, cy + 20}, {cx + 10, cy - 20}, {cx + 120, cy - 20}}, Ink, 16);
        Line(p, {{cx - 120, cy + 20}, {cx - 40, cy + 20}, {cx + 10, cy - 20}, {cx + 120, cy - 20}}, Fill, 11);
        return {120, 28};
    }
    if (k == "injector") {
        Rect(p, cx - 10, cy - 50, cx + 10, cy + 30, Fill, 2, 4);
        Rect(p, cx - 16, cy - 40, cx + 16, cy - 20, Rubber, 1, 3);
        Poly(p, {{cx - 6, cy + 30}, {cx + 6, cy + 30}, {cx, cy + 48}}, Fill2);
        return {16, 50};
    }
    // A plain housing.
    Rect(p, cx - 50, cy - 36, cx + 50, cy + 36, Fill, 2, 8);
    Rect(p, cx - 30, cy - 20, cx + 30, cy + 20, Fill2, 1, 4);
    // Every unrecognised kind, including an empty string, ends here, so ShapeHalfSize reports 50
    // by 36 for it.
    return {50, 36};
}

} // namespace

// Restoring the painter means pen, brush and other state changed inside Draw do not carry into the
// caller's later drawing.
QSizeF DrawShape(QPainter& p, const QString& kind, double cx, double cy) {
    p.save();
    const QSizeF half = Draw(p, kind, cx, cy);
    p.restore();
    return half;
}

// Draws the shape on a 4×4 image at the origin and throws the pixels away; only the returned
// half-size matters. The painter is declared after the image, so it is destroyed, and painting
// ends, before the image goes away.
QSizeF ShapeHalfSize(const QString& kind) {
    QImage scratch(4, 4, QImage::Format_RGB32);
    QPainter p(&scratch);
    return DrawShape(p, kind, 0, 0);
}

// Body coordinates are in model units, and each point maps to (ox + x·s, oy + y·s). Example: s =
// 0.5 with ox = 10 and oy = 0 places (540, 88) at (280, 44). Pen widths are not multiplied by s,
// so outlines keep their pixel width at any scale.
void DrawCar(QPainter& p, double ox, double oy, double s, const QString& zone) {
    auto P = [&](std::initializer_list<QPointF> pts) {
        QPolygonF out;
        for (QPointF q : pts)
            out << QPointF(ox + q.x() * s, oy + q.y() * s);
        return out;
    };
    p.save();
    p.setPen(QPen(Navy, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(245, 247, 250));
    p.drawPolygon(P({{0, 118},
                     {6, 92},
                     {40, 80},
                     {120, 70},
                     {175, 32},
                     {215, 20},
                     {330, 18},
                     {372, 28},
                     {420, 66},
                     {500, 74},
                     {540, 88},
                     {548, 118},
                     {540, 130},
                     {0, 130}}));
    p.setPen(QPen(Navy, 2));
    p.setBrush(QColor(205, 220, 236));
    p.drawPolygon(P({{186, 38}, {222, 28}, {270, 27}, {270, 68}, {140, 70}}));
    p.drawPolygon(P({{282, 27}, {328, 26}, {362, 34}, {398, 66}, {282, 68}}));
    p.drawPolyline(P({{276, 24}, {276, 126}}));
    p.drawPolyline(P({{140, 72}, {138, 126}}));
    // Zone rectangles are (x, y, width, height) in the same model units. An empty or unlisted zone
    // draws no highlight.
    static const QHash<QString, QRectF> zones = {
        {"engine", {10, 76, 125, 52}},     {"fuel", {360, 96, 150, 36}},    {"cooling", {0, 84, 60, 40}},
        {"clutch", {110, 96, 60, 36}},     {"gearbox", {120, 96, 120, 36}}, {"drive", {60, 106, 120, 50}},
        {"front", {50, 96, 115, 76}},      {"rear", {390, 96, 115, 76}},    {"steering", {130, 60, 110, 60}},
        {"brakes", {60, 104, 430, 56}},    {"electric", {30, 80, 90, 32}},  {"body", {0, 14, 552, 122}},
        {"interior", {150, 24, 240, 100}}, {"exhaust", {150, 120, 380, 20}}};
    if (zones.contains(zone)) {
        const QRectF z = zones[zone];
        p.setPen(QPen(Accent, 4));
        p.setBrush(Qt::NoBrush);
        // The highlight is drawn before the wheels, so the wheels paint over any part of it that
        // overlaps them.
        p.drawRoundedRect(QRectF(ox + z.x() * s, oy + z.y() * s, z.width() * s, z.height() * s), 10 * s,
                          10 * s);
    }
    // Two wheels centred at x 105 and 445 on y 130, with radius 38 scaled by s. Their lower halves
    // reach below the body's bottom edge at 130.
    for (double wx : {105.0, 445.0}) {
        p.setPen(QPen(Navy, 3));
        p.setBrush(QColor(52, 58, 66));
        p.drawEllipse(QPointF(ox + wx * s, oy + 130 * s), 38 * s, 38 * s);
        p.setPen(QPen(Navy, 2));
        p.setBrush(QColor(200, 206, 214));
        p.drawEllipse(QPointF(ox + wx * s, oy + 130 * s), 20 * s, 20 * s);
    }
    // Two small unoutlined lamps: one in Accent near the right end and one in pale amber near the
    // left end.
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    p.drawRect(QRectF(ox + 530 * s, oy + 94 * s, 16 * s, 10 * s));
    p.setBrush(QColor(255, 214, 150));
    p.drawRect(QRectF(ox + 4 * s, oy + 96 * s, 12 * s, 10 * s));
    p.restore();
}

} // namespace catgen
