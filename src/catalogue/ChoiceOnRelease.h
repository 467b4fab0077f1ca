#pragma once
// Makes a window's choice by double click when the mouse button goes up,
// not on the second press. A window that closes on that press leaves the
// press without its release: the pointer stays with the widget that had the
// press (or the button counts as held), so moves over the window below go
// astray until the next click. Choosing on the release closes the window
// only after the press has ended where it began.

#include <QObject>
#include <functional>

class QWidget;

class TChoiceOnRelease : public QObject {
    Q_OBJECT
public:
    // Watches the mouse on surface (a view's viewport); choose makes the
    // choice. Owned by surface.
    TChoiceOnRelease(QWidget* surface, std::function<void()> choose);

    // Chooses now, or, while a button is down on the surface (a double
    // click being handled), when the last button goes up there.
    void Request();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<void()> choose;
    bool held = false;
    bool pending = false;
};
