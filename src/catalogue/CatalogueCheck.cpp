/*
 * Decides, before any window is built, whether the catalogue can open, and builds the single
 * Russian message shown when it cannot. Each required file is located through the archive. Only
 * when one is missing or cut does the open status choose the message, from the most basic fault
 * (not an archive, unreadable directory) to the most specific (a file missing from an archive that
 * opened).
 */
#include "catalogue/CatalogueCheck.h"

#include <QDir>

namespace {

// Singular word form for one name, plural for several.
QString listOfFiles(const QStringList& names) {
    return (names.size() == 1 ? QStringLiteral("файла ") : QStringLiteral("файлов ")) +
           names.join(QStringLiteral(", "));
}

QString cannotOpen(const QString& why) {
    return QStringLiteral("Каталог не открывается: ") + why + QStringLiteral("\n\nПрограмма будет закрыта.");
}

} // namespace

QStringList RequiredCatalogueFiles() {
    return {QStringLiteral("struct_main.txt"), QStringLiteral("struct_work.txt"),
            QStringLiteral("data\\result.xml")};
}

QString CatalogueOpenProblem(const TArchive& archive, TOpenStatus status, const QString& archiveFile) {
    QStringList missing, cut;
    for (const QString& name : RequiredCatalogueFiles()) {
        const TFileLocation where = archive.Locate(name);
        // A file found but Damaged counts as cut: its message speaks of data running past the
        // archive's end.
        if (!where.Found())
            missing << name;
        else if (where.status == TLookup::Damaged)
            cut << name;
    }
    const QString archiveName = QDir::toNativeSeparators(archiveFile);
    // A damaged archive with every file on disk beside it still opens: the
    // files are read from disk.
    if (missing.isEmpty() && cut.isEmpty()) return {};
    // Whole-archive faults explain every missing file, so they are reported before the per-file
    // lists.
    if (status == TOpenStatus::BadSignature)
        return cannotOpen(
            QStringLiteral("файл %1 - не архив каталога (неверная сигнатура архива).").arg(archiveName));
    if (status == TOpenStatus::Damaged)
        return cannotOpen(
            QStringLiteral("архив %1 повреждён или обрезан: его оглавление не читается.").arg(archiveName));
    if (!cut.isEmpty())
        return cannotOpen(QStringLiteral("архив %1 обрезан или повреждён: данные %2 выходят за его конец.")
                              .arg(archiveName, listOfFiles(cut)));
    // An opened archive with no entries at all gets its own message rather than a list of missing
    // files.
    if (status == TOpenStatus::Opened && archive.Entries().empty())
        return cannotOpen(QStringLiteral("архив %1 пуст.").arg(archiveName));
    if (status == TOpenStatus::Opened)
        return cannotOpen(QStringLiteral("в архиве %1 нет %2.").arg(archiveName, listOfFiles(missing)));
    // No other case matched, so the folder is named instead of an archive.
    return cannotOpen(QStringLiteral("в папке %1 нет ни архива interface.dat, ни %2.")
                          .arg(QDir::toNativeSeparators(archive.Folder()), listOfFiles(missing)));
}
