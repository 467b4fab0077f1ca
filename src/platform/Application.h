#pragma once
// The application object: catches errors that escape an event handler (the
// conversion error above all), shows them through the general error report
// and keeps the program running.

#include <QApplication>

class QTranslator;

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Loads Qt's own Russian translations (its dialogs, buttons and messages),
// whatever the system's language: the program and its catalogues speak
// Russian. The translator installed (owned by the application), or null
// when Qt's translation files are not installed.
QTranslator* InstallQtTranslations();

// Whether a window can be shown to someone: a display, or a platform named
// for Qt that is not one drawing into memory (offscreen, minimal).
bool DisplayAvailable();

// The program's title (the form key `title`): message boxes carry it. It is
// not Qt's display name, which Qt would append to every window's title, so
// the main window's caption and the title would stand side by side there.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// Runs f, showing any escaping error through the general error report.
// Returns false when f raised.
template <typename F> bool GuardedCall(F&& f);

bool ReportException(); // call inside a catch(...) block; shows the error

template <typename F> bool GuardedCall(F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        return ReportException();
    }
}
