#pragma once
// The archive interface.dat: a "BMA" header, entry data, and a directory of
// (name, size, offset, flag) records at the end; flag 1 marks an entry
// scrambled with one fixed key byte. A TArchive is one file source: an open
// archive with the disk beside it, or the disk alone. Its lookups are silent
// and return a status; the loaders below (LoadFile, OpenArchive) show the
// user's messages. The program reads through its one instance,
// ProgramArchive(); tests and tools make archives of their own.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One directory record. The name stays in the directory's bytes, which the
// archive keeps while it is open: a directory of a million entries then
// costs little more than its own size.
struct TData {
    const char* nameBytes = nullptr; // windows-1251, as stored
    int32_t offset = 0;
    int32_t size = 0;
    uint8_t nameLength = 0;
    uint8_t flag = 0;
    // The name decoded from windows-1251, as stored (not lower-cased).
    QString Name() const;
};

// The key byte every scrambled entry is XOR-ed with.
constexpr uint8_t ArchiveKeyByte = 0xA7;

// What a lookup found. Damaged: an archive entry whose record does not lie
// inside the archive file; it reads as the bytes that are there (often none).
enum class TLookup { Found, NotFound, Damaged };

// How an open ended. Missing leaves an archive that was open as it was;
// BadSignature and Damaged leave none open.
enum class TOpenStatus { Opened, Missing, BadSignature, Damaged };

// Receives a file's size and returns where to put its bytes (null: nowhere).
using LoadAllocator = std::function<char*(qint64 size)>;

// Where a file's bytes are, so that ReadLocated can read them later on any
// thread: it opens the file itself and shares no state with the archive.
struct TFileLocation {
    TLookup status = TLookup::NotFound;
    QString path; // the archive or the disk file
    qint64 offset = 0;
    qint64 size = -1; // -1: the whole disk file
    bool scrambled = false;
    int entry = -1; // the archive entry, -1 for a disk file
    bool Found() const { return status != TLookup::NotFound; }
};

class TArchive {
public:
    // homeFolder: the program's folder for this source (native, any trailing
    // "/"); empty follows AppFolder. Relative names are found on disk there
    // until an archive in another folder is opened.
    explicit TArchive(const QString& homeFolder = QString());
    ~TArchive();
    TArchive(const TArchive&) = delete;
    TArchive& operator=(const TArchive&) = delete;

    // Opens the archive file name (relative names from the current folder).
    // Opening the open archive again re-reads its directory.
    TOpenStatus Open(const QString& name);
    void Close();
    bool IsOpen() const;
    QString Name() const;
    // The folder relative disk names resolve against: the folder of the
    // archive last opened when its name had one (closing keeps it), else the
    // home folder (native, trailing "/").
    QString Folder() const;
    QString HomeFolder() const;
    const std::vector<TData>& Entries() const;

    // Directory index of an entry (last record wins), or -1. The request is
    // lower-cased and "/" taken as "\"; stored names are compared as stored.
    int FindEntry(const QString& name) const;
    // Replaces stream by the bytes of entry index (unscrambled); NotFound
    // and empty for an index outside the directory. An entry reaching past
    // the end of the archive is cut to the bytes that are there.
    TLookup ReadEntry(QByteArray& stream, int index) const;
    // Where the file called name is: the archive's entry when there is one
    // (an absolute name inside the archive folder counts), else the disk
    // file, by the name as given or relative to the archive folder.
    TFileLocation Locate(const QString& name) const;
    // The file called name into stream (emptied first); a disk file that
    // cannot be opened counts as not found.
    TLookup Load(QByteArray& stream, const QString& name) const;
    // The same into a buffer that allocate returns for the file's size (so a
    // parser can own it without a second copy); size gets the bytes read.
    TLookup Load(const QString& name, const LoadAllocator& allocate, qint64& size) const;
    // Whether name can be loaded: an absolute name on disk or in the archive;
    // any other name in the archive or in the home folder.
    bool Exists(const QString& name) const;

private:
    struct State;
    std::unique_ptr<State> s;
    qint64 readEntryInto(int index, const LoadAllocator& allocate, TLookup* status) const;
    QString relativeName(const QString& name) const;
};

// The program's one file source.
TArchive& ProgramArchive();

// Opens an archive; shows "Неверная сигнатура архива" for a file that is not
// one, and nothing for any other failure.
bool OpenArchive(TArchive& archive, const QString& name);
// The file called name from the archive or else from disk; a file found
// nowhere shows "Не найден файл \r\n" + name and leaves the stream empty.
void LoadFile(const TArchive& archive, QByteArray& stream, const QString& name);
QByteArray LoadFile(const TArchive& archive, const QString& name);
// The bytes read into allocate's buffer, or -1 after the message when the
// file was found nowhere.
qint64 LoadFile(const TArchive& archive, const QString& name, const LoadAllocator& allocate);
// The message for a file found nowhere, for readers that locate files
// themselves.
void ShowFileNotFound(const QString& name);
// Reads a located file into the buffer allocate returns for its size;
// the bytes read, 0 when they cannot be read, -1 when it was not found.
qint64 ReadLocated(const TFileLocation& where, const LoadAllocator& allocate);

// The same operations on the program's archive.
bool OpenArchive(const QString& name);
void CloseArchive();
int FindEntry(const QString& name);
void ReadEntry(QByteArray& stream, int index);
void LoadFile(QByteArray& stream, const QString& name);
QByteArray LoadFile(const QString& name);
qint64 LoadFile(const QString& name, const LoadAllocator& allocate);
// Whether name can be loaded; shows nothing.
bool FileExistsInArchive(const QString& name);
bool ArchiveIsOpen();
QString ArchiveName();
QString ArchiveFolder(); // native, trailing "/"
const std::vector<TData>& ArchiveEntries();
