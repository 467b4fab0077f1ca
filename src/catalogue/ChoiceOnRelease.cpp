/*
 * Holds back a choice made while a mouse button is down on the surface until the last button is
 * released there; the event filter keeps held and pending, and Request either chooses at once or
 * leaves the choice pending.
 */
#include "catalogue/ChoiceOnRelease.h"

#include <QMouseEvent>
#include <QWidget>

TChoiceOnRelease::TChoiceOnRelease(QWidget* surface, std::function<void()> choose)
    : QObject(surface), choose(std::move(choose)) {
    surface->installEventFilter(this);
}

void TChoiceOnRelease::Request() {
    if (held) {
        pending = true;
        return;
    }
    pending = false;
    if (choose) choose();
}

bool TChoiceOnRelease::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        // A new press starts over: a choice left from a press whose release
        // never came is dropped.
        held = true;
        pending = false;
        break;
    // The filter sees the double click before the view does, so held is already set when Request
    // is called while it is handled.
    case QEvent::MouseButtonDblClick:
        held = true;
        break;
    case QEvent::MouseButtonRelease:
        // A release that leaves another button down does not end the press.
        if (static_cast<QMouseEvent*>(e)->buttons() != Qt::NoButton) break;
        held = false;
        if (pending) Request();
        break;
    case QEvent::Hide:
        held = pending = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}
