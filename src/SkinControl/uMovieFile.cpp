/*
 * Reads and writes the header of movie files in the SWF layout. ReadMovieHeader checks the size,
 * the signature and the declared length. For "CWS" it inflates the body with qUncompress, then
 * reads the bit-packed stage rectangle through BitReader, then the frame rate and frame count that
 * follow it on the next whole byte. MakeMovie builds the same layout with BitWriter and appends
 * short tags. A failure comes back as a TMovieHeader with ok false and error set.
 */
#include "SkinControl/uMovieFile.h"

#include <QtEndian>
#include <cmath>

namespace {

constexpr int HeaderSize = 8; // signature, version, file length
constexpr int TwipsPerPixel = 20;
// Larger bodies are refused rather than inflated (a forged length).
constexpr quint32 MaxBodySize = 16u * 1024 * 1024;

// Reads bits most significant first.
class BitReader {
public:
    explicit BitReader(const QByteArray& b) : bytes(b) {}
    // Bits are taken from pos onward; it returns false when the body ends before count bits are
    // read, leaving the bits read so far in out.
    bool read(int count, quint32& out) {
        out = 0;
        for (int i = 0; i < count; ++i) {
            const qsizetype byte = pos / 8;
            if (byte >= bytes.size()) return false;
            const int bit = (quint8(bytes[byte]) >> (7 - pos % 8)) & 1;
            out = (out << 1) | quint32(bit);
            ++pos;
        }
        return true;
    }
    // Rounds up to the next whole byte: with a field width of 15, 5 + 4 × 15 = 65 bits are read
    // and the frame rate starts at byte 9.
    qsizetype bytePos() const { return (pos + 7) / 8; }

private:
    const QByteArray& bytes;
    qsizetype pos = 0;
};

qint32 signExtend(quint32 v, int bits) {
    if (bits == 0) return 0;
    const quint32 sign = 1u << (bits - 1);
    // Flipping the sign bit and then subtracting it extends two's complement: with 16 bits, 0xFFEC
    // becomes 0x7FEC - 0x8000 = -20.
    return qint32((v ^ sign) - sign);
}

class BitWriter {
public:
    // Writes the low count bits of v, highest first, and adds a zero byte each time pos reaches a
    // byte boundary: 5 + 4 × 16 = 69 bits take 9 bytes.
    void write(quint32 v, int count) {
        for (int i = count - 1; i >= 0; --i) {
            if (pos % 8 == 0) bytes.append('\0');
            if ((v >> i) & 1) bytes[bytes.size() - 1] = char(quint8(bytes.back()) | (0x80 >> (pos % 8)));
            ++pos;
        }
    }
    QByteArray bytes;

private:
    qsizetype pos = 0;
};

void appendU16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

// The tag code sits above the low six bits, which hold the length; the tags written here carry 3
// bytes or none.
void appendTag(QByteArray& b, int code, const QByteArray& data) {
    appendU16(b, quint16((code << 6) | int(data.size())));
    b.append(data);
}

TMovieHeader fail(const QString& why) {
    TMovieHeader h;
    h.error = why;
    return h;
}

} // namespace

TMovieHeader ReadMovieHeader(const QByteArray& bytes) {
    if (bytes.size() < HeaderSize) return fail("файл короче заголовка ролика");
    const QByteArray sig = bytes.left(3);
    if (sig != "FWS" && sig != "CWS") return fail("файл не является роликом");
    const quint32 length = qFromLittleEndian<quint32>(bytes.constData() + 4);
    // The declared length includes the header; testing it against 8 first keeps length -
    // HeaderSize from wrapping around.
    if (length < HeaderSize || length - HeaderSize > MaxBodySize) return fail("неверная длина ролика");
    QByteArray body;
    if (sig == "CWS") {
        // qUncompress wants the inflated size in front, big-endian.
        QByteArray packed(4, '\0');
        qToBigEndian<quint32>(length - HeaderSize, packed.data());
        packed.append(bytes.mid(HeaderSize));
        body = qUncompress(packed);
        if (body.isEmpty()) return fail("сжатые данные ролика повреждены");
    } else {
        body = bytes.mid(HeaderSize);
    }
    BitReader bits(body);
    quint32 nbits = 0;
    quint32 v[4] = {};
    if (!bits.read(5, nbits)) return fail("заголовок ролика обрезан");
    for (quint32& x : v)
        if (!bits.read(int(nbits), x)) return fail("заголовок ролика обрезан");
    const qsizetype at = bits.bytePos();
    // Four bytes after the rectangle are needed: the frame rate and the frame count, two bytes
    // each.
    if (body.size() < at + 4) return fail("заголовок ролика обрезан");
    TMovieHeader h;
    h.ok = true;
    h.compressed = sig == "CWS";
    h.version = quint8(bytes[3]);
    const int n = int(nbits);
    // The rectangle is in twips: xmin 0 and xmax 6400 give 320 pixels.
    h.width = (signExtend(v[1], n) - signExtend(v[0], n)) / TwipsPerPixel;
    h.height = (signExtend(v[3], n) - signExtend(v[2], n)) / TwipsPerPixel;
    // The rate is 8.8 fixed point: 0x1800 = 6144 gives 24.0 frames per second.
    h.frameRate = qFromLittleEndian<quint16>(body.constData() + at) / 256.0;
    h.frameCount = qFromLittleEndian<quint16>(body.constData() + at + 2);
    return h;
}

QByteArray MakeMovie(int width, int height, double frameRate, int frameCount, bool compressed) {
    BitWriter rect;
    rect.write(16, 5);
    rect.write(0, 16);
    // Width and height are clamped to 32767 so they stay positive in a 16-bit signed field: 2000
    // pixels, or 40000 twips, becomes 32767.
    rect.write(quint32(qBound(0, width * TwipsPerPixel, 32767)), 16);
    rect.write(0, 16);
    rect.write(quint32(qBound(0, height * TwipsPerPixel, 32767)), 16);
    QByteArray body = rect.bytes;
    // 24 fps is stored as 6144; 29.97 × 256 = 7672.32 rounds to 7672.
    appendU16(body, quint16(std::lround(qBound(0.0, frameRate, 255.0) * 256)));
    appendU16(body, quint16(qBound(0, frameCount, 65535)));
    appendTag(body, 9, QByteArray("\x1F\x3A\x5C", 3)); // background colour
    for (int i = 0; i < frameCount; ++i)
        appendTag(body, 1, {}); // show frame
    appendTag(body, 0, {});     // end
    QByteArray out(compressed ? "CWS" : "FWS");
    out.append(char(6));
    QByteArray len(4, '\0');
    // The length is the uncompressed size including the header, the value ReadMovieHeader checks
    // and uses for inflating.
    qToLittleEndian<quint32>(quint32(HeaderSize + body.size()), len.data());
    out.append(len);
    // qCompress puts a 4-byte size in front; it is dropped so the zlib stream follows the header
    // directly, and the reader adds it back.
    out.append(compressed ? qCompress(body, 9).mid(4) : body);
    return out;
}
