#include "DatpackUnpack.h"

#include "archive/gPack.h"
#include "archive/gPackNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A folder descriptor closed when it goes out of scope.
class FolderFd {
public:
    explicit FolderFd(int fd = -1) : fd(fd) {}
    ~FolderFd() {
        if (fd >= 0) ::close(fd);
    }
    FolderFd(FolderFd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    FolderFd& operator=(FolderFd&& other) noexcept {
        std::swap(fd, other.fd);
        return *this;
    }
    int get() const { return fd; }
    bool valid() const { return fd >= 0; }

private:
    int fd;
};

// Opens (making it first when missing) the folder called part inside the
// folder at, never following a link: a link planted on the path is refused
// instead of taking the unpack elsewhere.
FolderFd openFolderInside(int at, const QByteArray& part) {
    if (::mkdirat(at, part.constData(), 0777) != 0 && errno != EEXIST) return FolderFd();
    return FolderFd(::openat(at, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Writes bytes to the file leaf of the folder at, through a temporary file
// renamed into place, so a link of that name is replaced, never followed.
bool writeInside(int at, const QByteArray& leaf, const QByteArray& bytes) {
    const QByteArray temporary = ".datpack-" + QByteArray::number(::getpid()) + "-" + leaf;
    ::unlinkat(at, temporary.constData(), 0);
    const int fd =
        ::openat(at, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    const bool ok = ::close(fd) == 0 && done == bytes.size() &&
                    ::renameat(at, temporary.constData(), at, leaf.constData()) == 0;
    if (!ok) ::unlinkat(at, temporary.constData(), 0);
    return ok;
}

} // namespace

int UnpackArchive(const TArchive& archive, const QString& folder,
                  const std::function<void(const QString&)>& report) {
    if (!QDir().mkpath(folder)) {
        report(QStringLiteral("cannot make folder ") + folder);
        return 2;
    }
    const FolderFd root(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root.valid()) {
        report(QStringLiteral("cannot open folder ") + folder);
        return 2;
    }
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
        // Of several records of one name the program reads the last: that
        // one is written, the others are reported.
        const int read = archive.FindEntry(name);
        if (read >= 0 && size_t(read) != i) {
            skip(name,
                 QStringLiteral("entry %1 of the same name is the one the program reads").arg(read + 1));
            continue;
        }
        name.replace('\\', '/');
        const QString key = name.toLower();
        if (written.contains(key)) {
            skip(entries[i].Name(), QStringLiteral("differs from an earlier entry only in letter case"));
            continue;
        }
        QStringList parts = name.split('/');
        const QByteArray leaf = QFile::encodeName(parts.takeLast());
        FolderFd at;
        int atFd = root.get();
        for (const QString& part : parts) {
            at = openFolderInside(atFd, QFile::encodeName(part));
            if (!at.valid()) break;
            atFd = at.get();
        }
        if (!parts.isEmpty() && !at.valid()) {
            skip(entries[i].Name(), QStringLiteral("its folder cannot be made inside ") + folder +
                                        QStringLiteral(" (a link or file is in the way)"));
            continue;
        }
        struct stat existing;
        if (::fstatat(atFd, leaf.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISLNK(existing.st_mode) || S_ISDIR(existing.st_mode))) {
            skip(entries[i].Name(), QStringLiteral("a link or folder of that name is in the way"));
            continue;
        }
        QByteArray bytes;
        const TLookup status = archive.ReadEntry(bytes, static_cast<int>(i));
        total += bytes.size();
        if (total > budget) {
            report(QStringLiteral(
                       "stopped at entry %1 of %2: the entries claim more bytes than the archive holds "
                       "(they overlap); the archive is damaged")
                       .arg(i + 1)
                       .arg(entries.size()));
            return 1;
        }
        if (!writeInside(atFd, leaf, bytes)) {
            skip(entries[i].Name(), QStringLiteral("cannot write ") + folder + '/' + name);
            continue;
        }
        written.insert(key);
        // The program reads such an entry cut to the bytes that are there;
        // the file holds the same, and the damage is told.
        if (status == TLookup::Damaged) {
            report(
                QStringLiteral("damaged entry \"") + entries[i].Name() +
                QStringLiteral("\": it reaches past the end of the archive; written as the program reads it "
                               "(%1 of %2 bytes)")
                    .arg(bytes.size())
                    .arg(entries[i].size));
            ++skipped;
        }
    }
    return skipped ? 1 : 0;
}
