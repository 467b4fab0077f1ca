#pragma once
// The movie window: the movie of a player shown large in a window of its
// own, with its own track bar, going on from the player's frame. It reads
// the movie the way the player did (archive, then disk), so a movie packed
// in the archive is viewable too. Space pauses and resumes, the bar's keys
// seek, Esc closes.

#include <QPointer>
#include <QWidget>

class TSkFlash;
class TSkTrackBar;
class QLabel;

class TViewFlash : public QWidget {
    Q_OBJECT
public:
    // Shows the movie of the player in its window (made on first use, one
    // per player, closed with it); nothing when the player has no movie.
    static TViewFlash* ShowFor(TSkFlash* source);

    TSkFlash* Player() const { return player; }
    TSkTrackBar* Bar() const { return bar; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Gives the keyboard back to the player's window.
    void closeEvent(QCloseEvent* e) override;

private:
    explicit TViewFlash(TSkFlash* source);
    void open(TSkFlash* source);

    TSkFlash* player;
    TSkTrackBar* bar;
    QLabel* keys;
};
