#pragma once
// What the HTML view hands its layout engine, and what its pictures may
// spend. The engine's cost grows faster than the page for a few constructs
// (tables nested in tables double it per level, a table whose rows and
// columns span far more cells than it writes, a list of thousands of items),
// so a page is rewritten before it is laid out: the text stays, only the
// structure that would cost too much is taken apart. Pictures of one page
// share one memory budget and are decoded at the size they are shown.

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QUrl>

class QTextDocument;

// Bytes of a page file that are shown; a longer file shows its start, cut
// before a tag. Real manuals run to several megabytes on one page.
constexpr qsizetype MaxPageBytes = 16 * 1024 * 1024;
// Elements open inside each other that are shown: the engine matches style
// rules walking up every element's ancestors, so a page nesting a hundred
// thousand took minutes; real pages nest a few dozen. Elements whose end tag
// may be left out, and empty ones, do not count.
constexpr int MaxPageNesting = 256;
// Items of one list laid out as one list: the engine's cost grows as the
// square of a list's items; a longer list goes on as a list of its own,
// numbered on.
constexpr int MaxListItems = 1000;
// Cells of one table's grid (rows by columns) that are laid out without
// regard to the cells it writes; above it the grid may hold at most twice
// the cells the table writes (spans and short rows are filled by the engine,
// cell by cell).
constexpr qint64 MaxSparseTableGrid = 256;

// Columns of one table laid out as a table. Printing draws every cell of
// a table on each page the table spans: 620 cells in a row around a picture
// 100,000 pixels tall made 457 pages from 3.6 KB, and took seconds.
constexpr qint64 MaxTableColumns = 256;

// Tables inside tables laid out as tables, whatever the budget: each level
// doubles the layout time, and real pages nest a handful.
constexpr int MaxTableLevels = 6;

// Cuts a page file longer than MaxPageBytes before its last tag within the
// limit; true when it was cut.
bool CutPageBytes(QByteArray& bytes);

struct TPageMarkup {
    QString html;         // what is laid out
    bool tooDeep = false; // elements nested deeper than MaxPageNesting: the rest is left out
    int tableDepth = 0;   // tables inside tables laid out as tables (deeper ones flattened)
    int flattenedTables = 0;
    int splitLists = 0; // lists continued as new lists
};

// Bounds a decoded page: stops before the element that opens too deep,
// flattens tables nested deeper than the page's layout budget allows (each
// level of tables doubles the cost of what it holds, text counted by its
// characters and each tag as a block's worth of them; the budget is four
// times the same page laid out flat, at least a million characters, about
// a second of layout; never more than six levels), tables of more than
// MaxTableColumns columns and tables whose grid is out of proportion to
// their cells, and splits long lists. A table
// flattened keeps its text: rows become line breaks, cells spaces.
TPageMarkup BoundPageMarkup(const QString& html);

// Tables inside tables in a document as the engine read it (before any
// layout): the check behind the bounds above, for markup the engine reads
// otherwise than they do.
int TableNesting(const QTextDocument& document);

// The same check for the tables' grids: false when the document's tables
// nest deeper than MaxTableLevels, one has more than MaxTableColumns
// columns, or they hold more grid cells (rows times
// columns, all tables together) than a page of pageChars characters can
// write out, two characters a cell, with MaxSparseTableGrid allowed always.
bool TablesWithinBounds(const QTextDocument& document, qsizetype pageChars);

// The pictures of the page shown: every picture is decoded at the size the
// page shows it (its width and height, scaled by the screen's pixel ratio),
// never above its own size, and all of them together stay within one
// budget; a picture that would go over it shows as a broken picture.
class TPagePictures {
public:
    static constexpr qint64 BudgetBytes = qint64(256) << 20;

    // A new page: nothing spent; the shown sizes are read from the document
    // when its first picture is asked for.
    void Reset();
    // The picture for a document's reference url from the file's bytes;
    // the broken-picture mark when it does not decode or is over budget.
    QImage Read(const QTextDocument& document, const QUrl& url, const QByteArray& bytes, qreal pixelRatio);
    qint64 Spent() const { return spent; }
    // What a picture over budget or unreadable shows.
    static QImage BrokenPicture();

private:
    qint64 spent = 0;
    bool sizesRead = false;
    // The sizes each picture is shown at, as the page writes them: -1 for
    // a width or height not written (it follows the other, or the
    // picture's own size when both are missing).
    QHash<QUrl, QList<QSize>> shown;
};
