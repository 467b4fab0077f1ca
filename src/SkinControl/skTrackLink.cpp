/*
 * Filters one slider's events into two callbacks. A left-button press or a move key becomes press;
 * a left-button release or the end of that key becomes release. The filter never consumes an
 * event, so the slider still moves as usual. keyHeld turns a held key's auto-repeated presses into
 * a single press.
 */
#include "SkinControl/skTrackLink.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

bool isMoveKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

void TTrackLink::Link(QSlider* b, Step onPress, Step onRelease) {
    // The earlier bar stops reporting before the new one is watched.
    if (bar) bar->removeEventFilter(this);
    bar = b;
    watchedBar = b;
    press = std::move(onPress);
    release = std::move(onRelease);
    if (bar) bar->installEventFilter(this);
}

bool TTrackLink::eventFilter(QObject* watched, QEvent* event) {
    // Events from any object other than the linked bar are ignored.
    if (watched != watchedBar) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && press) press();
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && release) release();
        break;
    // A key moves the bar after the press; the release comes once the key is
    // let go, so the bar holds the position the key reached.
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isMoveKey(key->key()) && !keyHeld) {
            keyHeld = true;
            if (press) press();
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases arrive while the key is still down and are skipped. The real
        // release of any move key ends the hold, not only the key that began it.
        if (isMoveKey(key->key()) && !key->isAutoRepeat() && keyHeld) {
            keyHeld = false;
            if (release) release();
        }
        break;
    }
    default:
        break;
    }
    // The slider always handles the event itself as well.
    return false;
}
