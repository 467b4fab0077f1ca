/*
 * Turns a failed write into a Russian reason: SystemErrorText maps errno codes to fixed phrases,
 * and FileWriteError uses such a phrase when there is one, probing the file, its folder and its
 * disk only when the code is 0 or unlisted; the device overload passes on the file's name.
 */
#include "platform/FileErrors.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

QString SystemErrorText(int code) {
    switch (code) {
    case EACCES:
    case EPERM: return QStringLiteral("нет прав на запись");
    case ENOENT: return QStringLiteral("папка не существует");
    case ENOTDIR: return QStringLiteral("часть пути - не папка");
    case EISDIR: return QStringLiteral("это папка, а не файл");
    case EROFS: return QStringLiteral("диск доступен только для чтения");
    case ENOSPC: return QStringLiteral("на диске нет места");
    case EDQUOT: return QStringLiteral("превышена дисковая квота");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя файла");
    case EEXIST: return QStringLiteral("файл уже существует");
    case ETXTBSY:
    case EBUSY: return QStringLiteral("файл занят другой программой");
    case EMFILE:
    case ENFILE: return QStringLiteral("открыто слишком много файлов");
    case EIO: return QStringLiteral("ошибка ввода-вывода диска");
    default: return {};
    }
}

QString FileWriteError(const QString& path, int code) {
    const QString known = SystemErrorText(code);
    if (!known.isEmpty()) return known;
    const QFileInfo file(path);
    // The folder comes from the absolute path, so a relative file name is checked against the
    // current directory.
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return QStringLiteral("папка %1 не существует").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (!folder.isDir()) return QStringLiteral("часть пути - не папка");
    if (file.isDir()) return QStringLiteral("это папка, а не файл");
    // Storage is looked up for the folder, since the file may not exist yet; an invalid result
    // skips both disk checks.
    const QStorageInfo storage(folder.absoluteFilePath());
    if (storage.isValid() && storage.isReadOnly()) return QStringLiteral("диск доступен только для чтения");
    // The file is checked before its folder, so an existing read-only file is reported even in a
    // writable folder.
    if (file.exists() && !file.isWritable()) return QStringLiteral("нет прав на запись в этот файл");
    if (!folder.isWritable())
        return QStringLiteral("нет прав на запись в папку %1").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    // Only exactly zero free bytes counts as a full disk; anything else falls through to the
    // general wording.
    if (storage.isValid() && storage.bytesAvailable() == 0) return QStringLiteral("на диске нет места");
    return QStringLiteral("ошибка записи на диск");
}

QString FileWriteError(const QFileDevice& file, int code) {
    return FileWriteError(file.fileName(), code);
}
