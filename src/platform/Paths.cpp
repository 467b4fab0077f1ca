#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStandardPaths>

namespace {
QString& appFolderOverride() {
    static QString folder;
    return folder;
}
} // namespace

QString AppFolder() {
    if (!appFolderOverride().isEmpty()) return appFolderOverride();
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return AddSlash(dir);
}

void SetAppFolder(const QString& folder) {
    appFolderOverride() = folder.isEmpty() ? QString() : AddSlash(NativePath(folder));
}

QString WindowsFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    QDir().mkpath(dir);
    return AddSlash(dir);
}

bool IsAbsoluteName(const QString& name) {
    return (name.size() >= 2 && name[1] == ':') || name.startsWith('/');
}

QString AddSlash(const QString& path) {
    if (path.isEmpty() || IsSeparator(path.back())) return path;
    return path + '/';
}

QString DropSlash(const QString& path) {
    if (!path.isEmpty() && IsSeparator(path.back())) return path.chopped(1);
    return path;
}

QString AbsoluteFrom(const QString& path, const QString& folder) {
    if (path.isEmpty() || IsAbsoluteName(path)) return path;
    QString rest = path;
    if (rest.startsWith('\\')) rest.remove(0, 1);
    return folder + rest;
}

QString AbsoluteFromApp(const QString& path) {
    return AbsoluteFrom(path, AppFolder());
}

QString RelativeToApp(const QString& path) {
    if (path.contains(':') || path.startsWith('/')) return path.mid(AppFolder().size());
    return path;
}

QString ResolveRelative(const QString& path, const QString& base) {
    if (path.isEmpty() || IsAbsoluteName(path)) return path;
    QString b = AddSlash(NativePath(base.isEmpty() ? AppFolder() : base));
    // Each ".." takes back the folder before it, or climbs one folder of the
    // base when nothing of the path is left to take back; "." and doubled
    // separators drop out.
    const QStringList parts = NativePath(path).split('/');
    QStringList kept;
    int levels = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part == QLatin1String("..")) {
            if (kept.isEmpty())
                ++levels;
            else
                kept.removeLast();
        } else if (part != QLatin1String(".") && (!part.isEmpty() || i == parts.size() - 1)) {
            kept << part;
        }
    }
    for (int i = 0; i < levels; ++i) {
        const QString folder = DropSlash(b);
        // Nothing lies above the root or a drive.
        if (folder.isEmpty() || (folder.size() == 2 && folder[1] == ':')) break;
        const qsizetype cut = folder.lastIndexOf('/');
        b = cut < 0 ? QString() : folder.left(cut + 1);
    }
    return b + kept.join('/');
}

QString NativePath(const QString& name) {
    QString out = name;
    out.replace('\\', '/');
    return out;
}

QString ArchiveName(const QString& name) {
    QString out = name.toLower();
    out.replace('/', '\\');
    return out;
}

namespace {

// Folder listings for the case-insensitive look-up: folder -> its entries,
// case-folded name -> real name (the first in name order when several
// differ only in case). A strip or a page asks for many names in one
// folder; listing the folder once instead of once per name makes that
// linear. A listing is trusted for a name it holds only when that entry
// still exists, and for a name it lacks only while the folder's
// modification time is unchanged and the listing was taken well after it
// (a change within the clock's resolution would not show in the time).
class ListingCache {
public:
    QString match(const QString& parent, const QString& part) {
        // Relative names are listed from the current folder, kept under its
        // full name so a change of folder never meets an old listing.
        const QString folder = parent.isEmpty() ? AddSlash(QDir::currentPath()) : parent;
        const QString key = part.toCaseFolded();
        QMutexLocker lock(&mutex);
        if (enabled) {
            const auto it = listings.constFind(folder);
            if (it != listings.cend()) {
                const QString real = it->entries.value(key);
                if (!real.isEmpty() && QFileInfo::exists(folder + real)) return real;
                if (real.isEmpty() && it->trusted && modified(folder) == it->modified) return {};
            }
        }
        Listing listing = list(folder);
        QString real = listing.entries.value(key);
        if (enabled) {
            if (listings.size() >= maxFolders) listings.clear();
            listings.insert(folder, std::move(listing));
        }
        return real;
    }
    void setEnabled(bool on) {
        QMutexLocker lock(&mutex);
        enabled = on;
        listings.clear();
    }

private:
    struct Listing {
        QHash<QString, QString> entries;
        qint64 modified = 0;
        bool trusted = false;
    };
    static qint64 modified(const QString& folder) {
        return QFileInfo(folder).fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
    }
    static Listing list(const QString& folder) {
        Listing listing;
        listing.modified = modified(folder);
        const QDir dir(folder);
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDir::Name | QDir::IgnoreCase);
        listing.entries.reserve(entries.size());
        for (const QString& entry : entries) {
            const QString key = entry.toCaseFolded();
            if (!listing.entries.contains(key)) listing.entries.insert(key, entry);
        }
        listing.trusted = QDateTime::currentMSecsSinceEpoch() - listing.modified > 2000;
        return listing;
    }

    static constexpr qsizetype maxFolders = 256;
    QMutex mutex;
    QHash<QString, Listing> listings;
    bool enabled = true;
};

ListingCache& listingCache() {
    static ListingCache cache;
    return cache;
}

} // namespace

void SetFolderListingCache(bool on) {
    listingCache().setEnabled(on);
}

QString FindOnDisk(const QString& name) {
    if (name.isEmpty()) return {};
    const QString native = NativePath(name);
    if (QFileInfo::exists(native)) return native;
    const QString lower = native.toLower();
    if (QFileInfo::exists(lower)) return lower;

    // Folder by folder, matching each part without regard to letter case.
    const bool absolute = native.startsWith('/');
    QString current = absolute ? QStringLiteral("/") : QString();
    const QStringList parts = native.split('/', Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString candidate = current + part;
        if (part == "." || part == ".." || QFileInfo::exists(candidate)) {
            current = candidate + (i + 1 < parts.size() ? "/" : "");
            continue;
        }
        const QString match = listingCache().match(current, part);
        if (match.isEmpty()) return {};
        current += match + (i + 1 < parts.size() ? "/" : "");
    }
    return QFileInfo::exists(current) ? current : QString();
}

bool FileExistsOnDisk(const QString& name) {
    const QString found = FindOnDisk(name);
    return !found.isEmpty() && QFileInfo(found).isFile();
}
