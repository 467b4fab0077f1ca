// Movie file headers: plain and compressed movies made by MakeMovie read
// back; malformed bytes give a reason and never crash.

#include "SkinControl/uMovieFile.h"

#include <QtEndian>
#include <gtest/gtest.h>

// MakeMovie writes a movie of the given size, rate and frame count, plain or compressed. Reading
// its header back must give the same values.
TEST(MovieFile, MadeMoviesReadBack) {
    struct Row {
        const char* name;
        int width, height;
        double rate;
        int frames;
        bool compressed;
    } rows[] = {
        {"plain", 320, 180, 12, 48, false},          {"compressed", 320, 180, 12, 48, true},
        {"fractional rate", 100, 50, 7.5, 3, false}, {"no frames", 10, 10, 25, 0, true},
        {"many frames", 640, 480, 30, 2000, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QByteArray bytes = MakeMovie(r.width, r.height, r.rate, r.frames, r.compressed);
        // The first three bytes tell the plain form from the compressed one.
        EXPECT_EQ(bytes.left(3), r.compressed ? "CWS" : "FWS");
        const TMovieHeader h = ReadMovieHeader(bytes);
        ASSERT_TRUE(h.ok) << h.error.toStdString();
        EXPECT_EQ(h.compressed, r.compressed);
        EXPECT_EQ(h.width, r.width);
        EXPECT_EQ(h.height, r.height);
        // A rate of 7.5 must come back within double rounding, so the fractional part survives.
        EXPECT_DOUBLE_EQ(h.frameRate, r.rate);
        EXPECT_EQ(h.frameCount, r.frames);
    }
    // The compressed form is the smaller one for a long movie.
    EXPECT_LT(MakeMovie(320, 180, 12, 2000, true).size(), MakeMovie(320, 180, 12, 2000, false).size());
}

// Each malformed input gives its own reason text, and none makes the reader read past the bytes it
// was given.
TEST(MovieFile, BadBytesTable) {
    QByteArray badZip = MakeMovie(320, 180, 12, 10, true);
    // Byte 10 falls in the compressed part, so flipping bits there damages the compressed data.
    badZip[10] = char(badZip[10] ^ 0x5A);
    QByteArray hugeLength = MakeMovie(320, 180, 12, 10, true);
    // Bytes 4..7 hold the total length as a little-endian 32-bit number. These rows set it far
    // above the real size or below the header's size.
    qToLittleEndian<quint32>(0xFFFFFFF0u, hugeLength.data() + 4);
    QByteArray shortLength = MakeMovie(320, 180, 12, 10, false);
    qToLittleEndian<quint32>(3u, shortLength.data() + 4);
    struct Row {
        const char* name;
        QByteArray bytes;
        const char* error;
    } rows[] = {
        {"empty", {}, "файл короче заголовка ролика"},
        {"seven bytes", "FWS\x06\x10\0\0", "файл короче заголовка ролика"},
        {"a GIF", QByteArray("GIF89a\x01\0\x01\0\0\0", 12), "файл не является роликом"},
        {"header only", QByteArray("FWS\x06\x08\0\0\0", 8), "заголовок ролика обрезан"},
        {"corrupt zlib", badZip, "сжатые данные ролика повреждены"},
        {"forged length", hugeLength, "неверная длина ролика"},
        {"length below the header", shortLength, "неверная длина ролика"},
        {"rect bits past the end", QByteArray("FWS\x06\x20\0\0\0\xF8", 9), "заголовок ролика обрезан"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const TMovieHeader h = ReadMovieHeader(r.bytes);
        // Every failure clears ok and names its reason.
        EXPECT_FALSE(h.ok);
        EXPECT_EQ(h.error, QString::fromUtf8(r.error));
    }
}

// Every prefix and every single-byte change of a movie reads without a crash.
TEST(MovieFile, TruncationAndByteChangeSweep) {
    // Each form is checked on every strict prefix and on every single-byte change. A failure must
    // still give a reason, and a success must give a non-negative frame count.
    for (bool compressed : {false, true}) {
        const QByteArray movie = MakeMovie(320, 180, 12, 40, compressed);
        for (qsizetype n = 0; n < movie.size(); ++n) {
            const TMovieHeader h = ReadMovieHeader(movie.left(n));
            if (!h.ok) EXPECT_FALSE(h.error.isEmpty());
        }
        for (qsizetype i = 0; i < movie.size(); ++i) {
            QByteArray changed = movie;
            // Inverting every bit of one byte reaches each field in turn, including the marks and
            // the length.
            changed[i] = char(~changed[i]);
            const TMovieHeader h = ReadMovieHeader(changed);
            if (h.ok)
                EXPECT_GE(h.frameCount, 0);
            else
                EXPECT_FALSE(h.error.isEmpty());
        }
    }
}
