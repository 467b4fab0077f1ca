/*
 * Checks a whole catalogue. It opens the archive, given directly or found as interface.dat in a
 * folder, and collects struct_*.txt names from the archive and the folder. Those names are linted
 * as a work queue, so files that a description opens are each checked once. Data files are then
 * checked, source folders are scanned for letter-case clashes, and findings are sorted by file,
 * then line. LintCommand wraps this for the command line.
 */
#include "CatalogueLint.h"

#include "DataLint.h"
#include "DescriptionLint.h"
#include "archive/gPack.h"
#include "archive/gPackUtils.h"
#include "archive/gPackWriter.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cstdio>

namespace {

// Only top-level names count, since anything with a path separator is excluded; the test ignores
// case, so STRUCT_Main.TXT matches.
bool isDescriptionName(const QString& name) {
    const QString lower = name.toLower();
    return !lower.contains('\\') && !lower.contains('/') && lower.startsWith("struct_") &&
           lower.endsWith(".txt");
}

// The description files a catalogue holds: the archive's and the disk's.
QStringList descriptionFiles(const TArchive& archive) {
    QStringList names;
    QSet<QString> seen;
    // Names are lowered before both the duplicate test and storing, so an archive entry and a disk
    // file that differ only in case are listed once.
    auto add = [&](const QString& name) {
        if (isDescriptionName(name) && !seen.contains(name.toLower())) {
            seen.insert(name.toLower());
            names << name.toLower();
        }
    };
    for (const TData& d : archive.Entries())
        add(d.Name());
    for (const QString& f : QDir(archive.Folder()).entryList(QDir::Files))
        add(f);
    names.sort();
    return names;
}

} // namespace

bool LintCatalogue(const QString& path, TFindings& out, QString* error) {
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = path + ": нет такой папки или файла";
        return false;
    }
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    TArchive archive(folder);
    // When FindOnDisk gives an empty name, nothing is opened and only the folder's own files are
    // read.
    const QString archiveName =
        info.isDir() ? FindOnDisk(folder + "/interface.dat") : info.absoluteFilePath();
    if (!archiveName.isEmpty()) {
        const TOpenStatus status = archive.Open(archiveName);
        // Other open statuses are let through; only a bad signature or a damaged directory stops
        // the lint.
        if (status == TOpenStatus::BadSignature || status == TOpenStatus::Damaged) {
            *error = archiveName + ": это не архив каталога (неверная сигнатура или оглавление)";
            return false;
        }
    }
    QStringList queue = descriptionFiles(archive);
    if (queue.isEmpty()) {
        *error = path + ": нет каталога (ни interface.dat, ни struct_main.txt)";
        return false;
    }
    QSet<QString> done;
    while (!queue.isEmpty()) {
        const QString name = queue.takeFirst();
        // A file opened from several descriptions is linted once; done also ends cycles where
        // descriptions open each other.
        if (done.contains(name)) continue;
        done.insert(name);
        QByteArray bytes;
        // A missing file is skipped here without a finding; the description that names it reports
        // it.
        if (archive.Load(bytes, name) == TLookup::NotFound) continue; // reported where it is named
        QStringList opened;
        LintDescription(name, DecodeText(bytes), archive, out, &opened);
        // Names the description opened join the end of the queue, so the walk goes breadth first.
        queue << opened;
    }
    LintCatalogueData(archive, out);
    // A source folder: names the archive would not tell apart stop the pack.
    if (info.isDir())
        for (const auto& [first, second] : LetterCaseClashes(folder))
            out.push_back(
                {second, 0,
                 "имя отличается от " + first +
                     " только регистром букв: в архиве это одно имя, и datpack pack папку не примет; "
                     "переименуйте один из файлов"});
    // stable_sort keeps the order in which findings were added within the same file and line.
    std::stable_sort(out.begin(), out.end(), [](const TFinding& a, const TFinding& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return true;
}

int LintCommand(const QStringList& args) {
    if (args.size() != 2) {
        std::fputs("usage: datpack lint FOLDER|ARCHIVE\n", stderr);
        return 2;
    }
    TFindings findings;
    QString error;
    if (!LintCatalogue(args[1], findings, &error)) {
        std::fprintf(stderr, "datpack: %s\n", error.toUtf8().constData());
        return 2;
    }
    QByteArray text;
    for (const TFinding& f : findings)
        text += FindingText(f).toUtf8() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    // Returns 1 when there is any finding and 0 when there are none; 2 is only for usage or a
    // failed run.
    return findings.empty() ? 0 : 1;
}
