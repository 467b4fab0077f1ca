/*
 * A push button that raises its control action on each click and can draw its caption aligned to a
 * side or wrapped. Clicks by mouse, Space, or Enter/Return with no modifier all reach raiseAction
 * through the clicked signal. Painting uses Qt's own button drawing only for a centred single
 * line; otherwise it draws the face and the caption separately.
 */
#include "SkinControl/skButton.h"

#include "SkinControl/skFocusRing.h"
#include "platform/ControlLayout.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

TSkButton::TSkButton(QWidget* parent) : QPushButton(parent) {
    TFocusRing::Install(this);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { raiseAction(this); });
}

void TSkButton::ShowOrHide() {
    // isHidden() is passed as the new visibility, so a hidden button is shown and a shown one
    // hidden.
    ControlLayout::SetVisible(this, isHidden());
}

void TSkButton::SetTextAlignment(Qt::Alignment alignment) {
    // Vertical bits are dropped because paintEvent always adds AlignVCenter; AlignRight|AlignTop
    // is stored as AlignRight.
    textAlignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void TSkButton::SetWordWrap(bool on) {
    wordWrap = on;
    update();
}

void TSkButton::SetTransparent(bool on) {
    setAutoFillBackground(!on);
    update();
}

TActionValue TSkButton::ActionValue() const {
    TActionValue v;
    v.position = true;
    return v;
}

void TSkButton::paintEvent(QPaintEvent* e) {
    if (textAlignment == Qt::AlignHCenter && !wordWrap) return QPushButton::paintEvent(e);
    // Qt's button draws one centred line; draw the face, then the caption.
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    // The caption is cleared so drawControl paints the face without text, and the caption is then
    // drawn into the content rect.
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    // The content rect is inset 2 pixels on the left and right so side-aligned text does not touch
    // the frame.
    QRect r = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this).adjusted(2, 0, -2, 0);
    // A pressed button shifts its caption by the style's button shift, so the text follows the
    // sunken face.
    if (opt.state & QStyle::State_Sunken)
        r.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                    style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
    int flags = int(textAlignment) | Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (wordWrap) flags |= Qt::TextWordWrap;
    p.drawItemText(r, flags, opt.palette, isEnabled(), caption, QPalette::ButtonText);
}

void TSkButton::keyPressEvent(QKeyEvent* e) {
    // Only plain Enter clicks the button, and click() emits clicked, which raises the action;
    // Shift+Enter and other modified keys go to QPushButton.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}
