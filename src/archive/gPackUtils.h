#pragma once
// Loaders by file name through an archive (falling back to disk): a memory
// stream, text lines and pictures. Text is cp1251 unless it starts with a
// UTF-8 byte-order mark. Each loader takes the archive to read from; the
// forms without one read through the program's archive. A file found
// nowhere is reported as LoadFile reports it.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class TArchive;

// A read-only memory stream holding the whole file called name (LoadFile),
// open at position 0. Usable wherever Qt wants a QIODevice.
class TPack : public QBuffer {
public:
    TPack(const TArchive& archive, const QString& name);
    explicit TPack(const QString& name);
    const QByteArray& bytes() const { return data(); }
    QString fileName() const { return name; }

private:
    QString name;
};

std::unique_ptr<TPack> OpenPack(const TArchive& archive, const QString& name);
std::unique_ptr<TPack> OpenPack(const QString& name);

// Text of file bytes: UTF-8 after a UTF-8 byte-order mark, else cp1251.
QString DecodeText(QByteArrayView bytes);
// Lines of a text split at CR LF, LF or CR; a final line break adds no line.
QStringList SplitLines(const QString& text);
// The lines of file bytes, decoded as DecodeText decodes them. Each line is
// decoded on its own, so the whole text is never held beside its lines.
QStringList DecodeLines(QByteArrayView bytes);
// The character of every windows-1251 byte (U+FFFD for the one undefined).
const char16_t* Cp1251Chars();
// windows-1251 bytes as text.
QString DecodeCp1251(QByteArrayView bytes);
// Takes a UTF-8 byte-order mark off the front of a file's bytes: true when
// there was one (the text is UTF-8), false for windows-1251.
bool TakeUtf8Mark(QByteArrayView& bytes);
// A piece of a file's text, decoded as TakeUtf8Mark found the file to be.
QString DecodePiece(QByteArrayView piece, bool utf8);
// piece as a string of its own; piece when it spans all of whole shares
// whole's characters instead of copying them.
QString SliceOf(const QString& whole, QStringView piece);
// The lines of the file called name (empty when it is found nowhere).
QStringList LoadTextList(const TArchive& archive, const QString& name);
QStringList LoadTextList(const QString& name);
// The picture called name: ".bmp" (any letter case) is read as BMP, any other
// name as JPEG. A picture that cannot be decoded goes to the general error
// report and gives a null image.
QImage LoadPicture(const TArchive& archive, const QString& name);
QImage LoadPicture(const QString& name);
