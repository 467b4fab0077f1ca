#pragma once
// The page recorder behind printing and the print preview: an HTML
// document cloned, laid out to the printer's printable page divided by the
// print scale, and recorded as one picture per printer page; the preview
// draws the pictures scaled, printing replays them on the printer. Pictures
// larger than a page are scaled down to fit it. Rendered preview pages are
// cached (a few) for the size last asked for.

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
    QSize cachedSize;
    QHash<int, QPixmap> cache;
    QList<int> lastPrinted;
};

// Copies the pictures a document shows into another document (its clone),
// read through the first one's resource loading, and scales down every
// picture wider or taller than the area given.
void CopyPictures(const QTextDocument& from, QTextDocument& to, const QSizeF& fitInto);
