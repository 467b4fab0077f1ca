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
        // The size count relies on this: the letters from 0xC0 take two bytes.
        for (int i = 0xC0; i < 0x100; ++i) Q_ASSERT(length[i] == 2);
    }
};

char* allocate(size_t size) {
    return static_cast<char*>(pugi::get_memory_allocation_function()(size ? size : 1));
}

// A buffer of capacity bytes from pugixml's allocator, starting with a copy
// of size bytes.
char* allocateCopy(const char* bytes, size_t size, size_t capacity) {
    char* buffer = allocate(capacity);
    if (size) std::memcpy(buffer, bytes, size);
    return buffer;
}

bool isXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The encoding that the XML declaration names, lower-cased; empty when the
// bytes start with no declaration or it names none.
QByteArray declaredEncoding(const char* bytes, size_t size) {
    QByteArrayView view(bytes, static_cast<qsizetype>(size));
    // Blank lines before the declaration are common in hand-edited files.
    while (!view.isEmpty() && isXmlBlank(view[0])) view = view.sliced(1);
    if (!view.startsWith("<?xml")) return {};
    const qsizetype end = view.indexOf("?>");
    if (end < 0) return {};
    const QByteArrayView decl = view.first(end);
    qsizetype at = decl.indexOf("encoding");
    if (at < 0) return {};
    at += 8;
    const auto skipBlanks = [&decl](qsizetype i) {
        while (i < decl.size() && isXmlBlank(decl[i])) ++i;
        return i;
    };
    at = skipBlanks(at);
    if (at >= decl.size() || decl[at] != '=') return {};
    at = skipBlanks(at + 1);
    if (at >= decl.size() || (decl[at] != '"' && decl[at] != '\'')) return {};
    const qsizetype close = decl.indexOf(decl[at], at + 1);
    if (close < 0) return {};
    return decl.sliced(at + 1, close - at - 1).toByteArray().trimmed().toLower();
}

bool isCp1251(const QByteArray& encoding) {
    return encoding == "windows-1251" || encoding == "cp1251" || encoding == "x-cp1251";
}

// Encodings pugixml tells apart by itself, from byte-order marks and the
// first bytes.
bool readByPugixml(const QByteArray& encoding) {
    return encoding.isEmpty() || encoding.startsWith("utf") || encoding.startsWith("ucs");
}

constexpr uint64_t HighBits = 0x8080808080808080ull;

// The UTF-8 size of size windows-1251 bytes. Every byte from 0x80 takes at
// least two; only some of 0x80..0xBF take three (the letters from 0xC0 take
// two), so only those are looked up.
size_t utf8Size(const char* in, size_t size, const Cp1251Table& table) {
    size_t total = size, i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, in + i, 8);
        const uint64_t high = word & HighBits;
        if (!high) continue;
        total += static_cast<size_t>(std::popcount(high));
        if (!(high & ~(word << 1))) continue; // no byte in 0x80..0xBF
        for (size_t k = i; k < i + 8; ++k) {
            const uint8_t b = static_cast<uint8_t>(in[k]);
            if (b >= 0x80 && b < 0xC0) total += table.length[b] - 2;
        }
    }
    for (; i < size; ++i) total += table.length[static_cast<uint8_t>(in[i])] - 1;
    return total;
}

// Transcodes the windows-1251 bytes at the start of buffer to UTF-8 in the
// same buffer, from the end backwards: every byte becomes at least one, so
// the write position never passes a byte not yet read. buffer must hold
// utf8Size bytes. The pages the file was read into are reused, so the
// document costs no second buffer and no fresh pages for the copy.
void transcodeCp1251InPlace(char* buffer, size_t size, size_t utf8, const Cp1251Table& table) {
    char* p = buffer + utf8;
    size_t i = size;
    while (i > 0) {
        // Markup is mostly ASCII: eight bytes at a time while none has the top bit.
        if (i >= 8) {
            uint64_t word;
            std::memcpy(&word, buffer + i - 8, 8);
            if (!(word & HighBits)) {
                p -= 8;
                std::memcpy(p, &word, 8); // read before written: overlap is harmless
                i -= 8;
                continue;
            }
        }
        for (const size_t stop = i >= 8 ? i - 8 : 0; i > stop;) {
            const uint8_t b = static_cast<uint8_t>(buffer[--i]);
            const unsigned length = table.length[b];
            const uint32_t code = table.utf8[b];
            if (p - (buffer + i) >= 4) {
                // Room enough behind the unread bytes: one four-byte store
                // with the sequence in its last bytes (the rest is scratch
                // below the write position).
                p -= length;
                const uint32_t shifted = code << (8 * (4 - length));
                std::memcpy(p + length - 4, &shifted, 4);
                continue;
            }
            switch (length) {
            case 3: *--p = static_cast<char>(code >> 16); [[fallthrough]];
            case 2: *--p = static_cast<char>(code >> 8); [[fallthrough]];
            default: *--p = static_cast<char>(code);
            }
        }
    }
}

pugi::xml_parse_result parseAuto(pugi::xml_document& doc, char* buffer, size_t size) {
    return doc.load_buffer_inplace_own(buffer, size, pugi::parse_default, pugi::encoding_auto);
}

// A document in any other encoding Qt's decoder knows (KOI8-R,
// IBM866, ISO-8859-5, ...) is decoded to UTF-8 into a new buffer; a name it
// does not know leaves the bytes to pugixml as they are.
pugi::xml_parse_result parseDecoded(pugi::xml_document& doc, char* buffer, size_t size, const QByteArray& encoding) {
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid()) return parseAuto(doc, buffer, size);
    const QByteArray utf8 = QString(decoder(QByteArrayView(buffer, static_cast<qsizetype>(size)))).toUtf8();
    pugi::get_memory_deallocation_function()(buffer);
    char* decoded = allocateCopy(utf8.constData(), size_t(utf8.size()), size_t(utf8.size()));
    return doc.load_buffer_inplace_own(decoded, static_cast<size_t>(utf8.size()), pugi::parse_default,
                                       pugi::encoding_utf8);
}

// Parses a buffer from pugixml's allocator, which pugixml then owns. The
// document's declaration names its encoding: a windows-1251 document is
// transcoded first, in the buffer itself when its capacity allows, else into
// a new one (the old one freed before the parse).
pugi::xml_parse_result parseOwned(pugi::xml_document& doc, char* buffer, size_t size, size_t capacity) {
    const QByteArray encoding = declaredEncoding(buffer, size);
    if (!isCp1251(encoding)) {
        if (readByPugixml(encoding)) return parseAuto(doc, buffer, size);
        return parseDecoded(doc, buffer, size, encoding);
    }
    static const Cp1251Table table;
    const size_t utf8 = utf8Size(buffer, size, table);
    if (utf8 > capacity) {
        char* bigger = allocateCopy(buffer, size, utf8);
        pugi::get_memory_deallocation_function()(buffer);
        buffer = bigger;
    }
    transcodeCp1251InPlace(buffer, size, utf8, table);
    pugi::xml_parse_result result = doc.load_buffer_inplace_own(buffer, utf8, pugi::parse_default, pugi::encoding_utf8);
    if (!result && result.offset > 0 && size_t(result.offset) <= utf8) {
        // The error's place in the file: one windows-1251 byte per character
        // of the transcoded text, which the document still holds.
        ptrdiff_t characters = 0;
        for (ptrdiff_t i = 0; i < result.offset; ++i)
            if ((static_cast<uint8_t>(buffer[i]) & 0xC0) != 0x80) ++characters;
        result.offset = characters;
    }
    return result;
}

// Room for a document of size bytes: twice as much, so that a windows-1251
// document (at most two UTF-8 bytes for all but a few of its characters) is
// transcoded where it was read. Pages never written are never touched, so
// the reserve costs address space, not memory.
size_t capacityFor(size_t size) { return 2 * size + 16; }

// Reads a located file into a buffer from pugixml's allocator, with room
// for transcoding, and parses it there.
pugi::xml_parse_result parseLocated(pugi::xml_document& doc, const TFileLocation& where) {
    char* buffer = nullptr;
    size_t capacity = 0;
    const qint64 got = ReadLocated(where, [&buffer, &capacity](qint64 size) {
        capacity = capacityFor(static_cast<size_t>(size));
        buffer = allocate(capacity);
        return buffer;
    });
    if (!buffer) buffer = allocate(capacity = 0);
    return parseOwned(doc, buffer, static_cast<size_t>(std::max<qint64>(got, 0)), capacity);
}

// Locates a file, with LoadFile's message when it is found nowhere.
TFileLocation locate(const TArchive& archive, const QString& name) {
    const TFileLocation where = archive.Locate(name);
    if (!where.Found()) ShowFileNotFound(name);
    return where;
}

} // namespace

QString XmlErrorText(const pugi::xml_parse_result& result) {
    switch (result.status) {
    case pugi::status_ok: return {};
    case pugi::status_file_not_found: return QStringLiteral("файл не найден");
    case pugi::status_io_error: return QStringLiteral("ошибка чтения");
    case pugi::status_out_of_memory: return QStringLiteral("не хватает памяти");
    case pugi::status_unrecognized_tag: return QStringLiteral("нераспознанный тег");
    case pugi::status_bad_pi: return QStringLiteral("ошибка в объявлении или инструкции обработки");
    case pugi::status_bad_comment: return QStringLiteral("ошибка в комментарии");
    case pugi::status_bad_cdata: return QStringLiteral("ошибка в разделе CDATA");
    case pugi::status_bad_doctype: return QStringLiteral("ошибка в объявлении типа документа");
    case pugi::status_bad_pcdata: return QStringLiteral("ошибка в тексте");
    case pugi::status_bad_start_element: return QStringLiteral("ошибка в открывающем теге");
    case pugi::status_bad_attribute: return QStringLiteral("ошибка в атрибуте");
    case pugi::status_bad_end_element: return QStringLiteral("ошибка в закрывающем теге");
    case pugi::status_end_element_mismatch: return QStringLiteral("закрывающий тег не соответствует открывающему");
    case pugi::status_no_document_element: return QStringLiteral("в документе нет корневого элемента");
    default: return QStringLiteral("ошибка разбора");
    }
}

pugi::xml_parse_result LoadXmlDocument(pugi::xml_document& doc, const QByteArray& bytes) {
    const size_t size = static_cast<size_t>(bytes.size());
    char* buffer = allocateCopy(bytes.constData(), size, capacityFor(size));
    return parseOwned(doc, buffer, size, capacityFor(size));
}

pugi::xml_parse_result LoadXmlFile(const TArchive& archive, pugi::xml_document& doc, const QString& name,
                                   bool* found) {
    const TFileLocation where = locate(archive, name);
    if (found) *found = where.Found();
    return parseLocated(doc, where);
}

pugi::xml_parse_result LoadXmlFile(pugi::xml_document& doc, const QString& name, bool* found) {
    return LoadXmlFile(ProgramArchive(), doc, name, found);
}

TXmlLoadJob::TXmlLoadJob(pugi::xml_document& doc, const QString& name) : TXmlLoadJob(ProgramArchive(), doc, name) {}

TXmlLoadJob::TXmlLoadJob(const TArchive& archive, pugi::xml_document& doc, const QString& name) {
    const TFileLocation where = locate(archive, name);
    found = where.Found();
    // The worker reads with a file handle of its own and touches only its
    // buffer and doc.
    worker = std::thread([this, &doc, where] { result = parseLocated(doc, where); });
}

TXmlLoadJob::~TXmlLoadJob() { Wait(); }

pugi::xml_parse_result TXmlLoadJob::Wait() {
    if (worker.joinable()) worker.join();
    return result;
}
