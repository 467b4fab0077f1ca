// The program entry: the command line, the application, the main window,
// the message loop.

#include "app/StartOptions.h"
#include "catalogue/uMain.h"
#include "platform/Application.h"
#include "platform/Paths.h"
#include "platform/Platform.h"

#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

// The folder of the program's own file, known before the application exists.
QString programFolder(const char* argv0) {
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString path = self.exists() ? self.canonicalFilePath() : QString::fromLocal8Bit(argv0);
    return AddSlash(QFileInfo(path).absolutePath());
}

void startApplication() {
    QApplication::setApplicationName("autoparts");
    QApplication::setApplicationDisplayName("Автозапчасти");
    // Message boxes shown before a description names the title.
    SetApplicationTitle(QStringLiteral("Автозапчасти"));
    InstallQtTranslations();
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QString folder = programFolder(argv[0]);
    const TStartOptions options = ParseStartOptions(args, folder, InstalledDemoFolder(folder));
    if (options.kind != TStartOptions::Run) {
        const QByteArray text = options.message.toUtf8();
        std::fputs(text.constData(), options.kind == TStartOptions::Fail ? stderr : stdout);
        if (options.kind == TStartOptions::Fail) std::fputs("\n", stderr);
        // Started from the desktop there is no terminal to read: a missing
        // catalogue is told in a window as well.
        if (options.showInWindow && DisplayAvailable()) {
            TApplication app(argc, argv);
            startApplication();
            platform().messageBox(options.windowMessage, PlatformServices::Icon::Error);
        }
        return options.kind == TStartOptions::Fail ? 2 : 0;
    }

    TApplication app(argc, argv);
    startApplication();
    // The catalogue folder plays the program's folder: the archive, the data
    // and every relative name of the descriptions are found there.
    SetAppFolder(options.folder);
    int code = 0;
    {
        TfrmMain window;
        // A catalogue that cannot be opened was told in one message.
        if (window.StartFailed()) return 1;
        window.show();
        code = app.exec();
    }
    return code;
}
