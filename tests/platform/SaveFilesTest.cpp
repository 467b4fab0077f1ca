// Where saved files go: the documents folder, then the folder last saved
// to; what a finished or a failed save tells the user.

#include "platform/SaveFiles.h"

#include "platform/RegistryStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct SaveFiles : ::testing::Test {
    RecordingPlatformGuard rec;
    TempAppFolder program; // the program's folder is the current folder, as when started
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    void SetUp() override { RegistryStore::DeleteValue("Software\\Autoparts\\Dialogs", "SaveFolder"); }
};

TEST_F(SaveFiles, DialogsStartInTheDocumentsFolderThenInTheLastOneUsed) {
    QDir(documents).removeRecursively();
    ASSERT_FALSE(documents.isEmpty());
    EXPECT_FALSE(documents.startsWith(QDir::cleanPath(program.path())));
    // Nothing saved yet: the documents folder, made when it is missing.
    rec->saveAnswer.clear();
    EXPECT_TRUE(AskSaveFile("Таблица CSV (*.csv)", "заказ.csv").isEmpty());
    EXPECT_EQ(rec->texts("save"), QStringList{"Таблица CSV (*.csv)|" + documents + "/заказ.csv"});
    EXPECT_TRUE(QFileInfo(documents).isDir());
    // A file saved elsewhere: the next dialog starts there, in a later run too
    // (the folder is in the settings store).
    QTemporaryDir elsewhere;
    rec->saveAnswer = elsewhere.filePath("группа.pdf");
    EXPECT_EQ(AskSaveFile("Документ PDF (*.pdf)", "Группа 3722.pdf"), rec->saveAnswer);
    EXPECT_EQ(SaveFolder(), QDir::cleanPath(elsewhere.path()));
    rec->clear();
    AskSaveFile("Документ PDF (*.pdf)", "/usr/share/autoparts/x.pdf");
    EXPECT_EQ(rec->texts("save"),
              QStringList{"Документ PDF (*.pdf)|" + QDir::cleanPath(elsewhere.path()) + "/x.pdf"});
    // A cancelled dialog keeps it; a folder that is gone falls back to the documents.
    rec->saveAnswer.clear();
    AskSaveFile("*.*", "a");
    EXPECT_EQ(SaveFolder(), QDir::cleanPath(elsewhere.path()));
    elsewhere.remove();
    EXPECT_EQ(SaveFolder(), documents);
}

TEST_F(SaveFiles, AFinishedSaveSaysWhereAndOffersToOpenTheFileOrItsFolder) {
    const QString file = program.writeText("out/заказ.csv", "x");
    const QString folder = QFileInfo(file).absolutePath();
    struct Row {
        PlatformServices::SavedAction answer;
        QStringList shell;
    } rows[] = {
        {PlatformServices::SavedAction::Close, {}},
        {PlatformServices::SavedAction::Open, {"open|" + file + "||" + folder}},
        {PlatformServices::SavedAction::ShowFolder, {"open|" + folder + "||" + folder}},
    };
    for (const Row& row : rows) {
        rec->clear();
        rec->savedAnswer = row.answer;
        ReportSaved(file);
        EXPECT_EQ(rec->texts("saved"), QStringList{"Файл сохранён:\n" + QDir::toNativeSeparators(file)});
        EXPECT_EQ(rec->texts("shell"), row.shell);
    }
}

TEST_F(SaveFiles, FailuresAreNamedInTheUsersWords) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("locked");
    QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
    QDir(dir.path()).mkdir("folder.pdf");
    const bool root = geteuid() == 0; // permissions do not stop root
    struct Row {
        QString file;
        QString reason;
        bool needsUser;
    } rows[] = {
        {dir.filePath("no/such/x.pdf"), "папки " + dir.filePath("no/such") + " нет.", false},
        {dir.filePath("folder.pdf"), "под этим именем уже есть папка.", false},
        {dir.filePath("locked/x.csv"),
         "нет прав на запись в папку " + dir.filePath("locked") +
             "; выберите другую папку, например «Документы».",
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        if (row.needsUser && root) continue;
        EXPECT_EQ(WriteFailureReason(row.file), row.reason);
        EXPECT_EQ(SaveFailedText(row.file, row.reason),
                  "Не удалось сохранить файл «" + row.file + "»: " + row.reason);
    }
    QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
