#pragma once
// Small pieces shared by the catalogue writers: a seeded random source whose
// output never depends on the standard library, text in the catalogue's
// encoding, and a buffered file writer.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <cstdint>

namespace catgen {

// xorshift64*: the same numbers for the same seed on every platform.
class TRandom {
public:
    explicit TRandom(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state == 0) state = 1;
    }
    uint64_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1Dull;
    }
    // A number in [0, n); n > 0.
    int below(int n) { return int((next() >> 33) % uint64_t(n)); }
    // A number in [lo, hi].
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    // True with the given chance in percent.
    bool chance(int percent) { return below(100) < percent; }

private:
    uint64_t state;
};

// Turns text into the bytes of one encoding (UTF-8 or windows-1251).
class TTextCodec {
public:
    explicit TTextCodec(bool cp1251) : cp1251(cp1251) {}
    QByteArray bytes(const QString& text) const {
        if (!cp1251) return text.toUtf8();
        QStringEncoder enc("windows-1251");
        return enc.encode(text);
    }
    const char* xmlName() const { return cp1251 ? "windows-1251" : "UTF-8"; }

private:
    bool cp1251;
};

// Collects bytes and writes them to a file in large blocks.
class TFileSink {
public:
    explicit TFileSink(const QString& path) : file(path) {
        ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        buffer.reserve(kBlock + 4096);
    }
    ~TFileSink() { close(); }
    TFileSink& operator<<(const QByteArray& b) {
        buffer.append(b);
        return flushIfFull();
    }
    TFileSink& operator<<(const char* s) {
        buffer.append(s);
        return flushIfFull();
    }
    TFileSink& operator<<(char c) {
        buffer.append(c);
        return flushIfFull();
    }
    TFileSink& operator<<(int v) {
        char tmp[16];
        int n = 0;
        unsigned u = v < 0 ? unsigned(-(long long)v) : unsigned(v);
        do {
            tmp[n++] = char('0' + u % 10);
            u /= 10;
        } while (u);
        if (v < 0) buffer.append('-');
        while (n)
            buffer.append(tmp[--n]);
        return flushIfFull();
    }
    // False when the file could not be opened or written.
    bool close() {
        if (file.isOpen()) {
            flush();
            file.close();
        }
        return ok;
    }

private:
    static constexpr qsizetype kBlock = 1 << 20;
    TFileSink& flushIfFull() {
        if (buffer.size() >= kBlock) flush();
        return *this;
    }
    void flush() {
        if (ok && !buffer.isEmpty() && file.write(buffer) != buffer.size()) ok = false;
        buffer.clear();
    }
    QFile file;
    QByteArray buffer;
    bool ok = false;
};

// Escapes the characters XML gives a meaning to; the rest passes unchanged
// (all of them are ASCII, so this works on UTF-8 and cp1251 bytes alike).
QByteArray XmlEscaped(const QByteArray& raw);

} // namespace catgen
