#include "SkinControl/skFocusRing.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>

TFocusRing::TFocusRing(QWidget* control) : QWidget(control), control(control) {
    setObjectName(QStringLiteral("skFocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    control->installEventFilter(this);
}

TFocusRing* TFocusRing::Install(QWidget* control) {
    if (TFocusRing* ring = Of(control)) return ring;
    return new TFocusRing(control);
}

TFocusRing* TFocusRing::Of(const QWidget* control) {
    return control ? control->findChild<TFocusRing*>(QStringLiteral("skFocusRing"), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

bool TFocusRing::eventFilter(QObject* watched, QEvent* e) {
    if (watched != control) return QWidget::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::FocusIn: {
        // A click gives the focus too, and needs no ring: the pointer shows
        // where the user is.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::MouseFocusReason) {
            hide();
        } else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            setGeometry(control->rect());
            raise();
            show();
        }
        break;
    }
    case QEvent::FocusOut:
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            hide();
        break;
    case QEvent::MouseButtonPress:
        hide();
        break;
    case QEvent::Resize:
        setGeometry(control->rect());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

void TFocusRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(control->palette().color(QPalette::Highlight), 2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
}
