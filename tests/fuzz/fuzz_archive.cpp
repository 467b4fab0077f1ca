// The archive reader on any bytes: open, list, look up and read every entry.

#include "FuzzSupport.h"
#include "archive/gPack.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const QString name = fuzz::Folder() + "fuzz.dat";
    {
        QFile file(name);
        // An input that cannot be written is skipped, because the archive is opened by file name.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    TArchive archive;
    if (!OpenArchive(archive, name)) return 0;
    QByteArray bytes;
    const std::vector<TData>& entries = archive.Entries();
    // At most 4096 entries per input keep a large directory from making one run slow.
    for (size_t i = 0; i < entries.size() && i < 4096; ++i) {
        archive.ReadEntry(bytes, static_cast<int>(i));
        const int found = archive.FindEntry(entries[i].Name());
        if (found >= 0) archive.Load(bytes, entries[i].Name());
        archive.Exists(entries[i].Name());
        archive.Locate(entries[i].Name());
    }
    // Both indexes lie just outside the list: -1 and one past the last entry.
    archive.ReadEntry(bytes, -1);
    archive.ReadEntry(bytes, static_cast<int>(entries.size()));
    return 0;
}
