/*
 * Reads and extends a PDF's structure with regular expressions over its bytes taken as Latin-1
 * text. parse follows startxref and then the chain of /Prev cross-reference sections, collecting
 * object offsets and the newest trailer's root, size, info and ID. objectBody, reference and
 * collectPages then walk from the catalogue down the page tree. AddPdfOutline appends an
 * incremental update: the catalogue again with /Outlines, an outline root and one item per
 * bookmark numbered from the old /Size, a cross-reference section for those objects only, and a
 * trailer whose /Prev points at the old section. ReadPdfOutline and PdfDocumentTitle read such
 * files back.
 */
#include "catalogue/PdfOutline.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Object number to offset, the newest section winning; root and size stay 0 when the newest
// trailer lacks them; info and id hold the trailer's own text.
struct Parsed {
    QHash<int, qsizetype> offsets; // object number -> offset of "N 0 obj"
    int root = 0, size = 0;
    QByteArray info, id;
    qsizetype startXref = -1;
};

// The last match of the pattern in the text; invalid when none.
QRegularExpressionMatch lastMatch(const QString& text, const QString& pattern) {
    QRegularExpressionMatch last;
    auto it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        last = it.next();
    return last;
}

// Reads every cross-reference section from the last one back along /Prev.
bool parse(const QByteArray& pdf, Parsed& out) {
    const QString text = QString::fromLatin1(pdf);
    // The last startxref counts, since an incremental update appends a newer one after the old.
    const auto start = lastMatch(text, QStringLiteral("startxref\\s+(\\d+)"));
    if (!start.hasMatch()) return false;
    out.startXref = start.captured(1).toLongLong();
    qsizetype xref = out.startXref;
    bool newest = true;
    // At most 64 sections are followed, so a /Prev chain that loops still ends.
    for (int guard = 0; guard < 64 && xref >= 0; ++guard) {
        // The offset must land on the keyword xref; anything else makes the file unreadable here.
        if (xref >= text.size() || !text.mid(xref, 4).startsWith(QLatin1String("xref"))) return false;
        qsizetype pos = xref + 4;
        // \G anchors each subsection header at pos, so reading stops at the first line that is not
        // "first count".
        static const QRegularExpression subsection(QStringLiteral("\\G\\s*(\\d+)\\s+(\\d+)\\s*\\r?\\n"));
        for (;;) {
            const auto m = subsection.match(text, pos);
            if (!m.hasMatch()) break;
            const int first = m.captured(1).toInt();
            const int count = m.captured(2).toInt();
            pos = m.capturedEnd();
            for (int i = 0; i < count; ++i) {
                // Each entry is 20 bytes: a 10-digit offset, a space, a 5-digit generation, a
                // space, the type and two end-of-line bytes, so index 17 is the type; "0000000015
                // 00000 n\r\n" gives offset 15.
                const QString entry = text.mid(pos, 20);
                if (entry.size() < 18) return false;
                // Only in-use entries are kept, and because the newest section is read first, an
                // object already recorded keeps its newer offset.
                if (entry[17] == 'n' && !out.offsets.contains(first + i))
                    out.offsets.insert(first + i, entry.left(10).toLongLong());
                pos += 20;
            }
        }
        // A trailer runs from the word trailer to the next startxref.
        const qsizetype trailerAt = text.indexOf(QLatin1String("trailer"), pos);
        const qsizetype trailerEnd = text.indexOf(QLatin1String("startxref"), trailerAt);
        if (trailerAt < 0 || trailerEnd < 0) return false;
        const QString trailer = text.mid(trailerAt, trailerEnd - trailerAt);
        // Root, size, info and ID come from the newest trailer alone; older trailers only supply
        // their /Prev.
        if (newest) {
            static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R"));
            static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
            static const QRegularExpression info(QStringLiteral("/Info\\s+\\d+\\s+0\\s+R"));
            static const QRegularExpression id(QStringLiteral("/ID\\s*\\[[^\\]]*\\]"));
            out.root = root.match(trailer).captured(1).toInt();
            out.size = size.match(trailer).captured(1).toInt();
            // Info and ID are kept as their whole matched text, to be copied as they are into a
            // new trailer.
            out.info = info.match(trailer).captured(0).toLatin1();
            out.id = id.match(trailer).captured(0).toLatin1();
            newest = false;
        }
        static const QRegularExpression prev(QStringLiteral("/Prev\\s+(\\d+)"));
        const auto p = prev.match(trailer);
        // No /Prev ends the walk with -1.
        xref = p.hasMatch() ? p.captured(1).toLongLong() : -1;
    }
    // Success needs both a root and a size.
    return out.root > 0 && out.size > 0;
}

// The text of an object's body, between "N 0 obj" and "endobj".
QByteArray objectBody(const QByteArray& pdf, const Parsed& parsed, int number) {
    // Unknown objects default to -1 and give an empty body.
    const qsizetype at = parsed.offsets.value(number, -1);
    if (at < 0 || at >= pdf.size()) return {};
    // The body lies between the first "obj" after the object's offset and the next "endobj"; the 3
    // skips "obj".
    const qsizetype begin = pdf.indexOf("obj", at);
    const qsizetype end = pdf.indexOf("endobj", begin);
    if (begin < 0 || end < 0) return {};
    return pdf.mid(begin + 3, end - begin - 3);
}

// The number N of the first "key N 0 R" in the body; 0 when there is none.
int reference(const QByteArray& body, const char* key) {
    const auto m = QRegularExpression(QString::fromLatin1(key) + QStringLiteral("\\s+(\\d+)\\s+0\\s+R"))
                       .match(QString::fromLatin1(body));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Depth first: a node with /Kids is a page-tree node whose children are visited in their listed
// order, and a node without is a page, so pages arrive in page order. A branch deeper than 32 or
// an unreadable body is left out.
void collectPages(const QByteArray& pdf, const Parsed& parsed, int node, std::vector<int>& pages, int depth) {
    const QByteArray body = objectBody(pdf, parsed, node);
    if (depth > 32 || body.isEmpty()) return;
    static const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    const auto m = kids.match(QString::fromLatin1(body));
    if (!m.hasMatch()) {
        pages.push_back(node);
        return;
    }
    static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
    auto it = ref.globalMatch(m.captured(1));
    while (it.hasNext())
        collectPages(pdf, parsed, it.next().captured(1).toInt(), pages, depth + 1);
}

// A hex string with the FEFF mark and then each UTF-16 unit as four upper-case digits: "Ab"
// becomes <FEFF00410062>.
QByteArray pdfText(const QString& text) {
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// The inverse of pdfText on the digits inside the brackets: the first four (the mark) are skipped,
// then four digits per unit; a trailing incomplete group is dropped.
QString fromPdfText(const QString& hex) {
    QString text;
    for (qsizetype i = 4; i + 4 <= hex.size(); i += 4)
        text += QChar(char16_t(hex.mid(i, 4).toUShort(nullptr, 16)));
    return text;
}

} // namespace

std::vector<int> PdfPageObjects(const QByteArray& pdf) {
    Parsed parsed;
    std::vector<int> pages;
    // An unreadable file gives no pages.
    if (!parse(pdf, parsed)) return pages;
    collectPages(pdf, parsed, reference(objectBody(pdf, parsed, parsed.root), "/Pages"), pages, 0);
    return pages;
}

QByteArray AddPdfOutline(const QByteArray& pdf, const std::vector<TPdfBookmark>& bookmarks) {
    Parsed parsed;
    if (!parse(pdf, parsed)) return {};
    const QByteArray catalogue = objectBody(pdf, parsed, parsed.root);
    std::vector<int> pages;
    collectPages(pdf, parsed, reference(catalogue, "/Pages"), pages, 0);
    // Where the catalogue dictionary opens; /Outlines goes straight after its "<<".
    const qsizetype open = catalogue.indexOf("<<");
    // No pages, no dictionary or no bookmarks: empty, as for an unreadable file.
    if (pages.empty() || open < 0 || bookmarks.empty()) return {};
    for (const TPdfBookmark& b : bookmarks)
        if (b.Page < 0 || size_t(b.Page) >= pages.size()) return {};

    // The old bytes are copied as they are and new objects appended; a newline is ensured so the
    // first new object starts on a line of its own.
    QByteArray out = pdf;
    if (!out.endsWith('\n')) out += '\n';
    // New objects are numbered from the old /Size: with size 20 and three bookmarks, the outline
    // is 20, its items 21 to 23, and the new /Size is 24.
    const int outline = parsed.size;
    const int count = int(bookmarks.size());
    std::vector<std::pair<int, qsizetype>> written;
    // Each object's offset is noted before its text is appended, for the cross-reference section.
    const auto object = [&](int number, const QByteArray& body) {
        written.emplace_back(number, out.size());
        out += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    QByteArray newCatalogue = catalogue;
    newCatalogue.insert(open + 2,
                        "\n/Outlines " + QByteArray::number(outline) + " 0 R\n/PageMode /UseOutlines");
    // The catalogue is written again under its own number; the newer section's entry is the one
    // readers take.
    object(parsed.root, newCatalogue.trimmed());
    object(outline, "<<\n/Type /Outlines\n/First " + QByteArray::number(outline + 1) + " 0 R\n/Last " +
                        QByteArray::number(outline + count) + " 0 R\n/Count " + QByteArray::number(count) +
                        "\n>>");
    // Items are chained by /Prev and /Next (none before the first, none after the last), and each
    // opens its page object fitted to the window.
    for (int i = 0; i < count; ++i) {
        QByteArray item = "<<\n/Title " + pdfText(bookmarks[size_t(i)].Title) + "\n/Parent " +
                          QByteArray::number(outline) + " 0 R\n";
        if (i > 0) item += "/Prev " + QByteArray::number(outline + i) + " 0 R\n";
        if (i + 1 < count) item += "/Next " + QByteArray::number(outline + i + 2) + " 0 R\n";
        item += "/Dest [" + QByteArray::number(pages[size_t(bookmarks[size_t(i)].Page)]) + " 0 R /Fit]\n>>";
        object(outline + 1 + i, item);
    }
    // The new section's offset, for the final startxref.
    const qsizetype xref = out.size();
    out += "xref\n";
    // Entries follow the 20-byte layout that parse reads.
    const auto entry = [](qsizetype offset) {
        return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n\r\n";
    };
    // Two subsections: the catalogue alone, then the outline and its items as one run of
    // consecutive numbers; written holds the catalogue first and the rest in number order.
    out += QByteArray::number(parsed.root) + " 1\n" + entry(written[0].second);
    out += QByteArray::number(outline) + ' ' + QByteArray::number(count + 1) + '\n';
    for (size_t i = 1; i < written.size(); ++i)
        out += entry(written[i].second);
    out += "trailer\n<<\n/Size " + QByteArray::number(outline + count + 1) + "\n/Root " +
           QByteArray::number(parsed.root) + " 0 R\n";
    // Info and ID are copied from the old trailer as they were.
    if (!parsed.info.isEmpty()) out += parsed.info + '\n';
    if (!parsed.id.isEmpty()) out += parsed.id + '\n';
    // /Prev links the old section, so readers and parse still reach every unchanged object.
    out += "/Prev " + QByteArray::number(parsed.startXref) + "\n>>\nstartxref\n" + QByteArray::number(xref) +
           "\n%%EOF\n";
    return out;
}

std::vector<TPdfBookmark> ReadPdfOutline(const QByteArray& pdf) {
    Parsed parsed;
    std::vector<TPdfBookmark> marks;
    if (!parse(pdf, parsed)) return marks;
    std::vector<int> pages;
    const QByteArray catalogue = objectBody(pdf, parsed, parsed.root);
    collectPages(pdf, parsed, reference(catalogue, "/Pages"), pages, 0);
    // Catalogue, then its /Outlines object, then /First; a link missing anywhere gives 0 and an
    // empty result.
    int item = reference(objectBody(pdf, parsed, reference(catalogue, "/Outlines")), "/First");
    static const QRegularExpression title(QStringLiteral("/Title\\s*(<[0-9A-Fa-f]*>)"));
    static const QRegularExpression dest(QStringLiteral("/Dest\\s*\\[\\s*(\\d+)\\s+0\\s+R"));
    // Items are followed along /Next, at most 100000 of them, so a chain that loops still ends.
    for (int guard = 0; item > 0 && guard < 100000; ++guard) {
        const QString body = QString::fromLatin1(objectBody(pdf, parsed, item));
        const QString hex = title.match(body).captured(1);
        // The destination's page object is turned into a page index by its place in the page list;
        // one not found gives -1.
        const int page = dest.match(body).captured(1).toInt();
        const auto at = std::find(pages.begin(), pages.end(), page);
        marks.push_back(
            {fromPdfText(hex.mid(1, hex.size() - 2)), at == pages.end() ? -1 : int(at - pages.begin())});
        item = reference(body.toLatin1(), "/Next");
    }
    return marks;
}

// The /Title of the Info dictionary named in the trailer, as a hex or a literal string; bytes that
// start with the FE FF mark are read as UTF-16 big-endian, and any others as Latin-1.
QString PdfDocumentTitle(const QByteArray& pdf) {
    Parsed parsed;
    if (!parse(pdf, parsed)) return {};
    // parsed.info holds the text "/Info N 0 R", so reference takes N out of it.
    const QByteArray info = objectBody(pdf, parsed, reference(parsed.info, "/Info"));
    const qsizetype key = info.indexOf("/Title");
    if (key < 0) return {};
    // Six is the length of "/Title".
    qsizetype at = key + 6;
    while (at < info.size() && QChar(info[at]).isSpace())
        ++at;
    QByteArray bytes;
    if (at < info.size() && info[at] == '<') {
        const qsizetype end = info.indexOf('>', at);
        if (end < 0) return {};
        bytes = QByteArray::fromHex(info.mid(at + 1, end - at - 1));
    } else if (at < info.size() && info[at] == '(') {
        // A literal string: balanced parentheses, backslash escapes.
        int depth = 1;
        // depth counts open parentheses; the loop stops at the closing one that matches, which is
        // not kept.
        for (++at; at < info.size() && depth > 0; ++at) {
            char c = info[at];
            if (c == '\\' && at + 1 < info.size()) {
                const char e = info[++at];
                // An octal escape of up to three digits: "\101" gives 65, an A. at is left on the
                // last digit so that the loop's step moves past it.
                if (e >= '0' && e <= '7') {
                    int value = 0;
                    for (int n = 0; n < 3 && at < info.size() && info[at] >= '0' && info[at] <= '7';
                         ++n, ++at)
                        value = value * 8 + (info[at] - '0');
                    --at;
                    c = char(value);
                } else {
                    // Named escapes become control characters; any other character stands for
                    // itself, so "\(" adds "(" without changing the depth.
                    c = e == 'n'   ? '\n'
                        : e == 'r' ? '\r'
                        : e == 't' ? '\t'
                        : e == 'b' ? '\b'
                        : e == 'f' ? '\f'
                                   : e;
                }
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                break;
            }
            bytes += c;
        }
    } else {
        return {};
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QString text;
        // Byte pairs after the mark; an odd trailing byte is dropped.
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            text += QChar(char16_t((uchar(bytes[i]) << 8) | uchar(bytes[i + 1])));
        return text;
    }
    return QString::fromLatin1(bytes);
}
