#pragma once
// The one seam for everything that blocks on the user or leaves the process:
// message boxes, the general error report, file dialogs, printing checks,
// shell open, run, help, wallpaper and restart. The real implementation uses
// Qt; tests install a recording double and read the texts a user would see.

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;
class QPrinter;

class PlatformServices {
public:
    enum class Icon { None, Information, Warning, Error, Question };

    virtual ~PlatformServices() = default;

    // A plain message box with an OK button.
    virtual void messageBox(const QString& text, Icon icon = Icon::None, QWidget* owner = nullptr) = 0;
    // The runtime's error box: error icon and one Yes button.
    virtual void errorBox(const QString& text, QWidget* owner = nullptr) = 0;
    // The application's general error report (uncaught run-time errors).
    virtual void generalError(const QString& text) = 0;
    // Open and save dialogs; empty when cancelled. Filters in Qt's syntax.
    virtual QString askOpenFile(const QString& filter, QWidget* owner = nullptr) = 0;
    virtual QString askSaveFile(const QString& filter, const QString& suggested,
                                QWidget* owner = nullptr) = 0;
    // The default printer's name; empty when the system has none.
    virtual QString defaultPrinter() = 0;
    // Opens a file or folder with the desktop's handler (verb "open", "edit").
    virtual bool shellOpen(const QString& file, const QString& parameters, const QString& verb,
                           const QString& workingFolder) = 0;
    // Shows the help file at a keyword.
    virtual void showHelp(const QString& helpFile, const QString& keyword) = 0;
    // Makes a picture file the desktop wallpaper; silent on failure.
    virtual void setWallpaper(const QString& pictureFile, bool tile) = 0;
    // Starts the program again and ends this instance.
    virtual void restartProgram() = 0;
    // Ends the program at once with the exit code.
    virtual void exitProgram(int code) = 0;

    // Printing. The print dialog's page numbers: the allowed span, the range
    // proposed and chosen, and whether the user chose a range.
    struct PrintRange {
        int minPage = 1;
        int maxPage = 9999;
        int fromPage = 1;
        int toPage = 1;
        bool pageRange = false;
    };
    // The print dialog on the printer; false when cancelled. A printer that
    // writes PDF asks for its file name here.
    // Services without dialogs (console tools) answer as if cancelled.
    virtual bool askPrint(QPrinter& printer, PrintRange& range, QWidget* owner = nullptr);
    // The go-to-page dialog: a page number from 1 to maximum, 0 when cancelled.
    virtual int askPageNumber(const QString& caption, int value, int maximum, QWidget* owner = nullptr);
    // A question with Yes and No buttons (No the default); true for Yes.
    // Services without dialogs answer No.
    virtual bool askYesNo(const QString& text, QWidget* owner = nullptr);
    // After a file was saved: the message with «Открыть», «Показать в папке»
    // and a closing button; what the user chose. Services without dialogs
    // answer Close.
    enum class SavedAction { Close, Open, ShowFolder };
    virtual SavedAction askAfterSave(const QString& text, QWidget* owner = nullptr);
};

// The process-wide services. Never null: the Qt implementation by default.
PlatformServices& platform();
// Replaces the services (tests install a recording double); returns the old one.
std::unique_ptr<PlatformServices> setPlatform(std::unique_ptr<PlatformServices> services);

// Short forms for the most common calls.
inline void ShowMessage(const QString& text) {
    platform().messageBox(text);
}
