// Test entry: a headless application, private settings, data and home
// folders, and the recording platform double, so nothing blocks on a modal
// window and nothing depends on the user's desktop.

#include "platform/Application.h"
#include "platform/RecordingPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The same platform on every machine: offscreen, whatever style, theme
    // or scaling the user's desktop exports.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* name :
         {"QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
          "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY",
          "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_DEVICE_PIXEL_RATIO"})
        qunsetenv(name);
    QTemporaryDir home;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qputenv(name, home.path().toUtf8());
    // The user's documents folder, where save dialogs start, is private too.
    QFile dirs(QDir(home.path()).filePath("user-dirs.dirs"));
    if (dirs.open(QIODevice::WriteOnly))
        dirs.write("XDG_DOCUMENTS_DIR=\"" + QDir(home.path()).filePath("Documents").toUtf8() + "\"\n");
    dirs.close();
    TApplication app(argc, argv);
    setPlatform(std::make_unique<RecordingPlatform>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
