#include "SkinControl/skFocusRing.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <cmath>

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
    return control
               ? control->findChild<TFocusRing*>(QStringLiteral("skFocusRing"), Qt::FindDirectChildrenOnly)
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

QColor TFocusRing::ContrastOf(const QColor& colour) {
    // Relative luminance (sRGB): a light colour gets a dark partner, a dark
    // one a white partner.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
                     0.0722 * channel(colour.blueF());
    return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? QColor(20, 20, 20) : QColor(Qt::white);
}

void TFocusRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // Two rings: the highlight colour, and inside it its contrasting
    // partner. On a control of the highlight's own colour (an orange button
    // under an orange ring) the inner one still shows.
    const QColor ring = control->palette().color(QPalette::Highlight);
    p.setPen(QPen(ring, 2));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    p.setPen(QPen(ContrastOf(ring), 1.5));
    p.drawRoundedRect(QRectF(rect()).adjusted(2.75, 2.75, -2.75, -2.75), 3, 3);
}
