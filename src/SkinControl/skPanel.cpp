/*
 * Starts the panel frameless; SetBevel switches a raised styled frame, one pixel wide, on or off.
 */
#include "SkinControl/skPanel.h"

TSkPanel::TSkPanel(QWidget* parent) : TPercentPanel(parent) {
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
}

void TSkPanel::SetBevel(bool on) {
    setFrameStyle(on ? (QFrame::StyledPanel | QFrame::Raised) : QFrame::NoFrame);
    setLineWidth(on ? 1 : 0);
}
