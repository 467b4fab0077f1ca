#include "SkinControl/skSpeedButton.h"

#include "SkinControl/skFocusRing.h"
#include "platform/ControlLayout.h"

#include <QKeyEvent>
#include <QMenu>

TSkSpeedButton::TSkSpeedButton(QWidget* parent) : QToolButton(parent) {
    TFocusRing::Install(this);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    // Checkable so that Qt draws the pressed look; clicks do not toggle it
    // (see nextCheckState).
    setCheckable(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, [this] {
        // Without an action of its own the whole button is the menu's.
        if (menu() && ActionText.isEmpty())
            OpenMenu();
        else
            raiseAction(this);
    });
}

void TSkSpeedButton::SetGroupIndex(int index) {
    groupIndex = index;
    if (isChecked()) releaseOthersInGroup();
}

void TSkSpeedButton::SetDown(bool down) {
    setChecked(down);
    if (down) releaseOthersInGroup();
    Latched = isChecked();
}

void TSkSpeedButton::ToggleLatch() {
    if (Latched) {
        setChecked(false);
        Latched = false;
    } else {
        Latched = true;
        setChecked(true);
        releaseOthersInGroup();
    }
    UpdateHint();
}

void TSkSpeedButton::UpdateHint() {
    if (!HintDown.isEmpty() && isChecked())
        setToolTip(HintDown);
    else if (!HintUp.isEmpty() && !isChecked())
        setToolTip(HintUp);
}

void TSkSpeedButton::ShowOrHide() {
    ControlLayout::SetVisible(this, isHidden());
}

void TSkSpeedButton::SetMenu(QMenu* m) {
    setMenu(m);
    const QToolButton::ToolButtonPopupMode mode =
        m ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup;
    if (mode != popupMode()) {
        setPopupMode(mode);
        // The style sheet lays the button out by the mode it was polished
        // with: a polished button is styled again.
        if (testAttribute(Qt::WA_WState_Polished)) setStyleSheet(styleSheet());
    }
    // A menu is a choice the keyboard must reach too.
    setFocusPolicy(m ? Qt::StrongFocus : Qt::NoFocus);
}

void TSkSpeedButton::OpenMenu() {
    // popup, not the button's own modal showMenu: the caller goes on at once.
    if (menu()) menu()->popup(mapToGlobal(QPoint(0, height())));
}

void TSkSpeedButton::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool opens = (mods == Qt::NoModifier && (key == Qt::Key_Space || key == Qt::Key_Return ||
                                                   key == Qt::Key_Enter || key == Qt::Key_F4)) ||
                       (mods == Qt::AltModifier && key == Qt::Key_Down);
    if (menu() && opens) {
        OpenMenu();
        return;
    }
    QToolButton::keyPressEvent(e);
}

void TSkSpeedButton::SetTransparent(bool on) {
    setAutoFillBackground(!on);
    update();
}

TActionValue TSkSpeedButton::ActionValue() const {
    TActionValue v;
    v.position = true;
    return v;
}

void TSkSpeedButton::nextCheckState() {
    // A plain button springs back; a button of a group goes down and
    // releases the others, and comes up again only when all may be up.
    if (groupIndex == 0) return;
    if (isChecked()) {
        if (AllowAllUp) setChecked(false);
        return;
    }
    setChecked(true);
    releaseOthersInGroup();
}

void TSkSpeedButton::releaseOthersInGroup() {
    if (groupIndex == 0 || !parentWidget()) return;
    for (QObject* o : parentWidget()->children()) {
        auto* other = qobject_cast<TSkSpeedButton*>(o);
        if (!other || other == this || other->groupIndex != groupIndex || !other->isChecked()) continue;
        other->setChecked(false);
        // The released button's record follows, so its next ToggleLatch
        // presses it instead of "releasing" it a second time.
        other->Latched = false;
        other->UpdateHint();
    }
}
