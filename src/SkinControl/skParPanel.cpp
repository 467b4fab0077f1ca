/*
 * Sets the parent panel up frameless at 100 by 50, turns its size back into percentages of its
 * parent, and paints it in a colour.
 */
#include "SkinControl/skParPanel.h"

#include "SkinControl/skPanelLayout.h"

TParentPanel::TParentPanel(QWidget* parent) : TPercentPanel(parent) {
    setFrameShape(QFrame::NoFrame);
    ControlLayout::SetBounds(this, QRect(0, 0, 100, 50));
}

void TParentPanel::CapturePercentSize() {
    const QWidget* parent = parentWidget();
    if (!parent) return;
    // A fixed side (0 %) stays fixed, and a size below one percent counts as 1 %.
    WidthPercent = PanelLayout::CapturedPercent(width(), parent->width(), WidthPercent);
    HeightPercent = PanelLayout::CapturedPercent(height(), parent->height(), HeightPercent);
}

void TParentPanel::SetColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(true);
    update();
}
