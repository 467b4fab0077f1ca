#pragma once
// The media player (video and sound): owned by the window, with no parent of
// its own; the described parent control is its display area. The player
// device is made on the first load, never when the window is built. A
// linked track bar follows the play position and seeks when released. At
// the end of a file the player rewinds: stopped at the start, bar at 0.

#include "SkinControl/skControl.h"
#include "SkinControl/skMediaDevice.h"
#include "SkinControl/skTrackLink.h"

#include <QObject>
#include <QPointer>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <memory>

class TSkMedia : public QObject, public TSkControl {
    Q_OBJECT
public:
    explicit TSkMedia(QWidget* window);
    ~TSkMedia() override;

    // The control the video is shown in.
    void SetDisplay(QWidget* area);
    QWidget* Display() const { return display; }
    // Whether the player device exists yet.
    bool HasPlayer() const { return device != nullptr; }
    TMediaDevice* Device() const { return device.get(); }

    // Opens the file (the device is made now if it does not exist) and plays
    // it; an empty name does nothing, a file found nowhere is reported.
    void Load(const QString& file);
    void Pause();
    void Stop();
    void Play();
    void LinkTrackBar(QSlider* bar);
    QSlider* TrackBar() const { return link.Bar(); }
    // Refreshes the track bar every 300 ms while running.
    QTimer* TrackTimer() { return &timer; }
    // What the timer does on each tick.
    void TrackTick();

    QString MediaFileName;

    // How devices are made (tests install a fake); returns the previous way.
    static TMediaDeviceFactory SetDeviceFactory(TMediaDeviceFactory factory);

    QWidget* skWidget() override { return display; }

private:
    void trackPress();
    void trackRelease();
    void sendAction(const QString& action);

    QPointer<QWidget> display;
    std::unique_ptr<TMediaDevice> device;
    QTimer timer;
    TTrackLink link;
};
