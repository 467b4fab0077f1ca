/*
 * Hands the shared panel behaviour to PanelLayout, passing this panel's percent, centring and
 * saved-position fields, which those functions read and update in place.
 */
#include "SkinControl/skPercentPanel.h"

#include "SkinControl/skPanelLayout.h"

#include <QMouseEvent>

void TPercentPanel::SetWidthText(const QString& value) {
    // The first WidthPercent is the field that a percentage text overwrites. The next two are
    // copies, so ApplyPercent sizes both sides with the new value.
    PanelLayout::SetSizeText(this, value, Qt::Horizontal, WidthPercent, WidthPercent, HeightPercent);
}

void TPercentPanel::SetHeightText(const QString& value) {
    PanelLayout::SetSizeText(this, value, Qt::Vertical, HeightPercent, WidthPercent, HeightPercent);
}

void TPercentPanel::ApplyPercentSize() {
    PanelLayout::ApplyPercent(this, WidthPercent, HeightPercent);
}

void TPercentPanel::SetCenterHorz(bool on) {
    CenterHorz = on;
    // Switching centring off leaves the panel where it is.
    if (on) Recenter();
}

void TPercentPanel::SetCenterVert(bool on) {
    CenterVert = on;
    if (on) Recenter();
}

void TPercentPanel::Recenter() {
    PanelLayout::Recenter(this, CenterHorz, CenterVert);
}

void TPercentPanel::ShowOrHide() {
    PanelLayout::ShowOrHide(this, SavedLeft, SavedTop, PositionSaved);
}

void TPercentPanel::mouseDoubleClickEvent(QMouseEvent* e) {
    QFrame::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) raiseAction(this);
}
