#include "SkinControl/skHtmlBounds.h"

#include <QBuffer>
#include <QImageReader>
#include <QList>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

bool CutPageBytes(QByteArray& bytes) {
    if (bytes.size() <= MaxPageBytes) return false;
    const qsizetype tag = bytes.lastIndexOf('<', MaxPageBytes);
    bytes.truncate(tag > 0 ? tag : MaxPageBytes);
    bytes.squeeze(); // the rest of the file is freed before the page is laid out
    return true;
}

namespace {

bool isNameChar(QChar c) {
    return c.unicode() < 128 && std::isalnum(static_cast<unsigned char>(c.unicode()));
}

// One tag of the page: where it starts and ends, its lower-cased name.
struct TTag {
    qsizetype at = 0;    // the "<"
    qsizetype end = 0;   // after its ">", or the end of the text when it has none
    qsizetype attrs = 0; // after the name
    QString name;        // lower-case
    bool closing = false;
    bool empty = false; // written <x/>
};

// Walks the tags of a text in order, reading them as the layout engine's
// parser does, so that what is counted is what will be laid out: every "<"
// opens a tag that runs to the next ">" (a "<" inside does not end it), and
// in an opening tag a quote at the start of a word after the name runs to
// its matching quote, ">" included. A tag or quote that never closes takes
// the rest of the text. Comments run to "-->"; "<!", "<?" and a "<"
// without a name are skipped to their ">". A style sheet's text is read
// for tags too: the engine does, and rows or cells in it make tables. Each
// character is looked at once.
class TTagWalker {
public:
    explicit TTagWalker(const QString& text, qsizetype limit) : s(text), stop(limit) {}

    bool Next(TTag& t) {
        for (;;) {
            const qsizetype at = s.indexOf('<', from);
            if (at < 0 || at >= stop) return false;
            t = TTag();
            t.at = at;
            if (QStringView(s).sliced(at).startsWith(u"<!--")) {
                const qsizetype close = s.indexOf(QLatin1String("-->"), at + 4);
                from = close < 0 ? s.size() : close + 3;
                continue;
            }
            qsizetype p = at + 1;
            if (p < s.size() && s[p] == '/') {
                t.closing = true;
                ++p;
            }
            const qsizetype nameAt = p;
            while (p < s.size() && isNameChar(s[p]))
                ++p;
            if (p == nameAt) { // "<!", "<?" and a "<" without a name
                from = afterClose(p);
                continue;
            }
            t.name = s.mid(nameAt, p - nameAt).toLower();
            t.attrs = p;
            p = t.closing ? s.indexOf('>', p) : closeOfOpeningTag(p);
            if (p < 0 || p >= s.size()) {
                t.end = s.size();
            } else {
                t.empty = s[p - 1] == '/';
                t.end = p + 1;
            }
            from = t.end;
            return true;
        }
    }

private:
    qsizetype afterClose(qsizetype p) const {
        const qsizetype close = s.indexOf('>', p);
        return close < 0 ? s.size() : close + 1;
    }

    // The ">" that ends an opening tag whose attributes start at p; -1
    // when there is none.
    qsizetype closeOfOpeningTag(qsizetype p) const {
        // Right after the name is inside the name's word.
        bool wordStart = false;
        for (; p < s.size(); ++p) {
            const QChar c = s[p];
            if (c == '>') return p;
            if ((c == '"' || c == '\'') && wordStart) {
                p = s.indexOf(c, p + 1);
                if (p < 0) return -1;
                continue; // the next word starts right after the quote
            }
            wordStart = c.isSpace() || c == '=';
        }
        return -1;
    }

    const QString& s;
    qsizetype stop;
    qsizetype from = 0;
};

bool countsForNesting(const QString& name) {
    static const QStringList uncounted = {"p",      "li",    "td",    "th",    "tr",    "option",
                                          "dt",     "dd",    "br",    "img",   "hr",    "meta",
                                          "link",   "input", "area",  "base",  "col",   "param",
                                          "source", "wbr",   "tbody", "thead", "tfoot", "colgroup"};
    return !uncounted.contains(name);
}

bool isTablePart(const QString& name) {
    static const QStringList parts = {"table", "tr",    "td",      "th",  "thead",
                                      "tbody", "tfoot", "caption", "col", "colgroup"};
    return parts.contains(name);
}

bool isRowOrCell(const QString& name) {
    return name == QLatin1String("tr") || name == QLatin1String("td") || name == QLatin1String("th");
}

// Where the value of a tag's attribute starts (after "=" and an opening
// quote); -1 when the tag has no such attribute.
qsizetype attributeValue(QStringView tag, QLatin1String attribute) {
    qsizetype at = 0;
    for (;;) {
        at = tag.indexOf(attribute, at, Qt::CaseInsensitive);
        if (at < 0) return -1;
        const bool startsWord = at == 0 || !isNameChar(tag[at - 1]);
        at += attribute.size();
        if (startsWord && (at >= tag.size() || !isNameChar(tag[at]))) break;
    }
    while (at < tag.size() && tag[at].isSpace())
        ++at;
    if (at >= tag.size() || tag[at] != '=') return -1;
    ++at;
    while (at < tag.size() && (tag[at].isSpace() || tag[at] == '"' || tag[at] == '\''))
        ++at;
    return at;
}

QStringView tagText(const QString& s, const TTag& t) {
    return QStringView(s).sliced(t.attrs, t.end - t.attrs);
}

// A whole-number attribute of a tag; fallback when absent or not a number.
qint64 numberAttribute(const QString& s, const TTag& t, QLatin1String attribute, qint64 fallback) {
    const QStringView tag = tagText(s, t);
    qsizetype at = attributeValue(tag, attribute);
    if (at < 0) return fallback;
    qint64 value = 0;
    qsizetype digits = 0;
    while (at < tag.size() && tag[at].isDigit() && tag[at].unicode() < 128) {
        value = std::min<qint64>(value * 10 + (tag[at].unicode() - '0'), 1 << 30);
        ++at;
        ++digits;
    }
    return digits == 0 ? fallback : value;
}

// The first character of a tag's attribute value; fallback when absent.
QChar charAttribute(const QString& s, const TTag& t, QLatin1String attribute, QChar fallback) {
    const QStringView tag = tagText(s, t);
    const qsizetype at = attributeValue(tag, attribute);
    return at < 0 || at >= tag.size() || tag[at] == '>' ? fallback : tag[at];
}

// An item's number as an ordered list of that type writes it.
QString itemNumber(qint64 n, QChar type) {
    if (type == 'a' || type == 'A') {
        QString letters;
        for (qint64 k = n; k > 0; k = (k - 1) / 26)
            letters.prepend(QChar(char16_t((type == 'a' ? u'a' : u'A') + (k - 1) % 26)));
        return letters;
    }
    if ((type == 'i' || type == 'I') && n > 0 && n < 4000) {
        static const std::pair<int, const char*> romans[] = {
            {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
            {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
        QString roman;
        for (const auto& [value, digits] : romans)
            for (; n >= value; n -= value)
                roman += QLatin1String(digits);
        return type == 'I' ? roman.toUpper() : roman;
    }
    return QString::number(n);
}

struct TTableStats {
    int depth = 0; // 1 for a table outside any table
    qint64 rows = 0, columns = 0, rowColumns = 0, spannedRows = 0, cells = 0;
    qint64 Grid() const { return std::max(rows, spannedRows) * columns; }
};

struct TListStats {
    QString name;       // ol or ul
    QString attributes; // as written
    qint64 start = 1;
    QChar type = '1';
    qint64 items = 0;
};

// What one tag adds to the layout cost of a page, in characters of plain
// text: a paragraph, a list item or a table cell costs the engine about as
// much as that much text (measured: 10 to 40).
constexpr double TagWeight = 64;

// Layout cost of the page when tables deeper than levels are flattened:
// each level of tables doubles the cost of what it holds.
double tableCost(const std::vector<double>& weight, int levels) {
    double cost = 0;
    for (size_t d = 0; d < weight.size(); ++d)
        cost += weight[d] * std::ldexp(1.0, std::min<int>(int(d), levels));
    return cost;
}

QString listAttributes(const QString& s, const TTag& t) {
    QString attributes = s.mid(t.attrs, t.end - t.attrs);
    if (attributes.endsWith('>')) attributes.chop(1);
    if (attributes.endsWith('/')) attributes.chop(1);
    return attributes;
}

} // namespace

TPageMarkup BoundPageMarkup(const QString& html) {
    TPageMarkup out;
    // First walk: where the page stops, what each table and list holds.
    qsizetype end = html.size();
    std::vector<double> weight(MaxTableLevels + 2, 0.0); // characters by the tables around them
    std::vector<TTableStats> tables;
    std::vector<int> openTables;
    std::vector<TListStats> openLists;
    bool longList = false;
    int depth = 0;
    qsizetype last = 0;
    TTagWalker walk(html, html.size());
    TTag t;
    while (walk.Next(t)) {
        // A tag weighs as many characters as the block or cell it may make.
        weight[std::min<size_t>(openTables.size(), MaxTableLevels + 1)] += double(t.at - last) + TagWeight;
        last = t.at;
        if (t.closing) {
            if (depth > 0) --depth;
        } else if (countsForNesting(t.name) && !t.empty && ++depth > MaxPageNesting) {
            out.tooDeep = true;
            end = t.at;
            break;
        }
        if (t.name == QLatin1String("table")) {
            if (t.closing) {
                if (!openTables.empty()) openTables.pop_back();
            } else {
                tables.push_back(TTableStats{int(openTables.size()) + 1});
                openTables.push_back(int(tables.size()) - 1);
            }
        } else if (!t.closing && isRowOrCell(t.name)) {
            if (openTables.empty()) { // the engine makes a table around a row or cell outside any
                tables.push_back(TTableStats{1});
                openTables.push_back(int(tables.size()) - 1);
            }
            TTableStats& table = tables[openTables.back()];
            if (t.name == QLatin1String("tr")) {
                ++table.rows;
                table.rowColumns = 0;
            } else {
                if (table.rows == 0) table.rows = 1;
                ++table.cells;
                table.rowColumns +=
                    std::max<qint64>(1, numberAttribute(html, t, QLatin1String("colspan"), 1));
                table.columns = std::max(table.columns, table.rowColumns);
                const qint64 span =
                    std::max<qint64>(1, numberAttribute(html, t, QLatin1String("rowspan"), 1));
                table.spannedRows = std::max(table.spannedRows, table.rows - 1 + span);
            }
        } else if (t.name == QLatin1String("ol") || t.name == QLatin1String("ul")) {
            if (t.closing) {
                if (!openLists.empty()) openLists.pop_back();
            } else if (!t.empty) {
                openLists.push_back(TListStats{t.name});
            }
        } else if (t.name == QLatin1String("li") && !t.closing && !openLists.empty()) {
            if (++openLists.back().items > MaxListItems) longList = true;
        }
    }
    weight[std::min<size_t>(openTables.size(), MaxTableLevels + 1)] += double(end - last);

    // The deepest level of tables kept within the budget.
    const double budget = std::max(4.0 * tableCost(weight, 0), 1024.0 * 1024);
    int levels = 0;
    while (levels < MaxTableLevels && tableCost(weight, levels + 1) <= budget)
        ++levels;
    std::vector<char> flat(tables.size(), 0);
    int deepest = 0;
    for (size_t i = 0; i < tables.size(); ++i) {
        const TTableStats& table = tables[i];
        const qint64 grid = table.Grid();
        flat[i] = table.depth > levels || table.columns > MaxTableColumns ||
                  (grid > MaxSparseTableGrid && grid > 2 * table.cells);
        out.flattenedTables += flat[i];
        if (!flat[i]) deepest = std::max(deepest, table.depth);
    }
    out.tableDepth = deepest;
    if (out.flattenedTables == 0 && !longList) {
        out.html = end < html.size() ? html.left(end) : html;
        return out;
    }

    // Second walk: the page again, without the structure of flattened
    // tables, and with long lists split.
    QString& rewritten = out.html;
    rewritten.reserve(end + 1024);
    qsizetype copied = 0;
    const auto replace = [&](const TTag& tag, QStringView with) {
        rewritten += QStringView(html).sliced(copied, tag.at - copied);
        rewritten += with;
        copied = tag.end;
    };
    int tableOrdinal = 0;
    struct TOpenTable {
        int ordinal;
        bool rowSeen;
    };
    std::vector<TOpenTable> stack;
    openLists.clear();
    TTagWalker again(html, end);
    while (again.Next(t)) {
        if (t.name == QLatin1String("table")) {
            if (t.closing) {
                if (stack.empty()) continue;
                const int table = stack.back().ordinal;
                stack.pop_back();
                if (flat[table]) replace(t, u"<br>");
            } else {
                const int table = tableOrdinal++;
                stack.push_back({table, false});
                if (flat[table]) replace(t, u"");
            }
        } else if (isTablePart(t.name)) {
            if (stack.empty() && !t.closing && isRowOrCell(t.name)) stack.push_back({tableOrdinal++, false});
            if (stack.empty() || !flat[stack.back().ordinal]) continue;
            // A flattened table's rows after its first start new lines;
            // its cells are set apart by spaces.
            const bool row = !t.closing && t.name == QLatin1String("tr");
            const bool newLine = row && stack.back().rowSeen;
            if (row) stack.back().rowSeen = true;
            if (newLine)
                replace(t, u"<br>");
            else if (!t.closing && (t.name == QLatin1String("td") || t.name == QLatin1String("th")))
                replace(t, u" ");
            else
                replace(t, u"");
        } else if (t.name == QLatin1String("ol") || t.name == QLatin1String("ul")) {
            if (t.closing) {
                if (!openLists.empty()) openLists.pop_back();
            } else if (!t.empty) {
                // The engine numbers every list from one, whatever its start.
                openLists.push_back(TListStats{t.name, listAttributes(html, t), 1,
                                               charAttribute(html, t, QLatin1String("type"), '1')});
            }
        } else if (t.name == QLatin1String("li") && !t.closing && !openLists.empty()) {
            TListStats& list = openLists.back();
            const bool ordered = list.name == QLatin1String("ol");
            if (list.items > 0 && list.items % MaxListItems == 0) {
                // The list goes on as a new one. An ordered one writes its
                // numbers itself: the engine would start again from one.
                rewritten += QStringView(html).sliced(copied, t.at - copied);
                rewritten += "</" + list.name + ">" +
                             (ordered ? QStringLiteral("<ol style=\"list-style-type: none\">")
                                      : "<ul" + list.attributes + ">");
                copied = t.at;
                ++out.splitLists;
            }
            if (ordered && list.items >= MaxListItems) {
                rewritten += QStringView(html).sliced(copied, t.end - copied);
                rewritten += itemNumber(list.start + list.items, list.type) + ". ";
                copied = t.end;
            }
            ++list.items;
        }
    }
    rewritten += QStringView(html).sliced(copied, end - copied);
    return out;
}

void TPagePictures::Reset() {
    spent = 0;
    sizesRead = false;
    shown.clear();
}

QImage TPagePictures::BrokenPicture() {
    static const QImage mark(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
    if (!mark.isNull()) return mark;
    QImage grey(16, 16, QImage::Format_RGB32);
    grey.fill(Qt::lightGray);
    return grey;
}

QImage TPagePictures::Read(const QTextDocument& document, const QUrl& url, const QByteArray& bytes,
                           qreal pixelRatio) {
    if (!sizesRead) {
        // Each distinct format is one entry of allFormats, so this is read
        // once per page, however long the page is.
        for (const QTextFormat& f : document.allFormats()) {
            if (!f.isImageFormat()) continue;
            const QTextImageFormat image = f.toImageFormat();
            shown[QUrl(image.name())].append(
                QSize(image.hasProperty(QTextFormat::ImageWidth) ? int(std::ceil(image.width())) : -1,
                      image.hasProperty(QTextFormat::ImageHeight) ? int(std::ceil(image.height())) : -1));
        }
        sizesRead = true;
    }
    // Qt's own limit for one picture is below the page's budget; the budget
    // is checked here before anything is decoded.
    if (QImageReader::allocationLimit() < int(BudgetBytes >> 20))
        QImageReader::setAllocationLimit(int(BudgetBytes >> 20));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize own = reader.size();
    QSize target = own;
    const auto uses = shown.constFind(url);
    if (!own.isEmpty() && uses != shown.constEnd()) {
        // The largest of the sizes the page shows it at; a use without a
        // width and a height shows it whole.
        const qreal ratio = std::max<qreal>(1.0, pixelRatio);
        QSize largest(0, 0);
        for (const QSize& show : *uses) {
            qint64 w = show.width(), h = show.height();
            if (w < 0 && h < 0) {
                largest = own;
                break;
            }
            if (h < 0)
                h = own.width() > 0 ? qint64(std::ceil(double(w) * own.height() / own.width()))
                                    : own.height();
            if (w < 0)
                w = own.height() > 0 ? qint64(std::ceil(double(h) * own.width() / own.height()))
                                     : own.width();
            largest = largest.expandedTo(
                QSize(int(std::clamp<qint64>(qint64(std::ceil(w * ratio)), 1, own.width())),
                      int(std::clamp<qint64>(qint64(std::ceil(h * ratio)), 1, own.height()))));
        }
        target = largest;
    }
    if (!target.isEmpty()) {
        // What the decoder holds at once: the picture at the size read, or
        // whole when the format cannot decode smaller.
        const bool scales = target != own && reader.supportsOption(QImageIOHandler::ScaledSize);
        const qint64 keep = qint64(target.width()) * target.height() * 4;
        const qint64 peak = scales || target == own ? keep : qint64(own.width()) * own.height() * 4 + keep;
        if (spent + std::max(keep, peak) > BudgetBytes) return BrokenPicture();
        if (target != own) reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull()) return BrokenPicture();
    if (spent + image.sizeInBytes() > BudgetBytes) return BrokenPicture();
    spent += image.sizeInBytes();
    return image;
}

namespace {

struct TTableLoad {
    int nesting = 0;
    qint64 cells = 0;
    int columns = 0; // of the widest table
};

TTableLoad tableLoad(const QTextDocument& document) {
    // Depth first over the frames, without recursion as deep as the page.
    TTableLoad load;
    std::vector<std::pair<QTextFrame*, int>> todo{{document.rootFrame(), 0}};
    while (!todo.empty()) {
        const auto [frame, depth] = todo.back();
        todo.pop_back();
        load.nesting = std::max(load.nesting, depth);
        for (QTextFrame* child : frame->childFrames()) {
            const auto* table = qobject_cast<QTextTable*>(child);
            if (table) {
                load.cells += qint64(table->rows()) * table->columns();
                load.columns = std::max(load.columns, table->columns());
            }
            todo.emplace_back(child, depth + (table ? 1 : 0));
        }
    }
    return load;
}

} // namespace

int TableNesting(const QTextDocument& document) {
    return tableLoad(document).nesting;
}

bool TablesWithinBounds(const QTextDocument& document, qsizetype pageChars) {
    const TTableLoad load = tableLoad(document);
    return load.nesting <= MaxTableLevels && load.columns <= MaxTableColumns &&
           load.cells <= std::max<qint64>(MaxSparseTableGrid, pageChars / 2);
}
