/*
 * Declares the Qt-backed services that platform() installs by default; each override is built on
 * Qt dialogs, desktop services or detached processes.
 */
#pragma once
// The real platform services, on Qt dialogs and the desktop's handlers.

#include "platform/Platform.h"

class QtPlatform : public PlatformServices {
public:
    // These overrides omit the base's default arguments. A call through a QtPlatform reference
    // must pass every argument, while a call through PlatformServices gets the defaults.
    void messageBox(const QString& text, Icon icon, QWidget* owner) override;
    void errorBox(const QString& text, QWidget* owner) override;
    void generalError(const QString& text) override;
    QString askOpenFile(const QString& filter, QWidget* owner) override;
    QString askSaveFile(const QString& filter, const QString& suggested, QWidget* owner) override;
    QString defaultPrinter() override;
    bool shellOpen(const QString& file, const QString& parameters, const QString& verb,
                   const QString& workingFolder) override;
    void showHelp(const QString& helpFile, const QString& keyword) override;
    void setWallpaper(const QString& pictureFile, bool tile) override;
    void restartProgram() override;
    void exitProgram(int code) override;
    // These four replace the base class's no-dialog answers with real dialogs.
    bool askPrint(QPrinter& printer, PrintRange& range, QWidget* owner) override;
    int askPageNumber(const QString& caption, int value, int maximum, QWidget* owner) override;
    bool askYesNo(const QString& text, QWidget* owner) override;
    SavedAction askAfterSave(const QString& text, QWidget* owner) override;
};
