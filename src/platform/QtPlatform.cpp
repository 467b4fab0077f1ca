/*
 * Implements the default platform services on Qt. Message boxes and input dialogs are modal and
 * parented to the given window or the active one; the file and print dialogs work the same way.
 * Anything that leaves the program goes to the desktop's URL handler or to a detached process.
 * Dialogs show the application title and Russian button labels. Methods that ask return empty,
 * false, 0 or Close when the user cancels.
 */
#include "platform/QtPlatform.h"

#include "platform/Application.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

namespace {

// Icon::None, and any value without a case, gives a box with no icon.
QMessageBox::Icon toQt(PlatformServices::Icon icon) {
    switch (icon) {
    case PlatformServices::Icon::Information:
        return QMessageBox::Information;
    case PlatformServices::Icon::Warning:
        return QMessageBox::Warning;
    case PlatformServices::Icon::Error:
        return QMessageBox::Critical;
    case PlatformServices::Icon::Question:
        return QMessageBox::Question;
    case PlatformServices::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// With no owner the dialog is parented to whichever window is active, so it stays above it; when
// no window is active the dialog has no parent.
QWidget* ownerOrActive(QWidget* owner) {
    return owner ? owner : QApplication::activeWindow();
}

} // namespace

void QtPlatform::messageBox(const QString& text, Icon icon, QWidget* owner) {
    QMessageBox box(toQt(icon), ApplicationTitle(), text, QMessageBox::Ok, ownerOrActive(owner));
    box.setObjectName("skinMessageBox");
    box.exec();
}

void QtPlatform::errorBox(const QString& text, QWidget* owner) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Yes, ownerOrActive(owner));
    box.setObjectName("skinMessageBox");
    box.exec();
}

// The box is always parented to the active window, as the call carries no owner, and unlike the
// other boxes it gets no object name.
void QtPlatform::generalError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool QtPlatform::askYesNo(const QString& text, QWidget* owner) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), text, QMessageBox::Yes | QMessageBox::No,
                    ownerOrActive(owner));
    box.setObjectName("skinMessageBox");
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Нет"));
    // Enter answers No, and any result other than Yes, including closing the box, counts as No.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

PlatformServices::SavedAction QtPlatform::askAfterSave(const QString& text, QWidget* owner) {
    QMessageBox box(QMessageBox::Information, ApplicationTitle(), text, QMessageBox::NoButton,
                    ownerOrActive(owner));
    box.setObjectName("skinMessageBox");
    QPushButton* open = box.addButton(QStringLiteral("Открыть"), QMessageBox::AcceptRole);
    QPushButton* folder = box.addButton(QStringLiteral("Показать в папке"), QMessageBox::ActionRole);
    QPushButton* close = box.addButton(QStringLiteral("Закрыть"), QMessageBox::RejectRole);
    // Close is both the default and the escape button, so Enter and Escape give Close; any ending
    // not on the other two buttons is also Close.
    box.setDefaultButton(close);
    box.setEscapeButton(close);
    box.exec();
    if (box.clickedButton() == open) return SavedAction::Open;
    if (box.clickedButton() == folder) return SavedAction::ShowFolder;
    return SavedAction::Close;
}

QString QtPlatform::askOpenFile(const QString& filter, QWidget* owner) {
    // An empty caption and starting folder leave both to the dialog; a cancelled dialog returns an
    // empty string.
    return QFileDialog::getOpenFileName(ownerOrActive(owner), QString(), QString(), filter);
}

QString QtPlatform::askSaveFile(const QString& filter, const QString& suggested, QWidget* owner) {
    return QFileDialog::getSaveFileName(ownerOrActive(owner), QString(), suggested, filter);
}

QString QtPlatform::defaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a system printer the built-in PDF printer stands in.
    return info.isNull() ? QStringLiteral("PDF") : info.printerName();
}

bool QtPlatform::shellOpen(const QString& file, const QString& parameters, const QString& verb,
                           const QString& workingFolder) {
    if (file.isEmpty()) return false;
    // Web pages and mail addresses go to the user's browser or mail program.
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (file.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return QDesktopServices::openUrl(QUrl(file, QUrl::TolerantMode));
    const QFileInfo info(file);
    // Parameters always force a direct start. Without them, only an executable that is not a
    // folder is started, since folders also carry the execute bit on Unix. For example,
    // "notes.txt" goes to the desktop handler, while "tool" with parameters "-a b" starts with
    // arguments -a and b in workingFolder.
    if (!parameters.isEmpty() || (info.isExecutable() && !info.isDir())) {
        return QProcess::startDetached(file, QProcess::splitCommand(parameters), workingFolder);
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void QtPlatform::showHelp(const QString& helpFile, const QString& keyword) {
    QUrl url = QUrl::fromLocalFile(helpFile);
    if (!keyword.isEmpty()) url.setFragment(keyword);
    QDesktopServices::openUrl(url);
}

void QtPlatform::setWallpaper(const QString& pictureFile, bool tile) {
    const QString uri = QUrl::fromLocalFile(pictureFile).toString();
    // Runs two detached gsettings calls on the GNOME background keys without waiting for either.
    // Tiling maps to the "wallpaper" option and anything else to "stretched".
    QProcess::startDetached("gsettings", {"set", "org.gnome.desktop.background", "picture-uri", uri});
    QProcess::startDetached("gsettings", {"set", "org.gnome.desktop.background", "picture-options",
                                          tile ? "wallpaper" : "stretched"});
}

void QtPlatform::restartProgram() {
    // Argument 0 is the program path, so mid(1) passes on only the real arguments; the new process
    // is started before this one begins to exit.
    QProcess::startDetached(QApplication::applicationFilePath(), QApplication::arguments().mid(1));
    exitProgram(0);
}

void QtPlatform::exitProgram(int code) {
    // Leaves every running event loop, so that the main window is destroyed
    // in order and saves what it keeps; the queued call covers a request
    // made before the main loop runs.
    QCoreApplication::exit(code);
    QMetaObject::invokeMethod(
        qApp, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

bool QtPlatform::askPrint(QPrinter& printer, PrintRange& range, QWidget* owner) {
    QPrintDialog dialog(&printer, ownerOrActive(owner));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(range.minPage, range.maxPage);
    dialog.setFromTo(range.fromPage, range.toPage);
    if (owner) dialog.setFont(owner->font());
    if (dialog.exec() != QDialog::Accepted) return false;
    // When the user prints all pages, fromPage and toPage keep the proposed values and pageRange
    // becomes false.
    range.pageRange = dialog.printRange() == QAbstractPrintDialog::PageRange;
    if (range.pageRange) {
        range.fromPage = dialog.fromPage();
        range.toPage = dialog.toPage();
    }
    return true;
}

int QtPlatform::askPageNumber(const QString& caption, int value, int maximum, QWidget* owner) {
    QInputDialog dialog(ownerOrActive(owner));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(QStringLiteral("Номер страницы:"));
    dialog.setInputMode(QInputDialog::IntInput);
    // qMax keeps the range valid when maximum is 0 or less, so 0 gives 1 to 1; a cancel returns 0,
    // which this range never produces.
    dialog.setIntRange(1, qMax(1, maximum));
    dialog.setIntValue(value);
    if (owner) dialog.setFont(owner->font());
    return dialog.exec() == QDialog::Accepted ? dialog.intValue() : 0;
}
