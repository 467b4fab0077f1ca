#pragma once
// Shared set-up of the fuzz targets: a headless application made once, a
// private program and settings folder, and the recording platform, so no
// message box ever blocks. The program's own boundary for the conversion
// error is copied: it is caught and the run goes on.

#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/RecordingPlatform.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace fuzz {

// The headless application and the recording platform; texts the user
// would see are dropped after every input.
inline RecordingPlatform& Setup() {
    static RecordingPlatform* rec = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        QDir::setCurrent(home.path());
        SetAppFolder(home.path());
        // A window shown modally is closed at once by the loop it runs, so
        // no input can block the run.
        auto* closer = new QTimer;
        QObject::connect(closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        closer->start(0);
        auto recording = std::make_unique<RecordingPlatform>();
        RecordingPlatform* raw = recording.get();
        setPlatform(std::move(recording));
        return raw;
    }();
    rec->clear();
    return *rec;
}

// The program folder of the fuzz run (the current folder), native, with "/".
inline QString Folder() {
    return QDir::currentPath() + '/';
}

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Runs f as the program's event-loop boundary does: a runtime error (a
// value that does not convert, a page or file that is missing, commands
// that call each other without end) is the input's fault and is reported
// to the user, never a crash. Logic errors and exhausted memory stay
// findings.
template <typename F> void Guarded(F&& f) {
    try {
        f();
    } catch (const std::runtime_error&) {
    }
}

} // namespace fuzz
