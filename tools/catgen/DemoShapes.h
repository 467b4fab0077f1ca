#pragma once
// The demo catalogue's drawing kit: part shapes for the exploded views and
// the car outline for the section pictures, drawn with QPainter.

#include <QPainter>
#include <QSizeF>
#include <QString>

namespace catgen {

namespace ink {
inline const QColor Ink(38, 44, 52), Fill(236, 240, 245), Fill2(214, 221, 230), Axis(150, 160, 172),
    Accent(239, 125, 0), Navy(18, 45, 82), White(255, 255, 255), Rubber(70, 76, 84);
}

// Draws the part shape named kind centred on (cx, cy) and returns its half
// size (for spacing and callout leaders). An unknown kind draws a plain box.
QSizeF DrawShape(QPainter& p, const QString& kind, double cx, double cy);
// The half size of a shape without drawing it.
QSizeF ShapeHalfSize(const QString& kind);

// The car seen from the side at (ox, oy), scale s; zone, when not empty,
// is outlined in the accent colour (a section key: engine, brakes, ...).
void DrawCar(QPainter& p, double ox, double oy, double s, const QString& zone);

} // namespace catgen
