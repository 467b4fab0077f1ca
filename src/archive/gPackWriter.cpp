/*
 * Writes archives: every entry's data in order after a 15-byte header, then a directory with a
 * name, size, offset and scramble flag per entry, and finally the directory's offset patched into
 * the header. CollectFolder turns a folder tree into sorted entries and rejects names the archive
 * could not hold or give back; PackFolder chains it with WriteArchive. QSaveFile keeps the target
 * untouched until commit, so every early return leaves the old file, or none. Sizes and offsets
 * are stored as 32-bit little-endian values, so the whole archive must stay below 2^31 bytes.
 */
#include "archive/gPackWriter.h"

#include "archive/gPack.h"
#include "archive/gPackNames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {

// Returns false so a caller can write "return fail(...)"; a null error means no reason is wanted.
bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

// Least significant byte first whatever the host order: 300 becomes 2C 01 00 00.
void appendInt32(QByteArray& out, int32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// The encoder's error flag catches characters windows-1251 lacks; the 255-byte limit comes from
// the single length byte that starts each directory record.
bool encodeName(const QString& name, QByteArray& out, QString* error) {
    QStringEncoder encoder("windows-1251");
    out = encoder.encode(name);
    if (encoder.hasError()) return fail(error, QStringLiteral("name cannot be stored in cp1251: ") + name);
    if (out.size() > 255) return fail(error, QStringLiteral("name longer than 255 bytes: ") + name);
    return true;
}

} // namespace

bool WriteArchive(const QString& archive, const std::vector<PackEntry>& entries, bool scramble,
                  QString* error) {
    QSaveFile out(archive);
    if (!out.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("cannot write ") + archive + ": " + out.errorString());
    // An empty list writes no header: the committed file has length 0.
    if (entries.empty()) {
        if (!out.commit())
            return fail(error, QStringLiteral("cannot write ") + archive + ": " + out.errorString());
        return true;
    }

    // Layout: 3 signature bytes, a 4-byte reserved field at offset 3 and an 8-byte directory
    // offset at offset 7, so data starts at byte 15.
    QByteArray header("BMA", 3);
    header.append(12, '\0'); // reserved field 0, directory offset filled in last
    out.write(header);

    QByteArray directory;
    qint64 position = header.size();
    constexpr qint64 limit = std::numeric_limits<int32_t>::max();
    for (const PackEntry& e : entries) {
        QByteArray encoded;
        if (!encodeName(e.name, encoded, error)) return false;
        // A copy, so scrambling leaves the caller's entries unchanged.
        QByteArray data = e.data;
        // A sourcePath wins over data; the file is held in memory only while its own entry is
        // written.
        if (!e.sourcePath.isEmpty()) {
            QFile in(e.sourcePath);
            if (!in.open(QIODevice::ReadOnly))
                return fail(error, QStringLiteral("cannot read ") + e.sourcePath);
            data = in.readAll();
        }
        // Checked before writing: position 2,147,483,000 plus 1,000 bytes passes 2,147,483,647 and
        // fails.
        if (position + data.size() > limit) return fail(error, QStringLiteral("archive larger than 2 GB"));
        if (scramble)
            for (char& c : data)
                c = static_cast<char>(c ^ ArchiveKeyByte);
        // Record: length byte, encoded name, size, offset, scramble flag.
        directory.append(static_cast<char>(encoded.size()));
        directory.append(encoded);
        appendInt32(directory, static_cast<int32_t>(data.size()));
        appendInt32(directory, static_cast<int32_t>(position));
        directory.append(scramble ? '\1' : '\0');
        // A short write fails at once; the uncommitted QSaveFile then discards the partial output.
        if (out.write(data) != data.size()) return fail(error, QStringLiteral("cannot write ") + archive);
        position += data.size();
    }
    if (position + directory.size() > limit) return fail(error, QStringLiteral("archive larger than 2 GB"));
    out.write(directory);
    char offset[8];
    // The directory follows the last data, so position is now its offset.
    qToLittleEndian<quint64>(static_cast<quint64>(position), offset);
    // The seek back to the offset field comes only after all data and the directory are out;
    // commit then replaces the target in one step.
    if (!out.seek(7) || out.write(offset, 8) != 8 || !out.commit())
        return fail(error, QStringLiteral("cannot write ") + archive + ": " + out.errorString());
    return true;
}

namespace {

// The files under base as archive entries (unsorted), each name checked
// only for letter case.
std::vector<PackEntry> filesUnder(const QDir& base) {
    std::vector<PackEntry> entries;
    // Hidden files are included, and names are lower-cased with backslash separators.
    QDirIterator it(base.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString name = base.relativeFilePath(path).toLower();
        name.replace('/', '\\');
        entries.push_back({name, {}, path});
    }
    // Sorting puts names that are equal after lower-casing side by side, which clashesOf relies
    // on; the source path breaks ties so the order does not depend on the directory listing.
    std::sort(entries.begin(), entries.end(), [](const PackEntry& a, const PackEntry& b) {
        return a.name != b.name ? a.name < b.name : a.sourcePath < b.sourcePath;
    });
    return entries;
}

// Neighbours of sorted entries that would be one entry in the archive.
std::vector<std::pair<QString, QString>> clashesOf(const std::vector<PackEntry>& sorted, const QDir& base) {
    std::vector<std::pair<QString, QString>> out;
    // Only neighbours are compared: three files differing only in case give two pairs, first with
    // second and second with third.
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i].name == sorted[i - 1].name)
            out.emplace_back(base.relativeFilePath(sorted[i - 1].sourcePath),
                             base.relativeFilePath(sorted[i].sourcePath));
    return out;
}

} // namespace

std::vector<std::pair<QString, QString>> LetterCaseClashes(const QString& folder) {
    // Made absolute so relativeFilePath gives paths relative to folder whatever the working
    // directory.
    const QDir base(QFileInfo(folder).absoluteFilePath());
    return clashesOf(filesUnder(base), base);
}

bool CollectFolder(const QString& folder, std::vector<PackEntry>& entries, QString* error) {
    const QFileInfo root(folder);
    if (!root.isDir()) return fail(error, QStringLiteral("not a folder: ") + folder);
    const QDir base(root.absoluteFilePath());
    entries = filesUnder(base);
    // Every name is checked before anything is written, so a bad name fails with the target
    // archive untouched.
    for (const PackEntry& e : entries) {
        QByteArray encoded;
        if (!encodeName(e.name, encoded, error)) return false;
        // A name unpacking would skip (a "\" or ":" inside a file name here)
        // would not come back as it went in.
        const QString unsafe = UnsafeEntryName(e.name);
        if (!unsafe.isEmpty()) return fail(error, unsafe + ": " + e.sourcePath);
    }
    const auto clashes = clashesOf(entries, base);
    // Only the first clash is reported; the suggestion puts "-2" before the suffix, e.g. "Pic.BMP"
    // becomes "Pic-2.BMP".
    if (!clashes.empty())
        return fail(error,
                    QStringLiteral("%1 and %2 would be one entry: names in the archive ignore letter case; "
                                   "rename one of them (e.g. %3)")
                        .arg(clashes.front().first, clashes.front().second,
                             QFileInfo(clashes.front().second).completeBaseName() + "-2." +
                                 QFileInfo(clashes.front().second).suffix()));
    return true;
}

bool PackFolder(const QString& folder, const QString& archive, bool scramble, QString* error) {
    std::vector<PackEntry> entries;
    // && stops after a failed collection, so no archive is created or replaced then.
    return CollectFolder(folder, entries, error) && WriteArchive(archive, entries, scramble, error);
}
