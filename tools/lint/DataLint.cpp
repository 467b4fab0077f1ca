/*
 * Checks a catalogue's data files. The group list, the tree index and the caption file must exist,
 * and the XML files must parse with a root element and a declared encoding that matches their
 * bytes. Each group's picture and page must exist and the picture must read; each detail area must
 * parse into non-empty rectangles inside the picture, with no two positions on one callout. Index
 * keys and group links must name existing groups. DataLinter first collects the groups from
 * result.xml, because the index and link checks look keys up in that set; XmlFile maps parser
 * offsets back to lines.
 */
#include "DataLint.h"

#include "archive/gPack.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/CatalogueXml.h"
#include "platform/Errors.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <map>

namespace {

const QString ResultFile = QStringLiteral("data\\result.xml");
const QString IndexFile = QStringLiteral("data\\tree_ind.xml");
const QString CaptionFile = QStringLiteral("data\\caption_det.txt");

// Reads the encoding attribute of an XML declaration found in the first 300 bytes and lowers it.
// It returns empty when there is no declaration or attribute; for example, encoding="Windows-1251"
// gives windows-1251.
QByteArray declaredEncoding(const QByteArray& bytes) {
    const QByteArray head = bytes.left(300).trimmed();
    if (!head.startsWith("<?xml")) return {};
    const qsizetype end = head.indexOf("?>");
    const qsizetype at = head.indexOf("encoding");
    // An encoding word after ?> belongs to the document, not to the declaration.
    if (end < 0 || at < 0 || at > end) return {};
    qsizetype q = at + 8;
    while (q < end && head[q] != '"' && head[q] != '\'')
        ++q;
    if (q >= end) return {};
    // The closing quote must match the opening one, whether single or double.
    const qsizetype close = head.indexOf(head[q], q + 1);
    return close < 0 ? QByteArray() : head.mid(q + 1, close - q - 1).trimmed().toLower();
}

bool isCp1251(const QByteArray& e) {
    return e == "windows-1251" || e == "cp1251" || e == "x-cp1251";
}

// One XML file: its parsed document and a way back from a node to its line.
class XmlFile {
public:
    XmlFile(const TArchive& files, const QString& name, TFindings& out)
        : name(QString(name).replace('\\', '/')), out(out) {
        if (files.Load(bytes, name) == TLookup::NotFound) {
            report(0, "файла нет ни в архиве, ни на диске");
            return;
        }
        // The encoding check runs on the raw bytes before parsing, so it reports even when parsing
        // then fails.
        LintXmlEncoding(this->name, bytes, out);
        const pugi::xml_parse_result result = LoadXmlDocument(doc, bytes);
        if (!result) {
            // For a parse error, the line is counted from newlines in the raw bytes up to the
            // error offset.
            report(lineOfOriginal(result.offset), "XML не читается: " + XmlErrorText(result));
            return;
        }
        root = doc.child("root");
        // Without root, ok() is false and the caller skips the checks on this file.
        if (!root) report(0, "нет корневого элемента root");
    }
    bool ok() const { return bool(root); }
    pugi::xml_node Root() const { return root; }

    void report(int line, const QString& message) { out.push_back({name, line, message}); }
    void report(pugi::xml_node node, const QString& message) { report(lineOf(node), message); }

private:
    QString name;
    TFindings& out;
    QByteArray bytes;
    pugi::xml_document doc;
    pugi::xml_node root;
    std::vector<qsizetype> lineStarts; // in the UTF-8 text pugixml parsed

    int lineOfOriginal(ptrdiff_t offset) const {
        return 1 + int(std::count(bytes.cbegin(),
                                  bytes.cbegin() + std::clamp<qsizetype>(offset, 0, bytes.size()), '\n'));
    }

    // Node offsets count in the UTF-8 text the parser read; a windows-1251
    // file is turned into that text again, once, when a finding needs it.
    int lineOf(pugi::xml_node node) {
        // Built once, on the first finding tied to a node; a file with no such finding is never
        // converted.
        if (lineStarts.empty()) {
            QByteArray utf8 = bytes;
            if (isCp1251(declaredEncoding(bytes)))
                utf8 = QStringDecoder("windows-1251").decode(bytes).operator QString().toUtf8();
            lineStarts.push_back(0);
            for (qsizetype i = utf8.indexOf('\n'); i >= 0; i = utf8.indexOf('\n', i + 1))
                lineStarts.push_back(i + 1);
        }
        const ptrdiff_t offset = node.offset_debug();
        if (offset < 0) return 0;
        return int(std::upper_bound(lineStarts.begin(), lineStarts.end(), qsizetype(offset)) -
                   lineStarts.begin());
    }
};

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

// The common case of an area value read without the catalogue's QString
// parser: plain decimal numbers (at most nine digits, optional "-"), ";"
// between them, "*" between rectangles. Anything else (blanks, signs,
// letters, missing numbers) returns false and the catalogue's own parser
// decides. Where it succeeds, it gives what ParseAreaRects gives.
bool FastAreaRects(const char* area, std::vector<THotRect>& out) {
    // Each group of four numbers becomes one rectangle. For example, 1;2;30;40*5;6;7;8 gives two
    // rectangles and a trailing * is skipped, while 10;20;30 fails because the fourth number is
    // missing.
    const char* p = area;
    while (*p) {
        if (*p == '*') {
            ++p;
            continue;
        }
        int v[4];
        for (int k = 0; k < 4; ++k) {
            const bool negative = *p == '-';
            if (negative) ++p;
            int digits = 0;
            long long n = 0; // ten digits are read to tell a too-long number, so int would overflow
            while (*p >= '0' && *p <= '9' && digits < 10)
                n = n * 10 + (*p++ - '0'), ++digits;
            // A ten-digit number stops the loop and fails here, so every accepted value fits an
            // int (at most 999999999).
            if (digits == 0 || digits > 9) return false;
            v[k] = int(negative ? -n : n);
            if (k < 3) {
                if (*p != ';') return false;
                ++p;
            }
        }
        // A fifth field after ";" is skipped up to the next "*" or the end of the text.
        if (*p == ';') {
            while (*p && *p != '*')
                ++p; // text after a fourth ";" is ignored
        } else if (*p && *p != '*') {
            return false;
        }
        out.push_back({v[0], v[1], v[2], v[3], 0});
    }
    return true;
}

namespace {

QString rectText(const THotRect& r) {
    return QString("%1;%2;%3;%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

class DataLinter {
public:
    DataLinter(const TArchive& files, TFindings& out) : files(files), out(out) {}

    void run() {
        // The caption file is only checked for existence.
        if (!files.Exists(CaptionFile))
            out.push_back({"data/caption_det.txt", 0, "файла нет ни в архиве, ни на диске"});
        XmlFile result(files, ResultFile, out);
        // checkGroups fills groups. When result.xml is unreadable, the set stays empty and the
        // index check reports every ind key.
        if (result.ok()) checkGroups(result);
        XmlFile index(files, IndexFile, out);
        if (index.ok()) checkIndex(index, index.Root());
        if (result.ok()) checkLinks(result);
    }

private:
    const TArchive& files;
    TFindings& out;
    QSet<QByteArray> groups;
    // Caches Exists by name, so a picture shared by several groups is looked up once.
    QHash<QString, bool> existing;
    QHash<QString, QSize> pictureSizes;

    bool exists(const QString& name) {
        auto it = existing.constFind(name);
        if (it == existing.cend()) it = existing.insert(name, files.Exists(name));
        return *it;
    }

    QSize pictureSize(const QString& name) {
        auto it = pictureSizes.constFind(name);
        if (it != pictureSizes.cend()) return *it;
        QByteArray bytes;
        // Called only after exists(name) holds, so the load status is not checked here.
        files.Load(bytes, name);
        // Read as the program reads it: ".bmp" as a bitmap, anything else as JPEG.
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, name.endsWith(".bmp", Qt::CaseInsensitive) ? "BMP" : "JPG");
        // size() reads the picture header. An invalid QSize means the picture does not read as
        // that format, and that result is cached too.
        return *pictureSizes.insert(name, reader.size());
    }

    void checkGroups(XmlFile& xml) {
        for (pugi::xml_node group : xml.Root().children()) {
            if (group.type() != pugi::node_element) continue;
            const QByteArray key(group.name());
            // Keys are element names; a repeated key is reported and that group is not checked
            // further.
            if (groups.contains(key)) {
                xml.report(group, "ключ группы " + text(group.name()) +
                                      " повторён; открываться будет первая группа");
                continue;
            }
            groups.insert(key);
            checkGroup(xml, group);
        }
    }

    void checkGroup(XmlFile& xml, pugi::xml_node group) {
        const QString key = text(group.name());
        QSize size;
        // size stays invalid when there is no jpg, when it is missing or when it cannot be read;
        // the bounds check on areas is then skipped.
        if (const QString jpg = text(group.attribute("jpg").value()); !jpg.isEmpty()) {
            if (!exists(jpg))
                xml.report(group, "группа " + key + ": нет рисунка " + jpg);
            else if (size = pictureSize(jpg); !size.isValid())
                xml.report(group, "группа " + key + ": рисунок " + jpg + " не читается как " +
                                      (jpg.endsWith(".bmp", Qt::CaseInsensitive) ? "BMP" : "JPEG"));
        }
        if (const QString html = text(group.attribute("html").value()); !html.isEmpty() && !exists(html))
            xml.report(group, "группа " + key + ": нет страницы " + html);

        const pugi::xml_node details = group.child("details");
        // A group with no details element, or with no element inside it, is reported and its areas
        // are not checked.
        if (!details.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })) {
            xml.report(group, "группа " + key + " без деталей");
            return;
        }
        // Maps each rectangle to the first npos that used it; the npos pointers point into the
        // parsed document.
        std::map<std::tuple<int, int, int, int>, const char*> callouts; // rectangle -> npos
        std::vector<THotRect> rects;
        for (pugi::xml_node detail : details.children()) {
            if (detail.type() != pugi::node_element) continue;
            const char* area = detail.attribute("area").value();
            if (!*area) continue;
            rects.clear();
            // The fast path takes the common form; anything else goes to ParseAreaRects, and its
            // EConvertError is reported.
            if (!FastAreaRects(area, rects)) {
                rects.clear();
                try {
                    ParseAreaRects(area, 0, rects);
                } catch (const EConvertError&) {
                    xml.report(detail, "область " + text(area) + " не читается (нужно l;t;r;b*l;t;r;b)");
                    continue;
                }
            }
            const char* npos = detail.attribute("npos").value();
            for (const THotRect& r : rects) {
                // Empty or inverted rectangles are reported and skipped, so they never enter the
                // callout map.
                if (r.Left >= r.Right || r.Top >= r.Bottom) {
                    xml.report(detail, "область " + rectText(r) + " пуста или вывернута");
                    continue;
                }
                // Right and Bottom may equal the picture's size: for a 200x100 picture,
                // 0;0;200;100 passes and 0;0;201;100 is reported.
                if (size.isValid() &&
                    (r.Left < 0 || r.Top < 0 || r.Right > size.width() || r.Bottom > size.height()))
                    xml.report(detail, QString("область %1 выходит за рисунок %2x%3")
                                           .arg(rectText(r))
                                           .arg(size.width())
                                           .arg(size.height()));
                const auto [it, fresh] = callouts.try_emplace({r.Left, r.Top, r.Right, r.Bottom}, npos);
                // The same rectangle repeated with the same npos is allowed; only a different npos
                // on it is reported.
                if (!fresh && std::strcmp(it->second, npos) != 0)
                    xml.report(detail, "позиция " + text(npos) + " занимает ту же выноску " + rectText(r) +
                                           ", что и позиция " + text(it->second));
            }
        }
    }

    void checkLinks(XmlFile& xml) {
        for (pugi::xml_node group : xml.Root().children()) {
            // A group without link gives an empty node, and its children loop does nothing.
            const pugi::xml_node link = group.child("link");
            for (pugi::xml_node child : link.children()) {
                if (child.type() != pugi::node_element) continue;
                // Links run after every group is collected, so a link to a group later in the file
                // is still found.
                if (!groups.contains(QByteArray(child.name())))
                    xml.report(child, "ссылка на группу " + text(child.name()) + ", которой нет");
                if (const char* area = child.attribute("area").value(); *area) {
                    try {
                        // Only whether the area parses is checked; an EConvertError becomes a
                        // finding.
                        ParseLinkRect(area, 0);
                    } catch (const EConvertError&) {
                        xml.report(child, "область ссылки " + text(area) + " не читается (нужно l;t;r;b)");
                    }
                }
            }
        }
    }

    void checkIndex(XmlFile& xml, pugi::xml_node node) {
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (const char* ind = child.attribute("ind").value(); *ind && !groups.contains(QByteArray(ind)))
                xml.report(child, "ключ " + text(ind) + " не называет ни одной группы");
            if (const QString jpg = text(child.attribute("jpg").value()); !jpg.isEmpty() && !exists(jpg))
                xml.report(child, "нет рисунка " + jpg);
            // Recursion walks the whole tree, so ind and jpg are checked at every depth.
            checkIndex(xml, child);
        }
    }
};

} // namespace

void LintXmlEncoding(const QString& file, const QByteArray& bytes, TFindings& out) {
    const QByteArray declared = declaredEncoding(bytes);
    // A declaration read from single bytes that names a two- or four-byte
    // encoding: the reader goes by the bytes and takes the text for UTF-8.
    const bool wideDeclared = declared.startsWith("utf-16") || declared.startsWith("utf16") ||
                              declared.startsWith("utf-32") || declared.startsWith("utf32") ||
                              declared.startsWith("ucs");
    if (wideDeclared) {
        out.push_back({file, 1,
                       "объявлена кодировка " + QString(declared) +
                           ", а текст записан однобайтовыми символами; файл читается как UTF-8"});
        return;
    }
    // Pure ASCII reads the same in every accepted encoding, so nothing is reported.
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
    if (ascii) return;
    // A file declared cp1251 that is valid UTF-8 is reported, and so is a UTF-8 or undeclared file
    // that is not valid UTF-8. Other declared encodings are not compared.
    const bool utf8 = QByteArrayView(bytes).isValidUtf8();
    if (isCp1251(declared) && utf8)
        out.push_back({file, 1, "объявлена кодировка " + QString(declared) + ", а текст записан в UTF-8"});
    else if ((declared.isEmpty() || declared == "utf-8" || declared == "utf8") && !utf8)
        out.push_back({file, 1,
                       "объявлена кодировка " +
                           QString(declared.isEmpty() ? "UTF-8 (по умолчанию)" : declared) +
                           ", а текст в ней не читается (windows-1251?)"});
}

void LintCatalogueData(const TArchive& files, TFindings& out) {
    // A new linter for each call, so its group set and caches last only for this call.
    DataLinter(files, out).run();
}
