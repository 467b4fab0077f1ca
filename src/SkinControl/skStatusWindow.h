#pragma once
// The status window shown while pages are laid out or printed: a line of
// text, a progress bar and a cancel button. It stays up between steps and
// lets the user's events through at each step, so "Отмена" works while the
// job runs.

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;

class TStatusWindow : public QDialog {
    Q_OBJECT
public:
    TStatusWindow(QWidget* owner, const QString& caption, const QFont& font);

    // Shows the step's text and progress and handles waiting events; false
    // once the user has cancelled.
    bool Step(const QString& text, int done, int total);
    // For work that cannot be cancelled and has no known length: shows text
    // with a moving bar and no cancel button until done() is true. The user's
    // input waits meanwhile; the windows keep painting.
    void WaitUntil(const QString& text, const std::function<bool()>& done);
    bool Cancelled() const { return cancelled; }
    void Cancel() { cancelled = true; }

protected:
    void reject() override { cancelled = true; }

private:
    QLabel* label;
    QProgressBar* bar;
    QWidget* cancelButton;
    bool cancelled = false;
};
