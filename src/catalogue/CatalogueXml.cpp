#include "catalogue/CatalogueXml.h"

#include "archive/gPack.h"
#include "archive/gPackUtils.h"

#include <QByteArrayView>
#include <QHash>
#include <QStringDecoder>
#include <array>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// A text that is an element's first child is kept in the element itself
// rather than in a node of its own: a part's name then costs no node, which
// saves a sixth of a catalogue's memory and some parsing time. Texts are read
// through DetailText, which knows both forms.
constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_embed_pcdata;

static_assert(std::endian::native == std::endian::little,
              "the transcoder stores UTF-8 bytes as little-endian words");

// UTF-8 encodings of all 256 windows-1251 bytes, built once from the
// characters the texts kept as read decode to: up to three bytes packed into
// a word (first byte lowest) and their count.
struct Cp1251Table {
    std::array<uint32_t, 256> utf8{};
    std::array<uint8_t, 256> length{};
    Cp1251Table() {
        const char16_t* chars = Cp1251Chars();
        for (int i = 0; i < 256; ++i) {
            const QByteArray u = QString(QChar(chars[i])).toUtf8();
            length[i] = static_cast<uint8_t>(std::min<qsizetype>(u.size(), 3));
            uint32_t word = 0;
            for (int k = length[i] - 1; k >= 0; --k)
                word = (word << 8) | static_cast<uint8_t>(u[k]);
            utf8[i] = word;
        }
        // The size count relies on this: the letters from 0xC0 take two bytes.
        for (int i = 0xC0; i < 0x100; ++i)
            Q_ASSERT(length[i] == 2);
    }
};

char* allocate(size_t size) {
    return static_cast<char*>(pugi::get_memory_allocation_function()(size ? size : 1));
}

// What one parse may hold, its buffer and pugixml's allocations together
// (see XmlMemoryBudget): a file of bare nested or unclosed tags takes twenty
// times its bytes and more, and is refused when it reaches the budget
// instead of exhausting the machine. Counted per thread, as each parse runs
// on one.
thread_local size_t budgetLeft = SIZE_MAX;
thread_local bool budgetExceeded = false;
// The document being parsed on this thread, whose nesting is checked each
// time the parser asks for another page of nodes.
thread_local const pugi::xml_document* parsing = nullptr;
// What the last parse on this thread held once done (see TXmlLoadJob::Bytes).
thread_local size_t lastParseBytes = 0;

std::atomic<size_t> budgetAllowance{size_t(32) << 20};

// Whether the newest element of a document under parse lies deeper than
// MaxXmlDepth. The parser appends nodes in document order, so the newest
// one ends the chain of last children from the root; the walk stops at the
// limit, so it costs at most that many steps per page of a few hundred nodes.
bool nestedTooDeep(const pugi::xml_document& doc) {
    int depth = 0;
    for (pugi::xml_node node = doc.last_child(); node; node = node.last_child())
        if (++depth > MaxXmlDepth) return true;
    return false;
}

// Takes bytes from the budget of the parse on this thread; false (and the
// parse refused) when they are not left.
bool charge(size_t bytes) {
    if (budgetLeft == SIZE_MAX) return true;
    if (bytes > budgetLeft) {
        budgetExceeded = true;
        return false;
    }
    budgetLeft -= bytes;
    return true;
}

void* budgetedAllocate(size_t size) {
    if (budgetLeft != SIZE_MAX && (!charge(size) || (parsing && nestedTooDeep(*parsing)))) {
        budgetExceeded = true;
        return nullptr;
    }
    return std::malloc(size);
}

// Installed once, before the first document is made.
const bool budgetInstalled = [] {
    pugi::set_memory_management_functions(budgetedAllocate, std::free);
    return true;
}();

// The budget for parsing a document of size bytes into doc, for the life of
// a parse; the buffer the bytes were read into counts.
class ParseBudget {
public:
    ParseBudget(const pugi::xml_document& doc, size_t size) : total(XmlMemoryBudget(size)) {
        budgetExceeded = false;
        budgetLeft = total - std::min(total, size);
        if (size > total) budgetExceeded = true;
        parsing = &doc;
    }
    ~ParseBudget() {
        budgetLeft = SIZE_MAX;
        parsing = nullptr;
    }
    // What the parse has taken so far, its buffer included.
    size_t Used() const { return total - budgetLeft; }

private:
    size_t total;
};

// The offset of the first byte that does not belong to a well-formed UTF-8
// sequence, or size when there is none. Catalogue text is ASCII markup and
// two-byte letters: sixteen bytes at a time are checked to be nothing else
// (every two-byte lead followed by a continuation byte, every continuation
// byte after a lead); the bytes up to the first that is not are passed, and
// that character is checked on its own.
size_t firstInvalidUtf8(const unsigned char* in, size_t size) {
    size_t i = 0;
#ifdef __SSE2__
    // Bytes compared as signed: 80..BF are below C0, the two-byte leads
    // C2..DF lie between C1 and E0 (C0 and C1 lead only overlong forms).
    const __m128i c0 = _mm_set1_epi8(char(0xC0)), c1 = _mm_set1_epi8(char(0xC1));
    const __m128i e0 = _mm_set1_epi8(char(0xE0));
    const auto cont16 = [&](__m128i v) { return unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(v, c0))); };
    const auto lead16 = [&](__m128i v) {
        return unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(v, c1), _mm_cmplt_epi8(v, e0))));
    };
#endif
    while (i < size) {
#ifdef __SSE2__
        // Two blocks at a time while they are plain: ASCII and two-byte
        // letters only, the last byte's pair going on in the next pair.
        while (i + 32 <= size) {
            const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 16));
            const uint64_t high = unsigned(_mm_movemask_epi8(v0)) | unsigned(_mm_movemask_epi8(v1)) << 16;
            if (!high) {
                i += 32;
                continue;
            }
            const uint64_t cont = cont16(v0) | cont16(v1) << 16, lead = lead16(v0) | lead16(v1) << 16;
            const uint64_t odd = ((lead << 1) ^ cont) | (high & ~(cont | lead));
            if (odd == 0)
                i += 32;
            else if (odd == uint64_t(1) << 32)
                i += 31;
            else
                break;
        }
        if (i + 16 <= size) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const unsigned high = unsigned(_mm_movemask_epi8(v));
            if (!high) {
                i += 16;
                continue;
            }
            const unsigned cont = cont16(v), lead = lead16(v);
            // A lead in the last byte shows as bit 16: its pair is checked
            // with the next block. Any other byte above 7F (longer forms,
            // overlong leads) is checked on its own.
            const unsigned odd = ((lead << 1) ^ cont) | (high & ~(cont | lead));
            if (!odd) {
                i += 16;
                continue;
            }
            if (odd == 1u << 16) { // only the last byte's pair is open: the next block starts with it
                i += 15;
                continue;
            }
            unsigned at = unsigned(std::countr_zero(odd));
            if (at > 0 && ((lead >> (at - 1)) & 1)) --at; // the lead whose pair is odd
            i += at;
        }
#endif
        const unsigned char b = in[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Two-byte letters (Cyrillic among them) need no range check.
        if (b >= 0xC2 && b <= 0xDF && i + 1 < size && (in[i + 1] & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        size_t length = 0;
        uint32_t lowest = 0, code = 0;
        if (b >= 0xC2 && b <= 0xDF)
            length = 2, lowest = 0x80, code = b & 0x1F;
        else if (b >= 0xE0 && b <= 0xEF)
            length = 3, lowest = 0x800, code = b & 0x0F;
        else if (b >= 0xF0 && b <= 0xF4)
            length = 4, lowest = 0x10000, code = b & 0x07;
        else
            return i;
        if (i + length > size) return i;
        for (size_t k = 1; k < length; ++k) {
            if ((in[i + k] & 0xC0) != 0x80) return i;
            code = (code << 6) | (in[i + k] & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += length;
    }
    return size;
}

QString invalidBytesNote(const QByteArray& encoding, size_t offset) {
    return QStringLiteral(
               "байты, недопустимые в кодировке %1, начиная с позиции %2; текст может быть искажён")
        .arg(QString::fromLatin1(encoding.isEmpty() ? QByteArray("utf-8") : encoding))
        .arg(offset);
}

// Whether the bytes start as UTF-16 or UTF-32 (a byte-order mark or a zero
// byte among the first four), which pugixml tells apart itself.
bool looksWide(const char* bytes, size_t size) {
    if (size >= 2 && ((uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE) ||
                      (uchar(bytes[0]) == 0xFE && uchar(bytes[1]) == 0xFF)))
        return true;
    for (size_t i = 0; i < std::min<size_t>(size, 4); ++i)
        if (bytes[i] == 0) return true;
    return false;
}

// A buffer of capacity bytes from pugixml's allocator, starting with a copy
// of size bytes.
char* allocateCopy(const char* bytes, size_t size, size_t capacity) {
    char* buffer = allocate(capacity);
    if (size) std::memcpy(buffer, bytes, size);
    return buffer;
}

bool isXmlBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The encoding that the XML declaration names, lower-cased; empty when the
// bytes start with no declaration or it names none.
QByteArray declaredEncoding(const char* bytes, size_t size) {
    QByteArrayView view(bytes, static_cast<qsizetype>(size));
    // Blank lines before the declaration are common in hand-edited files.
    while (!view.isEmpty() && isXmlBlank(view[0]))
        view = view.sliced(1);
    if (!view.startsWith("<?xml")) return {};
    const qsizetype end = view.indexOf("?>");
    if (end < 0) return {};
    const QByteArrayView decl = view.first(end);
    qsizetype at = decl.indexOf("encoding");
    if (at < 0) return {};
    at += 8;
    const auto skipBlanks = [&decl](qsizetype i) {
        while (i < decl.size() && isXmlBlank(decl[i]))
            ++i;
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
    for (; i < size; ++i)
        total += table.length[static_cast<uint8_t>(in[i])] - 1;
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
            case 3:
                *--p = static_cast<char>(code >> 16);
                [[fallthrough]];
            case 2:
                *--p = static_cast<char>(code >> 8);
                [[fallthrough]];
            default:
                *--p = static_cast<char>(code);
            }
        }
    }
}

pugi::xml_parse_result parseAuto(pugi::xml_document& doc, char* buffer, size_t size) {
    return doc.load_buffer_inplace_own(buffer, size, ParseOptions, pugi::encoding_auto);
}

// A document in any other encoding Qt's decoder knows (KOI8-R,
// IBM866, ISO-8859-5, ...) is decoded to UTF-8 into a new buffer; a name it
// does not know leaves the bytes to pugixml as they are.
pugi::xml_parse_result parseDecoded(pugi::xml_document& doc, char* buffer, size_t size,
                                    const QByteArray& encoding, QString* note) {
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid()) {
        if (note)
            *note = QStringLiteral("неизвестная кодировка %1; файл прочитан как есть")
                        .arg(QString::fromLatin1(encoding));
        return parseAuto(doc, buffer, size);
    }
    // The decoded text and its UTF-8 copy are held beside the buffer for a
    // moment.
    if (!charge(2 * size)) {
        pugi::get_memory_deallocation_function()(buffer);
        return {};
    }
    const QString text = decoder(QByteArrayView(buffer, static_cast<qsizetype>(size)));
    if (note && decoder.hasError()) {
        // Where the first undecodable byte was: for a single-byte encoding
        // the character's place is the byte's.
        const qsizetype at = text.indexOf(QChar::ReplacementCharacter);
        *note = invalidBytesNote(encoding, size_t(std::max<qsizetype>(at, 0)));
    }
    const QByteArray utf8 = text.toUtf8();
    pugi::get_memory_deallocation_function()(buffer);
    if (!charge(size_t(utf8.size()))) return {};
    char* decoded = allocateCopy(utf8.constData(), size_t(utf8.size()), size_t(utf8.size()));
    return doc.load_buffer_inplace_own(decoded, static_cast<size_t>(utf8.size()), ParseOptions,
                                       pugi::encoding_utf8);
}

pugi::xml_parse_result parseWithin(pugi::xml_document& doc, char* buffer, size_t size, size_t capacity,
                                   QString* note, TCp1251Texts cp1251);

// Parses a buffer from pugixml's allocator, which pugixml then owns, within
// the budget for its size; a note tells bytes the declared encoding does not
// allow, or an encoding not known. The
// document's declaration names its encoding: a windows-1251 document is
// transcoded first, in the buffer itself when its capacity allows, else into
// a new one (the old one freed before the parse).
pugi::xml_parse_result parseOwned(pugi::xml_document& doc, char* buffer, size_t size, size_t capacity,
                                  QString* note, TCp1251Texts cp1251) {
    ParseBudget budget(doc, size);
    pugi::xml_parse_result result;
    if (budgetExceeded)
        pugi::get_memory_deallocation_function()(buffer);
    else
        result = parseWithin(doc, buffer, size, capacity, note, cp1251);
    lastParseBytes = budget.Used();
    if (budgetExceeded) {
        doc.reset();
        result.status = pugi::status_out_of_memory;
        if (note) note->clear();
    }
    return result;
}

// Whether the bytes hold a numeric character reference ("&#"), which the
// parser would write into a text as UTF-8.
bool hasCharacterReference(const char* buffer, size_t size) {
    const char* end = buffer + size;
    for (const char* p = buffer; p < end;) {
        const auto* amp = static_cast<const char*>(std::memchr(p, '&', size_t(end - p)));
        if (!amp || amp + 1 >= end) return false;
        if (amp[1] == '#') return true;
        p = amp + 1;
    }
    return false;
}

const char* const Cp1251Name = "windows-1251";

// Marks a document kept in windows-1251 (see XmlKeepsCp1251).
void markCp1251(pugi::xml_document& doc) {
    pugi::xml_node decl = doc.prepend_child(pugi::node_declaration);
    decl.append_attribute("encoding").set_value(Cp1251Name);
}

pugi::xml_parse_result parseWithin(pugi::xml_document& doc, char* buffer, size_t size, size_t capacity,
                                   QString* note, TCp1251Texts cp1251) {
    const QByteArray encoding = declaredEncoding(buffer, size);
    if (!isCp1251(encoding)) {
        if (readByPugixml(encoding)) {
            if (note && (encoding.isEmpty() || encoding == "utf-8" || encoding == "utf8") &&
                !looksWide(buffer, size)) {
                size_t start = size >= 3 && std::memcmp(buffer, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
                const size_t bad =
                    firstInvalidUtf8(reinterpret_cast<const unsigned char*>(buffer) + start, size - start);
                if (bad + start < size) *note = invalidBytesNote(encoding, bad + start);
            }
            return parseAuto(doc, buffer, size);
        }
        return parseDecoded(doc, buffer, size, encoding, note);
    }
    static const Cp1251Table table;
    // The one byte windows-1251 leaves undefined.
    if (note)
        if (const void* bad = std::memchr(buffer, 0x98, size))
            *note = invalidBytesNote(encoding, size_t(static_cast<const char*>(bad) - buffer));
    if (cp1251 == TCp1251Texts::AsRead && !hasCharacterReference(buffer, size)) {
        // Markup is ASCII in both encodings, so the parse is the same; an
        // error's offset is the byte's in the file.
        pugi::xml_parse_result result =
            doc.load_buffer_inplace_own(buffer, size, ParseOptions, pugi::encoding_utf8);
        markCp1251(doc);
        return result;
    }
    const size_t utf8 = utf8Size(buffer, size, table);
    if (utf8 <= capacity && !charge(utf8 - size)) {
        pugi::get_memory_deallocation_function()(buffer);
        return {};
    }
    if (utf8 > capacity) {
        char* bigger = allocateCopy(buffer, size, utf8);
        pugi::get_memory_deallocation_function()(buffer);
        buffer = bigger;
    }
    transcodeCp1251InPlace(buffer, size, utf8, table);
    pugi::xml_parse_result result =
        doc.load_buffer_inplace_own(buffer, utf8, ParseOptions, pugi::encoding_utf8);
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
size_t capacityFor(size_t size) {
    return 2 * size + 16;
}

// Reads a located file into a buffer from pugixml's allocator, with room
// for transcoding, and parses it there.
pugi::xml_parse_result parseLocated(pugi::xml_document& doc, const TFileLocation& where, QString* note,
                                    TCp1251Texts cp1251, size_t* fileBytes = nullptr) {
    char* buffer = nullptr;
    size_t capacity = 0;
    const qint64 got = ReadLocated(where, [&buffer, &capacity](qint64 size) {
        capacity = capacityFor(static_cast<size_t>(size));
        buffer = allocate(capacity);
        return buffer;
    });
    if (!buffer) buffer = allocate(capacity = 0);
    if (fileBytes) *fileBytes = size_t(std::max<qint64>(got, 0));
    return parseOwned(doc, buffer, static_cast<size_t>(std::max<qint64>(got, 0)), capacity, note, cp1251);
}

// Locates a file, with LoadFile's message when it is found nowhere.
TFileLocation locate(const TArchive& archive, const QString& name) {
    const TFileLocation where = archive.Locate(name);
    if (!where.Found()) ShowFileNotFound(name);
    return where;
}

} // namespace

size_t XmlMemoryBudget(size_t size) {
    // A catalogue's nodes take two to two and a half times its bytes (six
    // attributes of a part in a hundred and thirty bytes or so), the buffer
    // once more: three and three quarters leaves room for catalogues of short
    // parts while a refusal, with the rest of the program, stays near four
    // times the file.
    // The fixed allowance, for small files of many tiny elements, fades as
    // the file grows, so that it never lifts a large one past that.
    const size_t fixed = budgetAllowance.load(std::memory_order_relaxed);
    const size_t allowance = fixed - std::min(fixed, size / 8);
    if (size > (SIZE_MAX - allowance) / 4) return SIZE_MAX - 1;
    return size / 4 * 15 + allowance;
}

size_t SetXmlBudgetAllowance(size_t bytes) {
    return budgetAllowance.exchange(bytes);
}

QString XmlErrorText(const pugi::xml_parse_result& result) {
    switch (result.status) {
    case pugi::status_ok:
        return {};
    case pugi::status_file_not_found:
        return QStringLiteral("файл не найден");
    case pugi::status_io_error:
        return QStringLiteral("ошибка чтения");
    case pugi::status_out_of_memory:
        return QStringLiteral(
            "документ слишком велик или слишком глубоко вложен для каталога, он не загружен");
    case pugi::status_unrecognized_tag:
        return QStringLiteral("нераспознанный тег");
    case pugi::status_bad_pi:
        return QStringLiteral("ошибка в объявлении или инструкции обработки");
    case pugi::status_bad_comment:
        return QStringLiteral("ошибка в комментарии");
    case pugi::status_bad_cdata:
        return QStringLiteral("ошибка в разделе CDATA");
    case pugi::status_bad_doctype:
        return QStringLiteral("ошибка в объявлении типа документа");
    case pugi::status_bad_pcdata:
        return QStringLiteral("ошибка в тексте");
    case pugi::status_bad_start_element:
        return QStringLiteral("ошибка в открывающем теге");
    case pugi::status_bad_attribute:
        return QStringLiteral("ошибка в атрибуте");
    case pugi::status_bad_end_element:
        return QStringLiteral("ошибка в закрывающем теге");
    case pugi::status_end_element_mismatch:
        return QStringLiteral("закрывающий тег не соответствует открывающему");
    case pugi::status_no_document_element:
        return QStringLiteral("в документе нет корневого элемента");
    default:
        return QStringLiteral("ошибка разбора");
    }
}

pugi::xml_parse_result LoadXmlDocument(pugi::xml_document& doc, const QByteArray& bytes, QString* note,
                                       TCp1251Texts cp1251) {
    const size_t size = static_cast<size_t>(bytes.size());
    char* buffer = allocateCopy(bytes.constData(), size, capacityFor(size));
    return parseOwned(doc, buffer, size, capacityFor(size), note, cp1251);
}

pugi::xml_parse_result LoadXmlFile(const TArchive& archive, pugi::xml_document& doc, const QString& name,
                                   bool* found, QString* note) {
    const TFileLocation where = locate(archive, name);
    if (found) *found = where.Found();
    return parseLocated(doc, where, note, TCp1251Texts::Transcoded);
}

pugi::xml_parse_result LoadXmlFile(pugi::xml_document& doc, const QString& name, bool* found, QString* note) {
    return LoadXmlFile(ProgramArchive(), doc, name, found, note);
}

TXmlLoadJob::TXmlLoadJob(pugi::xml_document& doc, const QString& name, TCp1251Texts cp1251)
    : TXmlLoadJob(ProgramArchive(), doc, name, cp1251) {}

TXmlLoadJob::TXmlLoadJob(const TArchive& archive, pugi::xml_document& doc, const QString& name,
                         TCp1251Texts cp1251) {
    const TFileLocation where = locate(archive, name);
    found = where.Found();
    // The worker reads with a file handle of its own and touches only its
    // buffer and doc.
    worker = std::thread([this, &doc, where, cp1251] {
        // Memory can run out outside the budgeted allocations too (the
        // decoder, the note): the document is then refused as too large,
        // never the process ended.
        try {
            result = parseLocated(doc, where, &note, cp1251, &fileBytes);
            bytes = lastParseBytes;
        } catch (const std::exception&) {
            doc.reset();
            note.clear();
            result = pugi::xml_parse_result();
            result.status = pugi::status_out_of_memory;
        }
        finished.store(true, std::memory_order_release);
    });
}

TXmlLoadJob::~TXmlLoadJob() {
    Wait();
}

pugi::xml_parse_result TXmlLoadJob::Wait() {
    if (worker.joinable()) worker.join();
    return result;
}

bool XmlKeepsCp1251(pugi::xml_node node) {
    const pugi::xml_node first = node.root().first_child();
    return first.type() == pugi::node_declaration &&
           std::strcmp(first.first_attribute().value(), Cp1251Name) == 0;
}

QString XmlText(pugi::xml_node node, const char* text, qsizetype size) {
    if (!XmlKeepsCp1251(node)) return QString::fromUtf8(text, size);
    return DecodeCp1251(QByteArrayView(text, size));
}

QString XmlText(pugi::xml_node node, const char* text) {
    return XmlText(node, text, text ? qsizetype(std::strlen(text)) : 0);
}

bool XmlBytes(pugi::xml_node node, const QString& text, QByteArray& out) {
    if (!XmlKeepsCp1251(node)) {
        out = text.toUtf8();
        return true;
    }
    // The inverse of the decoding table, so that a text found is one that
    // reads back the same.
    static const QHash<char16_t, char> bytes = [] {
        QHash<char16_t, char> table;
        const char16_t* chars = Cp1251Chars();
        for (int i = 255; i >= 0; --i)
            table.insert(chars[i], static_cast<char>(i));
        return table;
    }();
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out[i] = static_cast<char>(c);
            continue;
        }
        const auto it = bytes.constFind(c);
        if (it == bytes.constEnd()) return false;
        out[i] = *it;
    }
    return true;
}
