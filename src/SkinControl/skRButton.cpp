/*
 * Gives the radio button a focus ring and focus by tab and click.
 */
#include "SkinControl/skRButton.h"

#include "SkinControl/skFocusRing.h"

TSkRadioButton::TSkRadioButton(QWidget* parent) : QRadioButton(parent) {
    TFocusRing::Install(this);
    setFocusPolicy(Qt::StrongFocus);
}
