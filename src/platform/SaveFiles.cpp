/*
 * Handles the user's own saves. SaveFolder picks the starting folder from the folder remembered in
 * the registry store, else the documents folder, else home. AskSaveFile opens the platform dialog
 * there and RememberSaveFolder stores the folder the user chose. SaveBytes writes the file; on
 * failure WriteFailureReason turns the file state into a readable cause for a message box, and on
 * success ReportSaved lets the user open the file or its folder.
 */
#include "platform/SaveFiles.h"

#include "platform/Platform.h"
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace {

const QString FolderKey = QStringLiteral("Software\\Autoparts\\Dialogs");
const QString FolderValue = QStringLiteral("SaveFolder");

bool writableFolder(const QString& folder) {
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isWritable();
}

} // namespace

QString SaveFolder() {
    // A remembered folder is used only while it is still an existing, writable folder; otherwise
    // the next choice is tried.
    if (const auto last = RegistryStore::ReadString(FolderKey, FolderValue); last && writableFolder(*last))
        return QDir::cleanPath(*last);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder is created when it is missing, and used only if it then turns out
    // writable.
    if (!documents.isEmpty() && (QFileInfo(documents).isDir() || QDir().mkpath(documents)) &&
        writableFolder(documents))
        return QDir::cleanPath(documents);
    return QDir::homePath();
}

void RememberSaveFolder(const QString& file) {
    // An empty name is a cancelled dialog, so nothing is stored.
    if (file.isEmpty()) return;
    const QString folder = QFileInfo(file).absolutePath();
    if (writableFolder(folder)) RegistryStore::WriteString(FolderKey, FolderValue, folder);
}

QString AskSaveFile(const QString& filter, const QString& suggestedName, QWidget* owner) {
    // Only the file-name part of the suggestion is kept, so any folder in it cannot override
    // SaveFolder.
    const QString name = QFileInfo(suggestedName).fileName();
    const QString file = platform().askSaveFile(filter, SaveFolder() + "/" + name, owner);
    RememberSaveFolder(file);
    return file;
}

// The checks run from the folder to the file to the volume, and the first that matches gives the
// reason. A write error counts as a full disk only when less than 1 MiB (1024 × 1024 bytes) is
// free.
QString WriteFailureReason(const QString& file, const QFileDevice* device) {
    const QFileInfo info(file);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return QStringLiteral("папки %1 нет.").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (!folder.isDir())
        return QStringLiteral("%1 не папка.").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (info.isDir()) return QStringLiteral("под этим именем уже есть папка.");
    if (info.exists() && !info.isWritable()) return QStringLiteral("файл защищён от записи.");
    if (!info.exists() && !folder.isWritable())
        return QStringLiteral("нет прав на запись в папку %1; выберите другую папку, например «Документы».")
            .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    const QStorageInfo storage(folder.absoluteFilePath());
    if (storage.isValid() && storage.isReadOnly()) return QStringLiteral("диск открыт только для чтения.");
    if (device && device->error() == QFileDevice::WriteError) {
        if (storage.isValid() && storage.bytesAvailable() < 1024 * 1024)
            return QStringLiteral("на диске не хватает места.");
        return QStringLiteral("ошибка записи на диск.");
    }
    return QStringLiteral("файл не открывается для записи.");
}

QString SaveFailedText(const QString& file, const QString& reason) {
    return QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(QDir::toNativeSeparators(file), reason);
}

bool SaveBytes(const QString& file, const QByteArray& bytes, QWidget* owner) {
    QFile out(file);
    // A short write or a failed flush is a failure too. The reason is worked out before close(),
    // while the device still holds its error.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() ||
        !out.flush()) {
        const QString reason = WriteFailureReason(file, &out);
        out.close();
        platform().messageBox(SaveFailedText(file, reason), PlatformServices::Icon::Error, owner);
        return false;
    }
    out.close();
    ReportSaved(file, owner);
    return true;
}

// Asks what to do next through the platform, then opens either the file itself or its folder with
// the "open" verb, using the folder as the working folder.
void ReportSaved(const QString& file, QWidget* owner) {
    const QString native = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    const QString folder = QFileInfo(file).absolutePath();
    switch (platform().askAfterSave(QStringLiteral("Файл сохранён:\n%1").arg(native), owner)) {
    case PlatformServices::SavedAction::Open:
        platform().shellOpen(file, QString(), "open", folder);
        break;
    case PlatformServices::SavedAction::ShowFolder:
        platform().shellOpen(folder, QString(), "open", folder);
        break;
    case PlatformServices::SavedAction::Close:
        break;
    }
}
