#pragma once
// The splash window a form's `splash` key opens while the window is built,
// with an optional progress bar that steps once per object.

#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QWidget>

class TSkSplash {
public:
    TSkSplash() = default;
    ~TSkSplash() { Close(); }
    TSkSplash(const TSkSplash&) = delete;
    TSkSplash& operator=(const TSkSplash&) = delete;

    // "picture*step*left*top*width*height": the picture, then the progress
    // bar's step and place (any fields left out keep their values).
    void Show(const QString& value);
    // One step of the progress bar; past 100 it starts again at one step.
    void Step();
    void Close();
    // Fills the bar (a splash kept open after the build).
    void Finish();

    QWidget* Window() const { return splash; }
    QProgressBar* Progress() const { return progress; }

private:
    QPointer<QWidget> splash;
    QPixmap picture;
    QPointer<QProgressBar> progress;
    int step = 1;
};
