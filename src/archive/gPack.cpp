#include "archive/gPack.h"

#include "archive/gPackUtils.h"
#include "platform/Paths.h"
#include "platform/Platform.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr qint64 HeaderSize = 15;    // magic, reserved field, directory offset
constexpr qint64 MinRecordSize = 10; // name length, size, offset, flag

// Stored name -> index of its last record. Open addressing over 32-bit
// hashes, eight bytes a slot. A request is folded (ASCII lower case, "/" as
// "\") while it is hashed and compared, so a lookup allocates nothing; a
// request with other characters is lower-cased by toLower first.
class NameIndex {
public:
    void build(const std::vector<TData>& entries) {
        size_t capacity = 8;
        while (capacity < entries.size() * 2)
            capacity *= 2;
        table.assign(capacity, Slot{0, -1});
        mask = capacity - 1;
        for (size_t i = 0; i < entries.size(); ++i) {
            const QByteArrayView name = stored(entries[i]);
            const uint32_t h = hashOfStored(name);
            for (size_t at = h & mask;; at = (at + 1) & mask) {
                Slot& slot = table[at];
                if (slot.index < 0 || (slot.hash == h && stored(entries[size_t(slot.index)]) == name)) {
                    slot = Slot{h, int32_t(i)}; // a later record replaces an earlier one
                    break;
                }
            }
        }
    }
    int find(QStringView request, const std::vector<TData>& entries) const {
        if (table.empty()) return -1;
        for (QChar c : request)
            if (c.unicode() >= 0x80) {
                const QString key = ::ArchiveName(request.toString());
                return probe(key, hashOf(key, false), false, entries);
            }
        return probe(request, hashOf(request, true), true, entries);
    }
    void clear() {
        table.clear();
        table.shrink_to_fit();
        mask = 0;
    }

private:
    struct Slot {
        uint32_t hash;
        int32_t index;
    };
    static char16_t foldAscii(char16_t c) {
        return c == '/' ? u'\\' : (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
    }
    // FNV-1a over the characters unitOf gives for each element.
    template <typename Text, typename UnitOf> static uint32_t fnv(const Text& text, UnitOf unitOf) {
        uint32_t h = 2166136261u;
        for (const auto c : text)
            h = (h ^ unitOf(c)) * 16777619u;
        return h;
    }
    // A request's hash over its (folded) characters.
    static uint32_t hashOf(QStringView s, bool fold) {
        return fnv(s, [fold](QChar c) { return fold ? foldAscii(c.unicode()) : c.unicode(); });
    }
    // The same hash over a stored name's characters, decoded one by one.
    static uint32_t hashOfStored(QByteArrayView name) {
        const char16_t* chars = Cp1251Chars();
        return fnv(name, [chars](char c) { return chars[static_cast<uint8_t>(c)]; });
    }
    static QByteArrayView stored(const TData& d) { return {d.nameBytes, d.nameLength}; }
    int probe(QStringView request, uint32_t h, bool fold, const std::vector<TData>& entries) const {
        for (size_t at = h & mask;; at = (at + 1) & mask) {
            const Slot& slot = table[at];
            if (slot.index < 0) return -1;
            if (slot.hash == h && same(stored(entries[size_t(slot.index)]), request, fold)) return slot.index;
        }
    }
    static bool same(QByteArrayView name, QStringView request, bool fold) {
        if (name.size() != request.size()) return false;
        const char16_t* chars = Cp1251Chars();
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char16_t r = request[i].unicode();
            if (chars[static_cast<uint8_t>(name[i])] != (fold ? foldAscii(r) : r)) return false;
        }
        return true;
    }
    std::vector<Slot> table;
    size_t mask = 0;
};

// Reads byte ranges of the archive with positioned reads. A read that
// starts where the previous one ended fills a 64 KB window, so entries read
// in directory order mostly come out of memory without a system call; any
// other read takes exactly its own bytes.
class RangeReader {
public:
    void reset(int descriptor) {
        fd = descriptor;
        window.clear();
        windowStart = 0;
        lastEnd = -1;
    }
    // The count of bytes read (fewer at the end of the file), or -1.
    qint64 read(qint64 offset, char* to, qint64 length) {
        if (offset >= windowStart && offset + length <= windowStart + window.size()) {
            std::memcpy(to, window.constData() + (offset - windowStart), size_t(length));
            lastEnd = offset + length;
            return length;
        }
        qint64 got;
        if (offset == lastEnd && length < WindowSize / 2) {
            window.resize(WindowSize);
            window.resize(std::max<qint64>(readAt(offset, window.data(), WindowSize), 0));
            windowStart = offset;
            got = std::min<qint64>(length, window.size());
            std::memcpy(to, window.constData(), size_t(got));
        } else {
            got = readAt(offset, to, length);
        }
        lastEnd = got < 0 ? -1 : offset + got;
        return got;
    }

private:
    static constexpr qint64 WindowSize = 64 * 1024;
    qint64 readAt(qint64 offset, char* to, qint64 length) const {
        qint64 done = 0;
        while (done < length) {
            const ssize_t n = ::pread(fd, to + done, size_t(length - done), off_t(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return done > 0 ? done : -1;
            if (n == 0) break;
            done += n;
        }
        return done;
    }
    int fd = -1;
    QByteArray window;
    qint64 windowStart = 0;
    qint64 lastEnd = -1;
};

// Walks the directory bytes into records whose names point into them;
// false when a record is cut off by the end.
bool parseDirectory(const QByteArray& dir, std::vector<TData>& entries) {
    const char* p = dir.constData();
    const qint64 end = dir.size();
    qint64 at = 0;
    do {
        if (at + 1 > end) return false;
        TData d;
        d.nameLength = static_cast<uint8_t>(p[at]);
        d.nameBytes = p + at + 1;
        const qint64 fields = at + 1 + d.nameLength;
        if (fields + 9 > end) return false;
        d.size = qFromLittleEndian<int32_t>(p + fields);
        d.offset = qFromLittleEndian<int32_t>(p + fields + 4);
        d.flag = static_cast<uint8_t>(p[fields + 8]);
        entries.push_back(d);
        at = fields + 9;
    } while (at < end);
    return true;
}

// XORs every byte with the key byte, eight bytes at a time.
void unscramble(char* p, qsizetype n) {
    constexpr uint64_t key8 = 0x0101010101010101ull * ArchiveKeyByte;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        word ^= key8;
        std::memcpy(p + i, &word, 8);
    }
    for (; i < n; ++i)
        p[i] = static_cast<char>(p[i] ^ ArchiveKeyByte);
}

// Whether a record lies outside the archive file.
bool damaged(const TData& d, qint64 fileSize) {
    return d.size < 0 || d.offset < 0 || qint64(d.offset) + d.size > fileSize;
}

qint64 readDiskFileInto(const QString& path, const LoadAllocator& allocate) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const qint64 size = f.size();
    char* to = allocate(size);
    if (!to) return 0;
    return std::max<qint64>(f.read(to, size), 0);
}

} // namespace

struct TArchive::State {
    QString home; // empty: AppFolder
    QFile file;
    RangeReader reader;
    qint64 fileSize = 0;
    QString name;
    // Empty while the archive folder is the home folder, so it follows
    // AppFolder when that changes.
    QString folder;
    QByteArray directory; // the directory's bytes, which hold the entries' names
    std::vector<TData> entries;
    NameIndex index;

    // Reads header and directory of the opened file.
    TOpenStatus readDirectory() {
        fileSize = file.size();
        if (fileSize == 0) return TOpenStatus::Opened;
        if (fileSize < HeaderSize) return TOpenStatus::Damaged;
        char header[HeaderSize];
        if (file.read(header, HeaderSize) != HeaderSize) return TOpenStatus::Damaged;
        if (QByteArrayView(header, 3) != QByteArrayView("BMA")) return TOpenStatus::BadSignature;
        // Only the low 32 bits count, as a signed position.
        const int32_t dirOffset = qFromLittleEndian<int32_t>(header + 7);
        if (dirOffset < 0 || dirOffset >= fileSize) return TOpenStatus::Damaged;
        if (!file.seek(dirOffset)) return TOpenStatus::Damaged;
        directory = file.read(fileSize - dirOffset);
        if (directory.size() != fileSize - dirOffset) return TOpenStatus::Damaged;
        entries.reserve(size_t(std::min<qint64>(directory.size() / MinRecordSize + 1, 1 << 20)));
        if (!parseDirectory(directory, entries)) return TOpenStatus::Damaged;
        index.build(entries);
        return TOpenStatus::Opened;
    }
};

TArchive::TArchive(const QString& homeFolder) : s(std::make_unique<State>()) {
    s->home = homeFolder.isEmpty() ? QString() : AddSlash(homeFolder);
}

TArchive::~TArchive() = default;

TOpenStatus TArchive::Open(const QString& name) {
    s->folder.clear();
    const QString found = FindOnDisk(name);
    if (found.isEmpty() || !QFileInfo(found).isFile()) return TOpenStatus::Missing;

    if (s->file.isOpen() || !s->entries.empty()) Close();
    s->name = name;
    const int cut = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    if (cut >= 0) s->folder = AddSlash(QFileInfo(found).absolutePath());

    s->file.setFileName(found);
    TOpenStatus status = TOpenStatus::Damaged;
    if (s->file.open(QIODevice::ReadOnly) && s->file.handle() >= 0) status = s->readDirectory();
    if (status != TOpenStatus::Opened) {
        Close();
        return status;
    }
    s->reader.reset(s->file.handle());
    return status;
}

void TArchive::Close() {
    s->entries.clear();
    s->entries.shrink_to_fit();
    s->directory.clear();
    s->index.clear();
    s->file.close();
    s->reader.reset(-1);
    s->fileSize = 0;
    s->name.clear();
}

bool TArchive::IsOpen() const {
    return s->file.isOpen();
}

QString TArchive::Name() const {
    return s->name;
}

QString TArchive::HomeFolder() const {
    return s->home.isEmpty() ? AppFolder() : s->home;
}

QString TArchive::Folder() const {
    return s->folder.isEmpty() ? HomeFolder() : s->folder;
}

QString TData::Name() const {
    return DecodeCp1251(QByteArrayView(nameBytes, nameLength));
}

const std::vector<TData>& TArchive::Entries() const {
    return s->entries;
}

int TArchive::FindEntry(const QString& name) const {
    return s->index.find(name, s->entries);
}

// The name without the archive folder when it is an absolute name at least
// as long as the folder; the dropped characters are not compared.
QString TArchive::relativeName(const QString& name) const {
    if (!IsAbsoluteName(name)) return name;
    const qsizetype folderSize = Folder().size();
    return name.size() >= folderSize ? name.mid(folderSize) : name;
}

// Reads entry index into a buffer that allocate gives for its size; returns
// the bytes read (0 for an empty or unreadable entry).
qint64 TArchive::readEntryInto(int index, const LoadAllocator& allocate, TLookup* status) const {
    if (index < 0 || index >= static_cast<int>(s->entries.size())) {
        *status = TLookup::NotFound;
        return 0;
    }
    const TData& d = s->entries[static_cast<size_t>(index)];
    *status = damaged(d, s->fileSize) ? TLookup::Damaged : TLookup::Found;
    if (d.size <= 0 || d.offset < 0 || d.offset >= s->fileSize) return 0;
    // An entry reaching past the end of the archive is cut to the bytes that
    // are there, so a bad size never allocates more than the file holds.
    const qint64 wanted = std::min<qint64>(d.size, s->fileSize - d.offset);
    char* to = allocate(wanted);
    if (!to) return 0;
    const qint64 got = std::max<qint64>(s->reader.read(d.offset, to, wanted), 0);
    if (d.flag == 1) unscramble(to, got);
    return got;
}

TLookup TArchive::ReadEntry(QByteArray& stream, int index) const {
    stream.clear();
    TLookup status;
    const qint64 got = readEntryInto(
        index,
        [&stream](qint64 size) {
            stream.resize(size);
            return stream.data();
        },
        &status);
    stream.resize(got);
    return status;
}

TFileLocation TArchive::Locate(const QString& name) const {
    TFileLocation where;
    if (name.isEmpty()) return where;
    const QString relative = relativeName(name);
    const int index = FindEntry(relative);
    if (index >= 0) {
        const TData& d = s->entries[static_cast<size_t>(index)];
        where.status = damaged(d, s->fileSize) ? TLookup::Damaged : TLookup::Found;
        where.entry = index;
        where.path = s->file.fileName();
        where.offset = d.offset;
        // The guards of readEntryInto: a bad entry reads as empty, one
        // reaching past the end of the archive is cut.
        where.size = d.size <= 0 || d.offset < 0 || d.offset >= s->fileSize
                         ? 0
                         : std::min<qint64>(d.size, s->fileSize - d.offset);
        where.scrambled = d.flag == 1;
        return where;
    }
    QString disk = FindOnDisk(name);
    if (disk.isEmpty() || !QFileInfo(disk).isFile())
        disk = FindOnDisk(ResolveRelative(relative.toLower(), Folder()));
    if (!disk.isEmpty() && QFileInfo(disk).isFile()) {
        where.status = TLookup::Found;
        where.path = disk;
    }
    return where;
}

TLookup TArchive::Load(const QString& name, const LoadAllocator& allocate, qint64& size) const {
    size = 0;
    const TFileLocation where = Locate(name);
    if (!where.Found()) return TLookup::NotFound;
    TLookup status = where.status;
    if (where.entry >= 0) {
        size = readEntryInto(where.entry, allocate, &status);
        return status;
    }
    size = readDiskFileInto(where.path, allocate);
    if (size >= 0) return TLookup::Found;
    size = 0;
    return TLookup::NotFound;
}

TLookup TArchive::Load(QByteArray& stream, const QString& name) const {
    stream.clear();
    qint64 got = 0;
    const TLookup status = Load(
        name,
        [&stream](qint64 size) {
            stream.resize(size);
            return stream.data();
        },
        got);
    stream.resize(got);
    return status;
}

bool TArchive::Exists(const QString& name) const {
    if (IsAbsoluteName(name)) return FileExistsOnDisk(name) || FindEntry(relativeName(name)) >= 0;
    if (FindEntry(name) >= 0) return true;
    return !name.isEmpty() && FileExistsOnDisk(AbsoluteFrom(name, HomeFolder()));
}

TArchive& ProgramArchive() {
    static TArchive archive;
    return archive;
}

bool OpenArchive(TArchive& archive, const QString& name) {
    const TOpenStatus status = archive.Open(name);
    if (status == TOpenStatus::BadSignature)
        platform().messageBox(QStringLiteral("Неверная сигнатура архива"));
    return status == TOpenStatus::Opened;
}

void ShowFileNotFound(const QString& name) {
    // An empty name names no file: the stream stays empty without a word.
    if (!name.isEmpty()) platform().messageBox(QStringLiteral("Не найден файл \r\n") + name);
}

qint64 LoadFile(const TArchive& archive, const QString& name, const LoadAllocator& allocate) {
    qint64 got = 0;
    if (archive.Load(name, allocate, got) != TLookup::NotFound) return got;
    ShowFileNotFound(name);
    return -1;
}

void LoadFile(const TArchive& archive, QByteArray& stream, const QString& name) {
    if (archive.Load(stream, name) == TLookup::NotFound) ShowFileNotFound(name);
}

QByteArray LoadFile(const TArchive& archive, const QString& name) {
    QByteArray stream;
    LoadFile(archive, stream, name);
    return stream;
}

qint64 ReadLocated(const TFileLocation& where, const LoadAllocator& allocate) {
    if (!where.Found()) return -1;
    if (where.size == 0) return 0;
    QFile f(where.path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const qint64 size = where.size < 0 ? f.size() : where.size;
    if (!f.seek(where.offset)) return 0;
    char* to = allocate(size);
    if (!to) return 0;
    const qint64 got = std::max<qint64>(f.read(to, size), 0);
    if (where.scrambled) unscramble(to, got);
    return got;
}

bool OpenArchive(const QString& name) {
    return OpenArchive(ProgramArchive(), name);
}

void CloseArchive() {
    ProgramArchive().Close();
}

int FindEntry(const QString& name) {
    return ProgramArchive().FindEntry(name);
}

void ReadEntry(QByteArray& stream, int index) {
    ProgramArchive().ReadEntry(stream, index);
}

void LoadFile(QByteArray& stream, const QString& name) {
    LoadFile(ProgramArchive(), stream, name);
}

QByteArray LoadFile(const QString& name) {
    return LoadFile(ProgramArchive(), name);
}

qint64 LoadFile(const QString& name, const LoadAllocator& allocate) {
    return LoadFile(ProgramArchive(), name, allocate);
}

bool FileExistsInArchive(const QString& name) {
    return ProgramArchive().Exists(name);
}

bool ArchiveIsOpen() {
    return ProgramArchive().IsOpen();
}

QString ArchiveName() {
    return ProgramArchive().Name();
}

QString ArchiveFolder() {
    return ProgramArchive().Folder();
}

const std::vector<TData>& ArchiveEntries() {
    return ProgramArchive().Entries();
}
