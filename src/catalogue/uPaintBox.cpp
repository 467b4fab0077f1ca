#include "catalogue/uPaintBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    resize(800, 300);
}

void TPaintBox::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    // Whoever paints can tell what is asked for (a zoomed picture makes
    // only that).
    painter.setClipRegion(e->region());
    if (OnPaint) OnPaint(painter);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* e) {
    if (OnMouseMove) OnMouseMove(e);
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* e) {
    if (OnMouseUp) OnMouseUp(e);
}

void TPaintBox::leaveEvent(QEvent*) {
    if (OnMouseLeave) OnMouseLeave();
}
