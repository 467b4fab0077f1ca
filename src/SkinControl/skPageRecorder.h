#pragma once
// The page recorder behind printing and the print preview: an HTML
// document cloned, laid out in one piece to the printer's printable width
// divided by the print scale, cut into pages between lines and table rows
// (never through one, unless it is taller than a page), and recorded as one
// picture per printer page; the preview draws the pictures scaled, printing
// replays them on the printer. A table's header rows repeat at the top of
// every page the table continues on. Page numbers and the document's title
// (on the pages after the first) go into a band above the content, so they
// never cover it. Pictures larger than a page are scaled down to fit it.
// Rendered preview pages are cached (a few) for the size last asked for.

#include <QFont>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QPicture>
#include <QPixmap>
#include <functional>
#include <vector>

class QPainter;
class QPrinter;
class QTextDocument;

// A printed page's piece of the laid-out document, in document pixels: the
// header rows repeated at its top (none when headerBottom <= headerTop),
// then the content from top to bottom.
struct TPageSlice {
    double top = 0, bottom = 0;
    double headerTop = 0, headerBottom = 0;
};

// Where pages of the given content height may end, for a document laid out
// without pages (its text width set): the slices, and the pieces that stay
// whole (lines outside tables, table rows). A page after a break inside a
// table with header rows starts with those rows.
std::vector<TPageSlice> PaginateDocument(QTextDocument& document, double pageHeight);

class TPageRecorder {
public:
    // Draws over a recorded page: the painter in unscaled printable-area
    // coordinates, the page number from 1, the printable width.
    using HeaderHook = std::function<void(QPainter& painter, int pageNumber, int pageWidth)>;
    // Called before each page with the pages done and the total; false cancels.
    using Progress = std::function<bool(int done, int total)>;

    explicit TPageRecorder(QPrinter& printer);
    ~TPageRecorder();

    // The document laid out by Layout (not owned; read at every Layout).
    void SetSource(QTextDocument* document) { source = document; }
    QTextDocument* Source() const { return source; }
    QPrinter& Printer() const { return printer; }

    // The print scale s: the content prints at 1/s of its size (100/s %).
    double PrintScale() const { return printScale; }
    void SetPrintScale(double scale) { printScale = scale > 0 ? scale : 1.0; }
    void SetPageHeader(HeaderHook hook) { header = std::move(hook); }
    bool HasPageHeader() const { return bool(header); }

    // Lays the document out and records its pages. A cancelled layout keeps
    // the pages recorded before and returns false.
    bool Layout(const Progress& progress = {});
    int PageCount() const { return int(pages.size()); }
    const QPicture& Page(int index) const { return pages[size_t(index)]; }
    // The pieces of the document each page shows (document pixels, at the print scale).
    const std::vector<TPageSlice>& Slices() const { return slices; }
    // The height of the band above the content that holds the page number
    // and the running title, in recorder pixels; 0 when the pages have none.
    int HeaderBand() const { return band; }
    // The title repeated on the pages after the first (the document's title
    // when not set).
    void SetRunningTitle(const QString& title) { runningTitle = title; }

    // Geometry in recorder pixels (Dpi per inch): the paper, the offset of
    // the printable area on it, and the printable area's size.
    int Dpi() const;
    QSize PaperSize() const;
    QPoint PrintableOffset() const;
    QSize PrintableSize() const;
    QPageLayout::Orientation Orientation() const;
    void SetOrientation(QPageLayout::Orientation orientation);

    // Draws the page on the whole box: the paper maps onto the box.
    void DrawPage(QPainter& painter, int index, const QSize& box) const;
    // The page drawn on a white box of the size; a few are cached per size.
    QPixmap RenderPage(int index, const QSize& box);

    // Draws the page at the painter's origin in the device's own resolution
    // (a printer's printable area, or any device with its dots per inch).
    void DrawOnDevice(QPainter& painter, int index) const;
    // Prints the pages of the numbers (from 1; numbers beyond the last page
    // are skipped) as one job on the printer. False when nothing was printed
    // or the user cancelled; the pages printed are in LastPrinted.
    bool Print(QPrinter& target, const QList<int>& pageNumbers, const Progress& progress = {});
    const QList<int>& LastPrinted() const { return lastPrinted; }

private:
    QPrinter& printer;
    QTextDocument* source = nullptr;
    double printScale = 1.0;
    HeaderHook header;
    std::vector<QPicture> pages;
    std::vector<TPageSlice> slices;
    int band = 0;
    QString runningTitle;
    QSize cachedSize;
    QHash<int, QPixmap> cache;
    QList<int> lastPrinted;
};

// The font of page numbers and running titles.
QFont PageBandFont();
// Draws the page number right-aligned at the top of the page band (painter
// at the printable area's origin, unscaled).
void DrawPageNumberInBand(QPainter& painter, int pageNumber, int pageWidth);

// Copies the pictures a document shows into another document (its clone),
// read through the first one's resource loading, and scales down every
// picture wider or taller than the area given.
void CopyPictures(const QTextDocument& from, QTextDocument& to, const QSizeF& fitInto);
