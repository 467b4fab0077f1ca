// File errors in Russian: the system's error codes, and what a file and its
// folder show when no code is known.

#include "platform/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// Each errno in the table must map to its own fixed reason, with EACCES and EPERM sharing one;
// code 0 gives an empty string, meaning no reason is known.
TEST(FileErrors, SystemCodesHaveRussianReasons) {
    struct Row {
        int code;
        const char* reason;
    } rows[] = {
        {EACCES, "нет прав на запись"}, {EPERM, "нет прав на запись"},   {ENOSPC, "на диске нет места"},
        {EROFS, "диск доступен только для чтения"}, {EISDIR, "это папка, а не файл"},
        {ENOENT, "папка не существует"}, {EDQUOT, "превышена дисковая квота"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SystemErrorText(r.code), QString::fromUtf8(r.reason)) << r.code;
    EXPECT_EQ(SystemErrorText(0), QString());
}

// With code 0 the path itself is inspected: a missing parent folder is named in native separators,
// and a folder in the file's place or a regular file used as a folder each get their own reason. A
// path with nothing wrong gets the generic write error, and a nonzero code overrides what the path
// shows.
TEST(FileErrors, WithoutACodeTheFileAndItsFolderTellWhy) {
    QTemporaryDir dir;
    const QString base = dir.path() + "/";
    ASSERT_TRUE(QDir().mkpath(base + "folder"));
    QFile plain(base + "plain.txt");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Row {
        QString path;
        int code;
        QString reason;
    } rows[] = {
        {base + "missing/order.csv", 0, "папка " + QDir::toNativeSeparators(base + "missing") + " не существует"},
        {base + "folder", 0, "это папка, а не файл"},
        {base + "plain.txt/order.csv", 0, "часть пути - не папка"},
        {base + "fine.csv", 0, "ошибка записи на диск"},
        {base + "fine.csv", ENOSPC, "на диске нет места"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FileWriteError(r.path, r.code), r.reason) << r.path.toStdString();
}

} // namespace
