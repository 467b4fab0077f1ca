#pragma once
// Loading catalogue XML into pugixml: the bytes are handed over and parsed
// in place; a document in an eight-bit encoding is transcoded to UTF-8 first,
// or, for windows-1251 when asked, parsed as it is and its texts decoded
// where they are read (XmlText).

#include <QByteArray>
#include <QString>
#include <atomic>
#include <pugixml.hpp>
#include <thread>

class TArchive;

// How a windows-1251 document is held once parsed: transcoded to UTF-8, or
// with its bytes as read, which parses as fast as UTF-8 and takes no more
// memory than the file. A document kept as read is marked so (a declaration
// node naming windows-1251 before its root element), and every text read
// from it goes through XmlText/XmlAttribute. One holding numeric character
// references (which the parser writes as UTF-8) is transcoded all the same.
enum class TCp1251Texts { Transcoded, AsRead };

// How deep elements may nest in a catalogue document: its own structure is
// a few levels deep, so a document nested deeper is refused
// (status_out_of_memory) once the parser past that depth asks for more
// memory, which it does every few hundred nodes, before they fill memory.
inline constexpr int MaxXmlDepth = 1000;

// What a document of size bytes may take while it is read and parsed, its
// buffer and nodes together: a catalogue holds about three times its bytes
// (see the definition); a file that would take more is refused
// (status_out_of_memory) when it reaches the budget, and the memory it held
// is given back.
size_t XmlMemoryBudget(size_t size);
// The fixed allowance every budget starts with (small documents of many
// tiny elements need it); tests lower it to show a refusal on a small file.
// Returns the allowance it replaced.
size_t SetXmlBudgetAllowance(size_t bytes);

// Parses bytes into doc in the encoding that its declaration names:
// windows-1251 (or cp1251) is transcoded to UTF-8 first, other eight-bit
// encodings are decoded, UTF-8 and UTF-16 go to pugixml as they are.
// Returns pugixml's result. A document that would take far more memory than
// a catalogue of its size (unclosed tags), or that nests elements deeper
// than MaxXmlDepth, is refused with status_out_of_memory. note, when given, receives what the reader noticed
// but went on with: bytes not valid in the declared encoding (with the
// first one's position) or an encoding it does not know.
pugi::xml_parse_result LoadXmlDocument(pugi::xml_document& doc, const QByteArray& bytes,
                                       QString* note = nullptr,
                                       TCp1251Texts cp1251 = TCp1251Texts::Transcoded);
// What went wrong in a parse, in the user's words; empty when nothing did.
// A failed parse's offset is a byte position in the file as read.
QString XmlErrorText(const pugi::xml_parse_result& result);
// Reads a file through an archive (the program's unless one is given)
// straight into pugixml's own buffer and parses it in place. found tells
// whether the file was found at all; a file found nowhere is reported with
// LoadFile's message.
pugi::xml_parse_result LoadXmlFile(const TArchive& archive, pugi::xml_document& doc, const QString& name,
                                   bool* found = nullptr, QString* note = nullptr);
pugi::xml_parse_result LoadXmlFile(pugi::xml_document& doc, const QString& name, bool* found = nullptr,
                                   QString* note = nullptr);
// A file located through an archive on the calling thread (the archive's
// lookup is not thread-safe), then read, transcoded and parsed into doc on a
// worker thread. doc must not be touched until Wait() has returned; the
// destructor waits too. A missing file is reported when it is located, as
// LoadXmlFile reports it.
class TXmlLoadJob {
public:
    TXmlLoadJob(const TArchive& archive, pugi::xml_document& doc, const QString& name,
                TCp1251Texts cp1251 = TCp1251Texts::Transcoded);
    TXmlLoadJob(pugi::xml_document& doc, const QString& name, TCp1251Texts cp1251 = TCp1251Texts::Transcoded);
    ~TXmlLoadJob();
    TXmlLoadJob(const TXmlLoadJob&) = delete;
    TXmlLoadJob& operator=(const TXmlLoadJob&) = delete;
    // Whether the file was found at all.
    bool Found() const { return found; }
    // What the reader noticed and went on with (see LoadXmlDocument); valid after Wait().
    QString Note() const { return note; }
    // Waits for the parse and gives pugixml's result.
    pugi::xml_parse_result Wait();
    // Whether the parse has ended, without waiting for it.
    bool Finished() const { return finished.load(std::memory_order_acquire); }
    // The file's size and the memory the parsed document holds (its buffer
    // and nodes); valid after Wait().
    size_t FileBytes() const { return fileBytes; }
    size_t Bytes() const { return bytes; }

private:
    std::atomic<bool> finished{false};
    bool found = false;
    size_t fileBytes = 0, bytes = 0;
    QString note;
    pugi::xml_parse_result result;
    std::thread worker;
};

// The UTF-8 text of a node's attribute or name as a QString.
inline QString XmlText(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Whether node's document keeps windows-1251 bytes as read.
bool XmlKeepsCp1251(pugi::xml_node node);
// A text of node's document (a name, a value, an attribute's value, or
// several of them joined) as a QString, decoded as the document holds it.
QString XmlText(pugi::xml_node node, const char* text);
QString XmlText(pugi::xml_node node, const char* text, qsizetype size);
// node's name as a QString.
inline QString XmlName(pugi::xml_node node) {
    return XmlText(node, node.name());
}
// The value of node's attribute name as a QString.
inline QString XmlAttribute(pugi::xml_node node, const char* name) {
    return XmlText(node, node.attribute(name).value());
}
// text as node's document stores it, for looking names up; false when text
// holds a character the document's encoding has not, so that no text of the
// document equals it.
bool XmlBytes(pugi::xml_node node, const QString& text, QByteArray& out);
