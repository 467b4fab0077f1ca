#include "DatpackUnpack.h"

#include "archive/gPack.h"
#include "archive/gPackNames.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace {

// Whether path lies inside root (both canonical, root without trailing "/").
bool inside(const QString& root, const QString& path) {
    return path == root || path.startsWith(root + '/');
}

} // namespace

int UnpackArchive(const TArchive& archive, const QString& folder, const std::function<void(const QString&)>& report) {
    if (!QDir().mkpath(folder)) {
        report(QStringLiteral("cannot make folder ") + folder);
        return 2;
    }
    const QString root = QFileInfo(folder).canonicalFilePath();
    QSet<QString> written; // lower-cased names
    int skipped = 0;
    const auto skip = [&](QString name, const QString& why) {
        // One line per report, whatever the name holds.
        for (QChar& c : name)
            if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = '?';
        report(QStringLiteral("skipped entry \"") + name + "\": " + why);
        ++skipped;
    };
    // Entries share no bytes in an archive packed by us: together they hold
    // at most the archive's size. Hostile directories point a million
    // entries at the same bytes (each cut to the bytes there), which would
    // write the archive's size a million times over; the unpack stops when
    // the entries written pass the archive's size.
    const qint64 budget = QFileInfo(archive.Name()).size();
    qint64 total = 0;
    const std::vector<TData>& entries = archive.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        QString name = entries[i].Name();
        const QString unsafe = UnsafeEntryName(name);
        if (!unsafe.isEmpty()) {
            skip(name, unsafe);
            continue;
        }
        name.replace('\\', '/');
        const QString key = name.toLower();
        if (written.contains(key)) {
            skip(entries[i].Name(), QStringLiteral("differs from an earlier entry only in letter case"));
            continue;
        }
        const QString path = root + '/' + name;
        const QString parent = QFileInfo(path).absolutePath();
        // Folders already there may be links: the folder made or found must
        // still be inside the root, and the file itself no link.
        if (!QDir().mkpath(parent) || !inside(root, QFileInfo(parent).canonicalFilePath())) {
            skip(entries[i].Name(), QStringLiteral("its folder cannot be made inside ") + folder);
            continue;
        }
        if (QFileInfo(path).isSymLink() || QFileInfo(path).isDir()) {
            skip(entries[i].Name(), QStringLiteral("a link or folder of that name is in the way"));
            continue;
        }
        QByteArray bytes;
        archive.ReadEntry(bytes, static_cast<int>(i));
        total += bytes.size();
        if (total > budget) {
            report(QStringLiteral("stopped at entry %1 of %2: the entries claim more bytes than the archive holds "
                                  "(they overlap); the archive is damaged")
                       .arg(i + 1)
                       .arg(entries.size()));
            return 1;
        }
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            skip(entries[i].Name(), QStringLiteral("cannot write ") + path);
            continue;
        }
        written.insert(key);
    }
    return skipped ? 1 : 0;
}
