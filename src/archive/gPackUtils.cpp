/*
 * Turns files fetched by name through an archive into forms the program uses: a read-only
 * in-memory QIODevice, decoded text or lines, and images. For text, TakeUtf8Mark decides once per
 * file whether every later piece is decoded as UTF-8 or through the cached windows-1251 table.
 * DecodeText then decodes the rest whole, while DecodeLines splits the raw bytes at line breaks
 * and decodes each line separately. SplitLines and DecodeLines share one splitter, so both treat
 * CR LF, LF and CR alike. Each loader also has a form that reads through ProgramArchive().
 */
#include "archive/gPackUtils.h"

#include "archive/gPack.h"
#include "platform/Paths.h"
#include "platform/Platform.h"

#include <QImageReader>
#include <QStringDecoder>

#include <array>

// setData comes before open, so the buffer opens on the filled array and reads the whole file from
// position 0.
TPack::TPack(const TArchive& archive, const QString& fileName) : name(fileName) {
    QByteArray bytes;
    LoadFile(archive, bytes, fileName);
    setData(bytes);
    open(QIODevice::ReadOnly);
}

TPack::TPack(const QString& fileName) : TPack(ProgramArchive(), fileName) {}

std::unique_ptr<TPack> OpenPack(const TArchive& archive, const QString& name) {
    return std::make_unique<TPack>(archive, name);
}

std::unique_ptr<TPack> OpenPack(const QString& name) {
    return OpenPack(ProgramArchive(), name);
}

const char16_t* Cp1251Chars() {
    // Built on the first call by decoding each of the 256 single bytes with Qt's decoder; a byte
    // that does not come out as exactly one UTF-16 unit becomes U+FFFD.
    static const std::array<char16_t, 256> chars = [] {
        std::array<char16_t, 256> table{};
        QStringDecoder decoder("windows-1251");
        for (int i = 0; i < 256; ++i) {
            const char byte = static_cast<char>(i);
            const QString c = decoder.decode(QByteArrayView(&byte, 1));
            table[i] = c.size() == 1 ? c[0].unicode() : char16_t(0xFFFD);
        }
        return table;
    }();
    return chars.data();
}

QString DecodeCp1251(QByteArrayView bytes) {
    const char16_t* chars = Cp1251Chars();
    // One output character per input byte, since every table entry is one UTF-16 unit; the string
    // is filled in place without being zeroed first, e.g. byte 0x41 gives "A".
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        to[i] = chars[static_cast<uint8_t>(bytes[i])];
    return out;
}

bool TakeUtf8Mark(QByteArrayView& bytes) {
    // EF BB BF is U+FEFF in UTF-8; only the view is narrowed, the caller's bytes stay as they are.
    constexpr QByteArrayView mark("\xEF\xBB\xBF");
    if (!bytes.startsWith(mark)) return false;
    bytes = bytes.sliced(mark.size());
    return true;
}

QString DecodePiece(QByteArrayView piece, bool utf8) {
    return utf8 ? QString::fromUtf8(piece) : DecodeCp1251(piece);
}

QString DecodeText(QByteArrayView bytes) {
    const bool utf8 = TakeUtf8Mark(bytes);
    return DecodePiece(bytes, utf8);
}

QString SliceOf(const QString& whole, QStringView piece) {
    // Equal pointer and size mean the view covers all of whole, e.g. a text with no line break, so
    // implicit sharing returns it without copying characters.
    if (piece.data() == whole.constData() && piece.size() == whole.size()) return whole;
    return piece.toString();
}

namespace {
// Calls add(start, end) for every line of text, split at CR LF, LF or CR.
template <typename Text, typename Add> void forEachLine(const Text& text, Add add) {
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = text[i];
        if (c != '\r' && c != '\n') continue;
        // Called even when start equals i, so a blank line between two breaks is kept as an empty
        // string: "a\n\nb" gives (0,1), (2,2), (4,5).
        add(start, i);
        // CR followed by LF is one break: i steps over the LF so it does not end a second, empty
        // line.
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // When the text ends with a break, start equals n and no extra line is added; empty text gives
    // no lines.
    if (start < n) add(start, n);
}
} // namespace

QStringList SplitLines(const QString& text) {
    QStringList lines;
    forEachLine(QStringView(text), [&](qsizetype start, qsizetype end) {
        lines.append(SliceOf(text, QStringView(text).sliced(start, end - start)));
    });
    return lines;
}

QStringList DecodeLines(QByteArrayView bytes) {
    // The mark is taken before splitting, so one utf8 flag serves every line; CR and LF bytes
    // never occur inside a UTF-8 sequence, so splitting raw bytes is sound.
    const bool utf8 = TakeUtf8Mark(bytes);
    QStringList lines;
    forEachLine(bytes, [&](qsizetype start, qsizetype end) {
        lines.append(DecodePiece(bytes.sliced(start, end - start), utf8));
    });
    return lines;
}

QStringList LoadTextList(const TArchive& archive, const QString& name) {
    return DecodeLines(LoadFile(archive, name));
}

QStringList LoadTextList(const QString& name) {
    return LoadTextList(ProgramArchive(), name);
}

namespace {
// The extension from the last "." of the last path component, lower-cased.
QString extensionOf(const QString& name) {
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0) return {};
    for (qsizetype i = dot + 1; i < name.size(); ++i)
        if (IsSeparator(name[i])) return {};
    return name.mid(dot).toLower();
}
} // namespace

QImage LoadPicture(const TArchive& archive, const QString& name) {
    // Qt refuses images over 128 MB decoded (about 33 megapixels); an
    // exploded view may be larger. A header claiming more than this is
    // still refused.
    static const bool limitRaised = (QImageReader::setAllocationLimit(1024), true);
    // The static initializer changes the limit once per process, on the first picture loaded.
    Q_UNUSED(limitRaised);
    const QByteArray bytes = LoadFile(archive, name);
    const bool bmp = extensionOf(name) == QLatin1String(".bmp");
    QImage image;
    // Only the extension chooses the format: ".bmp" is decoded as BMP, any other name, ".png"
    // included, is forced as JPEG.
    if (!image.loadFromData(bytes, bmp ? "BMP" : "JPG")) {
        platform().generalError(QStringLiteral("Не удалось прочитать рисунок ") + name);
        // After the report a null image is returned, so isNull() tells a failure.
        return QImage();
    }
    return image;
}

QImage LoadPicture(const QString& name) {
    return LoadPicture(ProgramArchive(), name);
}
