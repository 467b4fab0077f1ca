#pragma once
// The ring a button, check box or radio button shows while the keyboard
// focus is on it and came from the keyboard (Tab, a hot key), drawn over the
// control whatever its skin says, so that Tab never moves invisibly. Its
// colour is the control's highlight colour (a skin sets it with
// "selection-background-color"), lined inside with a contrasting one, so it
// shows on a control of any colour.

#include <QWidget>

class TFocusRing : public QWidget {
    Q_OBJECT
public:
    // Gives the control a ring of its own (once; the control owns it).
    static TFocusRing* Install(QWidget* control);
    // The control's ring, or null.
    static TFocusRing* Of(const QWidget* control);
    // The colour drawn inside the ring's own: near black beside a light
    // colour, white beside a dark one.
    static QColor ContrastOf(const QColor& colour);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    explicit TFocusRing(QWidget* control);
    QWidget* control;
};
