#pragma once
// A player's hold on a track bar: the bar's mouse presses and releases (and
// its keyboard moves, taken as a press and a release) go to the player,
// which stops while the user drags and seeks when the bar is let go.

#include <QObject>
#include <QPointer>
#include <QSlider>
#include <functional>

class TTrackLink : public QObject {
    Q_OBJECT
public:
    using Step = std::function<void()>;
    // Replaces any earlier link of the same owner; a null bar unlinks.
    void Link(QSlider* bar, Step onPress, Step onRelease);
    QSlider* Bar() const { return bar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QSlider> bar;
    // The same bar as a plain object: the filter compares against it, since
    // reading bar casts to QSlider, which a bar being destroyed no longer is.
    QPointer<QObject> watchedBar;
    Step press, release;
    bool keyHeld = false;
};
