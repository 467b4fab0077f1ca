#pragma once
// The movie player. No Flash runtime exists here: the player reads the
// frame count and rate from the movie file's header, advances the frames on
// a timer and paints the movie's name and frame. Objects may be placed in
// it. A linked track bar follows the frame and seeks when released.

#include "SkinControl/skControl.h"
#include "SkinControl/skTrackLink.h"

#include <QPointer>
#include <QSlider>
#include <QTimer>
#include <QWidget>

class TSkFlash : public QWidget, public TSkControl {
    Q_OBJECT
public:
    explicit TSkFlash(QWidget* parent);

    // Loads a movie: a missing file shows "Не найден файл " + file, a file
    // that is not a movie says so; either leaves the movie as it was.
    void Load(const QString& file);
    void Play();
    void StopPlay();
    // Frames count from 0; a frame past either end is taken as that end.
    void GotoFrame(int frame);
    int CurrentFrame() const { return frame; }
    int TotalFrames() const { return totalFrames; }
    bool Playing() const { return playing; }
    // The pause toggle: stops a playing movie, otherwise resumes it at the
    // frame where it stopped.
    void PauseToggle();
    // Opens the movie in the outside viewer named in the settings, or with
    // the desktop's handler; nothing from a CD-ROM.
    void ViewOutside();
    void LinkTrackBar(QSlider* bar);
    // A command of the movie itself: "command*arguments" to the dispatcher.
    void FSCommand(const QString& command, const QString& arguments);

    bool Loop = false;
    bool Menu = false;     // the player's own context menu (never shown)
    QString Movie;         // the movie's full name
    QString MediaFileName; // the name passed to Load
    double FrameRate() const { return frameRate; }
    QSlider* TrackBar() const { return link.Bar(); }
    // Refreshes the track bar every 600 ms while running.
    QTimer* TrackTimer() { return &timer; }
    // What the timer does on each tick.
    void TrackTick();
    // The next frame, as the frame timer does it.
    void Advance();

    QWidget* skWidget() override { return this; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void trackPress();
    void trackRelease();
    void sendAction(const QString& action);

    int frame = 0;
    int totalFrames = 0;
    double frameRate = 0;
    bool playing = false;
    QTimer frameTimer;
    QTimer timer;
    TTrackLink link;
};
