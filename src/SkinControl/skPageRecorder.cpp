/*
 * Lays a rich-text document out on printer pages and records each page as a QPicture. Layout
 * clones the source, frees fixed table heights and shrinks oversized pictures to the page.
 * PaginateDocument then cuts the laid-out height into slices that avoid splitting lines and table
 * cells, honour forced breaks and repeat table header rows. Each slice is drawn at 1/printScale
 * below an optional band holding a running title and the header callback. DrawPage, RenderPage and
 * Print replay the pages Layout stored, so Layout has to run first.
 */
#include "SkinControl/skPageRecorder.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <limits>
#include <memory>

namespace {

// Size of an image resource held as a QImage or QPixmap; anything else gives an empty size, which
// makes CopyPictures leave that picture alone.
QSizeF pictureSize(const QVariant& v) {
    if (v.canConvert<QImage>()) {
        const QImage i = v.value<QImage>();
        if (!i.isNull()) return i.size();
    }
    if (v.canConvert<QPixmap>()) return v.value<QPixmap>().size();
    return {};
}

// A table's height in HTML is the least it takes; the layout takes it as
// fixed and lets rows and what follows run over one another (a table of
// height 1 shows one row). Tables on printed pages take the height of their rows.
void freeTableHeights(QTextFrame* frame) {
    // Recurses into every frame, so tables nested in cells or other frames are freed as well.
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            // Only fixed or percentage heights are reset; an empty QTextLength is variable, which
            // lets the layout size the table by its rows.
            if (format.height().type() != QTextLength::VariableLength) {
                format.setHeight(QTextLength());
                table->setFormat(format);
            }
        }
        freeTableHeights(child);
    }
}

// A piece of the laid-out document, from top to bottom, drawn at the
// painter's y = at.
void drawPiece(QPainter& p, QTextDocument& doc, double width, double top, double bottom, double at) {
    if (bottom <= top) return;
    p.save();
    // Shifting by at - top puts document y = top at painter y = at; e.g. a slice 1000..1900 drawn
    // at 80 starts its first line at painter y 80.
    p.translate(0, at - top);
    const QRectF view(0, top, width, bottom - top);
    // The layout draws the whole document, so the clip keeps lines above and below the slice off
    // this page.
    p.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = view;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&p, ctx);
    p.restore();
}

// The document's title at the left of the band, short of where the page
// number goes.
void drawRunningTitle(QPainter& p, const QString& title, int pageWidth) {
    const QFont font = PageBandFont();
    const QFontMetrics metrics(font, p.device());
    // Room left of a five-digit page number plus a 10-pixel gap; on a page too narrow for any, no
    // title is drawn.
    const int room = pageWidth - metrics.horizontalAdvance(QStringLiteral("00000")) - 10;
    if (room <= 0) return;
    p.save();
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 2, room, metrics.height()), Qt::AlignLeft | Qt::AlignTop,
               metrics.elidedText(title, Qt::ElideRight, room));
    p.restore();
}

struct Span {
    double top, bottom;
};

// A table cell's extent: its blocks, with the padding and border around them.
Span cellSpan(const QTextDocument& doc, const QTextTable& table, const QTextTableCell& cell) {
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    // Starts inverted, so the first block or frame of the cell sets both ends.
    Span span{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        // A nested frame, such as an inner table, counts by its whole bounding box, and a plain
        // block by its own.
        const QRectF r = it.currentFrame() ? layout->frameBoundingRect(it.currentFrame())
                                           : layout->blockBoundingRect(it.currentBlock());
        span.top = std::min(span.top, r.top());
        span.bottom = std::max(span.bottom, r.bottom());
    }
    const QTextTableFormat tf = table.format();
    const QTextTableCellFormat cf = cell.format().toTableCellFormat();
    const double border = tf.border();
    // A cell's own padding wins over the table's default cell padding, and the border is added on
    // both sides.
    const double padTop =
        cf.hasProperty(QTextFormat::TableCellTopPadding) ? cf.topPadding() : tf.cellPadding();
    const double padBottom =
        cf.hasProperty(QTextFormat::TableCellBottomPadding) ? cf.bottomPadding() : tf.cellPadding();
    span.top -= padTop + border;
    span.bottom += padBottom + border;
    return span;
}

bool insideTable(const QTextFrame* frame) {
    // Walks up every ancestor, so a table nested at any depth inside another counts.
    for (const QTextFrame* f = frame->parentFrame(); f; f = f->parentFrame())
        if (qobject_cast<const QTextTable*>(f)) return true;
    return false;
}

struct HeaderRows {
    double tableTop, headerBottom, bodyTop, tableBottom;
};

void collectTables(const QTextDocument& doc, QTextFrame* frame, std::vector<Span>& keep,
                   std::vector<HeaderRows>& headers) {
    for (QTextFrame* child : frame->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(child);
        if (!table) {
            collectTables(doc, child, keep, headers);
            continue;
        }
        // A table inside a cell stays with its cell's row.
        if (insideTable(table)) continue;
        const int rows = table->rows(), cols = table->columns();
        std::vector<Span> rowSpans(
            size_t(rows), Span{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()});
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                // A merged cell is returned at every position it covers; only its top-left origin
                // is measured, and only once.
                if (!cell.isValid() || cell.row() != r || cell.column() != c) continue;
                const Span span = cellSpan(doc, *table, cell);
                keep.push_back(span);
                rowSpans[size_t(r)].top = std::min(rowSpans[size_t(r)].top, span.top);
                // A cell spanning rows extends the bottom of its last row, clipped to the table;
                // e.g. a cell at row 2 with rowSpan 3 in a 4-row table reaches row 3.
                const int lastRow = std::min(rows - 1, r + cell.rowSpan() - 1);
                rowSpans[size_t(lastRow)].bottom = std::max(rowSpans[size_t(lastRow)].bottom, span.bottom);
            }
        }
        const int headerRows = table->format().headerRowCount();
        // Header rows repeat only when the table has body rows after them.
        if (headerRows > 0 && headerRows < rows) {
            const QRectF box = doc.documentLayout()->frameBoundingRect(table);
            const double headerBottom = rowSpans[size_t(headerRows - 1)].bottom;
            const double bodyTop = rowSpans[size_t(headerRows)].top;
            // headerBottom falls midway in the gap between header and body, so a repeated header
            // keeps half the row spacing below it; e.g. a header ending at 140 and a body starting
            // at 150 give 145.
            if (headerBottom > box.top() && bodyTop >= headerBottom)
                headers.push_back({box.top(), (headerBottom + bodyTop) / 2, bodyTop, box.bottom()});
        }
    }
}

} // namespace

// Works in two passes. The first walks every fragment of to, copies each image resource from from
// once per name, and computes a shrunk format for any image larger than fitInto. The second
// applies those formats through cursors, so formats change only after the walk over the fragments
// is done.
void CopyPictures(const QTextDocument& from, QTextDocument& to, const QSizeF& fitInto) {
    struct Fit {
        int position, length;
        QTextImageFormat format;
    };
    std::vector<Fit> fits;
    QHash<QString, QSizeF> sizes;
    for (QTextBlock b = to.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isImageFormat()) continue;
            QTextImageFormat image = f.charFormat().toImageFormat();
            const QString name = image.name();
            if (!sizes.contains(name)) {
                const QVariant v = from.resource(QTextDocument::ImageResource, QUrl(name));
                if (v.isValid()) to.addResource(QTextDocument::ImageResource, QUrl(name), v);
                sizes.insert(name, pictureSize(v));
            }
            QSizeF size = sizes.value(name);
            // A picture of unknown or empty size is left as it is.
            if (size.isEmpty()) continue;
            // A size given in the page wins; a single given side keeps the proportion.
            if (image.width() > 0 && image.height() > 0)
                size = QSizeF(image.width(), image.height());
            else if (image.width() > 0)
                size = QSizeF(image.width(), size.height() * image.width() / size.width());
            else if (image.height() > 0)
                size = QSizeF(size.width() * image.height() / size.height(), image.height());
            // Pictures that already fit keep their format.
            if (size.width() <= fitInto.width() && size.height() <= fitInto.height()) continue;
            // One factor for both sides keeps the proportion; e.g. 1200×800 into 600×900 gives
            // min(0.5, 1.125) = 0.5, so 600×400.
            const double f2 = std::min(fitInto.width() / size.width(), fitInto.height() / size.height());
            // Rounded down so the result stays within fitInto.
            image.setWidth(std::floor(size.width() * f2));
            image.setHeight(std::floor(size.height() * f2));
            fits.push_back({f.position(), f.length(), image});
        }
    }
    for (const Fit& fit : fits) {
        QTextCursor c(&to);
        c.setPosition(fit.position);
        c.setPosition(fit.position + fit.length, QTextCursor::KeepAnchor);
        c.setCharFormat(fit.format);
    }
}

// Gathers the spans that must not be split (the cells of top-level tables and each text line
// outside tables), the forced break positions and the header rows. It then walks down the document
// making one slice per page. Each slice starts where the previous one ended and the last ends at
// the document's height, so the slices cover it without gaps.
std::vector<TPageSlice> PaginateDocument(QTextDocument& document, double pageHeight) {
    const QAbstractTextDocumentLayout* layout = document.documentLayout();
    const double height = layout->documentSize().height();
    std::vector<Span> keep;
    std::vector<HeaderRows> headers;
    collectTables(document, document.rootFrame(), keep, headers);
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        // Lines of blocks inside tables are covered by the cell spans from collectTables.
        if (QTextCursor(b).currentTable()) continue;
        const QTextLayout* lines = b.layout();
        if (!lines) continue;
        const QRectF r = layout->blockBoundingRect(b);
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            keep.push_back({r.top() + line.y(), r.top() + line.y() + line.height()});
        }
    }
    // Page breaks the document asks for (page-break-before and -after).
    std::vector<double> forced;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QTextFormat::PageBreakFlags policy = b.blockFormat().pageBreakPolicy();
        if (!(policy & (QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter))) continue;
        const QRectF r = layout->blockBoundingRect(b);
        if (policy & QTextFormat::PageBreak_AlwaysBefore) forced.push_back(r.top());
        if (policy & QTextFormat::PageBreak_AlwaysAfter) forced.push_back(r.bottom());
    }
    std::sort(forced.begin(), forced.end());
    // Sorted by top for the binary searches in breakAt.
    std::sort(keep.begin(), keep.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
    // The furthest bottom of the pieces starting at or above each one: a
    // break at y is inside a piece when a piece starting above y ends below it.
    std::vector<double> reach(keep.size());
    // E.g. spans 0..20, 10..50 and 30..40 give reach 20, 50, 50, so a break at 45 is inside a
    // piece because reach[1] = 50 > 45.
    for (size_t i = 0; i < keep.size(); ++i)
        reach[i] = std::max(i ? reach[i - 1] : keep[i].bottom, keep[i].bottom);
    // Where a page ending at y may end: at y, or above the first piece y
    // would cut, moved up while that cuts another one; a break between two
    // pieces falls midway in the gap between them (the spacing of rows).
    const auto breakAt = [&](double y) {
        bool moved = false;
        for (;;) {
            const auto first = std::lower_bound(keep.begin(), keep.end(), y,
                                                [](const Span& s, double v) { return s.top < v; });
            const size_t above = size_t(first - keep.begin());
            // No piece starts above y, so nothing can be cut and y stands, even after being moved
            // up to a piece's top.
            if (above == 0) return y;
            if (reach[above - 1] <= y) {
                // After a move up, a gap of under 12 units above y is split in half; e.g. the
                // pieces above end at 100 and y is 108, so the page ends at 104.
                if (moved && reach[above - 1] > y - 12) y = (reach[above - 1] + y) / 2;
                return y;
            }
            // The first piece whose reach passes y is the topmost piece y cuts. Moving y to its
            // top puts that piece on the next page, and the loop repeats in case the new y cuts an
            // earlier, taller piece.
            const size_t cutting =
                size_t(std::upper_bound(reach.begin(), reach.begin() + long(above), y) - reach.begin());
            y = keep[cutting].top;
            moved = true;
        }
    };
    std::vector<TPageSlice> out;
    double top = 0;
    while (true) {
        TPageSlice slice;
        slice.top = top;
        double room = pageHeight;
        for (const HeaderRows& h : headers) {
            // A page starting in a table's body (within half a unit above its start counts)
            // repeats that table's header rows at its top, unless they take half a page or more.
            // Their height comes out of the room for content, and only the first matching table is
            // used.
            if (top > h.bodyTop - 0.5 && top < h.tableBottom &&
                h.headerBottom - h.tableTop < pageHeight / 2) {
                slice.headerTop = h.tableTop;
                slice.headerBottom = h.headerBottom;
                room -= h.headerBottom - h.tableTop;
                break;
            }
        }
        // Forced breaks less than one unit below top are passed over, so a page starting at a
        // forced break does not end there again; one near the document's very end makes no empty
        // last page.
        const auto next = std::upper_bound(forced.begin(), forced.end(), top + 1);
        if (next != forced.end() && *next < top + room && *next < height - 1) {
            slice.bottom = *next;
            out.push_back(slice);
            top = *next;
            continue;
        }
        // The rest fits, so this is the last slice and it ends at the document's height.
        if (top + room >= height) {
            slice.bottom = height;
            out.push_back(slice);
            break;
        }
        double end = breakAt(top + room);
        // A piece taller than a page is cut where the page ends.
        if (end <= top + 1) end = top + room;
        slice.bottom = end;
        out.push_back(slice);
        top = end;
    }
    return out;
}

TPageRecorder::TPageRecorder(QPrinter& printer) : printer(printer) {}
TPageRecorder::~TPageRecorder() = default;

int TPageRecorder::Dpi() const {
    // Pictures record in their own resolution, which is also the one a
    // document lays out in when it has no device of its own.
    static const int dpi = QPicture().logicalDpiX();
    return dpi;
}

QSize TPageRecorder::PaperSize() const {
    // Paper and printable area are both measured at Dpi, so they share units with the recorded
    // pages.
    return printer.pageLayout().fullRectPixels(Dpi()).size();
}

QPoint TPageRecorder::PrintableOffset() const {
    return printer.pageLayout().paintRectPixels(Dpi()).topLeft();
}

QSize TPageRecorder::PrintableSize() const {
    return printer.pageLayout().paintRectPixels(Dpi()).size();
}

QPageLayout::Orientation TPageRecorder::Orientation() const {
    return printer.pageLayout().orientation();
}

void TPageRecorder::SetOrientation(QPageLayout::Orientation orientation) {
    printer.setPageOrientation(orientation);
}

// Builds all pages anew, then swaps them in with the slices and band height and clears the render
// cache. If progress cancels, it returns false before the swap, so the earlier pages stay. With no
// source the result is zero pages.
bool TPageRecorder::Layout(const Progress& progress) {
    std::vector<QPicture> recorded;
    std::vector<TPageSlice> cut;
    int bandHeight = 0;
    if (source) {
        std::unique_ptr<QTextDocument> doc(source->clone());
        const QSize printable = PrintableSize();
        // The print scale s shows the content at 1/s: a page holds s times more.
        const double width = printable.width() * printScale;
        const double margin = doc->documentMargin();
        freeTableHeights(doc->rootFrame());
        CopyPictures(*source, *doc,
                     QSizeF(width - 2 * margin - 8, printable.height() * printScale - 2 * margin - 8));
        doc->setTextWidth(width);
        QString title =
            runningTitle.isEmpty() ? source->metaInformation(QTextDocument::DocumentTitle) : runningTitle;
        title = title.simplified();
        const auto paginate = [&](int bandPixels) {
            // Content height per page in document units, never below 1, so each slice moves down
            // by at least that much.
            return PaginateDocument(*doc, std::max(1.0, (printable.height() - bandPixels) * printScale));
        };
        // The band is there for the page numbers, and for the title once
        // the document runs over more than one page.
        QPicture probe;
        const int bandNeeded = QFontMetrics(PageBandFont(), &probe).height() + 8;
        bandHeight = header ? bandNeeded : 0;
        cut = paginate(bandHeight);
        // Without a header callback the band is added only for a titled document of more than one
        // page. The band shortens every page, so pagination runs again with it.
        if (!header && !title.isEmpty() && cut.size() > 1) {
            bandHeight = bandNeeded;
            cut = paginate(bandHeight);
        }
        const int count = int(cut.size());
        recorded.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            if (progress && !progress(i, count)) return false;
            const TPageSlice& slice = cut[size_t(i)];
            QPainter p(&recorded[size_t(i)]);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.save();
            p.translate(0, bandHeight);
            // Content is drawn at 1/printScale below the band; e.g. printScale 2 fits a
            // 1600-unit-wide layout into an 800-pixel printable width.
            p.scale(1 / printScale, 1 / printScale);
            double at = 0;
            // A repeated table header is drawn first, and the slice follows right beneath it.
            if (slice.headerBottom > slice.headerTop) {
                drawPiece(p, *doc, width, slice.headerTop, slice.headerBottom, at);
                at += slice.headerBottom - slice.headerTop;
            }
            drawPiece(p, *doc, width, slice.top, slice.bottom, at);
            p.restore();
            // The title appears from the second page on; both it and the header callback draw in
            // page pixels, unscaled, over the band.
            if (i > 0 && !title.isEmpty()) drawRunningTitle(p, title, printable.width());
            if (header) header(p, i + 1, printable.width());
        }
    }
    pages = std::move(recorded);
    slices = std::move(cut);
    band = bandHeight;
    cache.clear();
    return true;
}

void TPageRecorder::DrawPage(QPainter& painter, int index, const QSize& box) const {
    if (index < 0 || index >= PageCount()) return;
    const QPoint offset = PrintableOffset();
    const QSize paper = PaperSize();
    painter.save();
    // The window spans the whole paper with the printable origin at 0,0, so the picture lands at
    // its printable offset and the whole paper maps onto box.
    painter.setWindow(QRect(-offset.x(), -offset.y(), paper.width(), paper.height()));
    painter.setViewport(0, 0, box.width(), box.height());
    painter.drawPicture(0, 0, pages[size_t(index)]);
    painter.restore();
}

QPixmap TPageRecorder::RenderPage(int index, const QSize& box) {
    if (index < 0 || index >= PageCount() || box.isEmpty()) return {};
    // Cached pixmaps match one box size only, so a new size starts the cache over.
    if (box != cachedSize) {
        cache.clear();
        cachedSize = box;
    }
    auto it = cache.constFind(index);
    if (it != cache.constEnd()) return *it;
    QPixmap pixmap(box);
    pixmap.fill(Qt::white);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        DrawPage(p, index, box);
    }
    // A few pages per zoom: the ones shown and their neighbours, not all.
    constexpr int CachedPages = 6;
    // When the cache is full, its first entry in the cache's own order is dropped to make room.
    if (cache.size() >= CachedPages) cache.erase(cache.begin());
    cache.insert(index, pixmap);
    return pixmap;
}

void TPageRecorder::DrawOnDevice(QPainter& painter, int index) const {
    // A picture replays scaled to the device's resolution by itself.
    if (index >= 0 && index < PageCount()) painter.drawPicture(0, 0, pages[size_t(index)]);
}

bool TPageRecorder::Print(QPrinter& target, const QList<int>& pageNumbers, const Progress& progress) {
    lastPrinted.clear();
    QList<int> wanted;
    // Page numbers are 1-based; those out of range are dropped, and duplicates stay and print
    // again.
    for (int n : pageNumbers)
        if (n >= 1 && n <= PageCount()) wanted << n;
    if (wanted.isEmpty()) return false;
    QPainter p;
    if (!p.begin(&target)) return false;
    for (int i = 0; i < wanted.size(); ++i) {
        // Cancelling ends the painter after the pages already sent, and lastPrinted lists those
        // pages.
        if (progress && !progress(i, int(wanted.size()))) {
            p.end();
            return false;
        }
        // The first page is the one begin opened; each further page needs newPage.
        if (i > 0) target.newPage();
        DrawOnDevice(p, wanted[i] - 1);
        lastPrinted << wanted[i];
    }
    p.end();
    return true;
}

QFont PageBandFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return font;
}

void DrawPageNumberInBand(QPainter& painter, int pageNumber, int pageWidth) {
    const QFont font = PageBandFont();
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QString text = QString::number(pageNumber);
    const QFontMetrics metrics(font, painter.device());
    const int textWidth = metrics.horizontalAdvance(text);
    // Right-aligned 5 pixels from the page edge and 2 below the top, inside the room
    // drawRunningTitle leaves free.
    painter.drawText(QRect(pageWidth - 5 - textWidth, 2, textWidth, metrics.height()),
                     Qt::AlignRight | Qt::AlignTop, text);
    painter.restore();
}
