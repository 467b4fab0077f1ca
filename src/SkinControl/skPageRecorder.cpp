#include "SkinControl/skPageRecorder.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <memory>

namespace {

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
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            if (format.height().type() != QTextLength::VariableLength) {
                format.setHeight(QTextLength());
                table->setFormat(format);
            }
        }
        freeTableHeights(child);
    }
}

} // namespace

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
            if (size.isEmpty()) continue;
            // A size given in the page wins; a single given side keeps the proportion.
            if (image.width() > 0 && image.height() > 0) size = QSizeF(image.width(), image.height());
            else if (image.width() > 0) size = QSizeF(image.width(), size.height() * image.width() / size.width());
            else if (image.height() > 0) size = QSizeF(size.width() * image.height() / size.height(), image.height());
            if (size.width() <= fitInto.width() && size.height() <= fitInto.height()) continue;
            const double f2 = std::min(fitInto.width() / size.width(), fitInto.height() / size.height());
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

TPageRecorder::TPageRecorder(QPrinter& printer) : printer(printer) {}
TPageRecorder::~TPageRecorder() = default;

int TPageRecorder::Dpi() const {
    // Pictures record in their own resolution, which is also the one a
    // document lays out in when it has no device of its own.
    static const int dpi = QPicture().logicalDpiX();
    return dpi;
}

QSize TPageRecorder::PaperSize() const {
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

bool TPageRecorder::Layout(const Progress& progress) {
    std::vector<QPicture> recorded;
    if (source) {
        std::unique_ptr<QTextDocument> doc(source->clone());
        const QSize printable = PrintableSize();
        // The print scale s shows the content at 1/s: a page holds s times more.
        const QSizeF page(printable.width() * printScale, printable.height() * printScale);
        const double margin = doc->documentMargin();
        freeTableHeights(doc->rootFrame());
        CopyPictures(*source, *doc, QSizeF(page.width() - 2 * margin - 8, page.height() - 2 * margin - 8));
        doc->setPageSize(page);
        const int count = doc->pageCount();
        recorded.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            if (progress && !progress(i, count)) return false;
            QPainter p(&recorded[size_t(i)]);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.save();
            p.scale(1 / printScale, 1 / printScale);
            const QRectF view(0, i * page.height(), page.width(), page.height());
            p.translate(0, -view.top());
            p.setClipRect(view);
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = view;
            ctx.palette.setColor(QPalette::Text, Qt::black);
            doc->documentLayout()->draw(&p, ctx);
            p.restore();
            if (header) header(p, i + 1, printable.width());
        }
    }
    pages = std::move(recorded);
    cache.clear();
    return true;
}

void TPageRecorder::DrawPage(QPainter& painter, int index, const QSize& box) const {
    if (index < 0 || index >= PageCount()) return;
    const QPoint offset = PrintableOffset();
    const QSize paper = PaperSize();
    painter.save();
    painter.setWindow(QRect(-offset.x(), -offset.y(), paper.width(), paper.height()));
    painter.setViewport(0, 0, box.width(), box.height());
    painter.drawPicture(0, 0, pages[size_t(index)]);
    painter.restore();
}

QPixmap TPageRecorder::RenderPage(int index, const QSize& box) {
    if (index < 0 || index >= PageCount() || box.isEmpty()) return {};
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
    for (int n : pageNumbers)
        if (n >= 1 && n <= PageCount()) wanted << n;
    if (wanted.isEmpty()) return false;
    QPainter p;
    if (!p.begin(&target)) return false;
    for (int i = 0; i < wanted.size(); ++i) {
        if (progress && !progress(i, int(wanted.size()))) {
            p.end();
            return false;
        }
        if (i > 0) target.newPage();
        DrawOnDevice(p, wanted[i] - 1);
        lastPrinted << wanted[i];
    }
    p.end();
    return true;
}
