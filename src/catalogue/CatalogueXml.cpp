#include "catalogue/CatalogueXml.h"

#include "archive/gPack.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <array>
#include <bit>
#include <cstring>

namespace {

static_assert(std::endian::native == std::endian::little, "the transcoder stores UTF-8 bytes as little-endian words");

// UTF-8 encodings of all 256 windows-1251 bytes, built once: up to three
// bytes packed into a word (first byte lowest) and their count.
struct Cp1251Table {
    std::array<uint32_t, 256> utf8{};
    std::array<uint8_t, 256> length{};
    Cp1251Table() {
        QStringDecoder decoder("windows-1251");
        for (int i = 0; i < 256; ++i) {
            const char byte = static_cast<char>(i);
            const QByteArray u = QString(decoder.decode(QByteArrayView(&byte, 1))).toUtf8();
            length[i] = static_cast<uint8_t>(std::min<qsizetype>(u.size(), 3));
            uint32_t word = 0;
            for (int k = length[i] - 1; k >= 0; --k) word = (word << 8) | static_cast<uint8_t>(u[k]);
            utf8[i] = word;
        }
    }
};

char* allocate(size_t size) {
    return static_cast<char*>(pugi::get_memory_allocation_function()(size ? size : 1));
}

bool declaresCp1251(const char* bytes, size_t size) {
    const QByteArrayView view(bytes, static_cast<qsizetype>(size));
    if (!view.startsWith("<?xml")) return false;
    const qsizetype end = view.indexOf("?>");
    if (end < 0) return false;
    const QByteArray decl = view.first(end).toByteArray().toLower();
    return decl.contains("windows-1251") || decl.contains("cp1251");
}

// Transcodes windows-1251 to UTF-8 in one pass into a new buffer from
// pugixml's allocator and returns it; size becomes the UTF-8 size. The
// buffer is sized for the worst case (three bytes a character); the part
// never written is never touched, so it costs address space, not memory.
char* transcodeCp1251(const char* in, size_t& size) {
    static const Cp1251Table table;
    const size_t n = size;
    char* out = allocate(3 * n + 8);
    char* p = out;
    size_t i = 0;
    constexpr uint64_t HighBits = 0x8080808080808080ull;
    while (i < n) {
        // Markup is mostly ASCII: eight bytes at a time while none has the top bit.
        if (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, in + i, 8);
            if (!(word & HighBits)) {
                std::memcpy(p, &word, 8);
                p += 8;
                i += 8;
                continue;
            }
        }
        const size_t stop = std::min(n, i + 8);
        for (; i < stop; ++i) {
            const uint8_t b = static_cast<uint8_t>(in[i]);
            std::memcpy(p, &table.utf8[b], 4); // little-endian: the first byte lands first
            p += table.length[b];
        }
    }
    size = static_cast<size_t>(p - out);
    return out;
}

// Parses a buffer from pugixml's allocator, which pugixml then owns; a
// windows-1251 document is transcoded first and its own bytes freed before
// the parse, so the two never sit beside the parsed tree.
pugi::xml_parse_result parseOwned(pugi::xml_document& doc, char* buffer, size_t size) {
    if (!declaresCp1251(buffer, size))
        return doc.load_buffer_inplace_own(buffer, size, pugi::parse_default, pugi::encoding_auto);
    char* out = transcodeCp1251(buffer, size);
    pugi::get_memory_deallocation_function()(buffer);
    return doc.load_buffer_inplace_own(out, size, pugi::parse_default, pugi::encoding_utf8);
}

} // namespace

pugi::xml_parse_result LoadXmlDocument(pugi::xml_document& doc, const QByteArray& bytes) {
    const size_t size = static_cast<size_t>(bytes.size());
    char* buffer = allocate(size);
    if (size) std::memcpy(buffer, bytes.constData(), size);
    return parseOwned(doc, buffer, size);
}

pugi::xml_parse_result LoadXmlFile(pugi::xml_document& doc, const QString& name, bool* found) {
    char* buffer = nullptr;
    const qint64 got = LoadFile(name, [&buffer](qint64 size) {
        buffer = allocate(static_cast<size_t>(size));
        return buffer;
    });
    if (found) *found = got >= 0;
    if (!buffer) buffer = allocate(0);
    return parseOwned(doc, buffer, static_cast<size_t>(std::max<qint64>(got, 0)));
}
