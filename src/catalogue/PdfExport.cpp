/*
 * Writes a job's HTML pieces into one PDF. Each piece is loaded into a hidden HTML view, laid out
 * and recorded into printer pages, and drawn on a high-resolution PDF printer, with the page count
 * carried on from piece to piece. When every piece is done, the finished file is read back, given
 * an outline with one bookmark per piece that drew pages, and written over in place. Every early
 * exit goes through stop, which deletes the file, so only a Written result leaves one.
 */
#include "catalogue/PdfExport.h"

#include "SkinControl/skHTML.h"
#include "SkinControl/skPageRecorder.h"
#include "catalogue/PdfOutline.h"
#include "platform/SaveFiles.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <cerrno>
#include <memory>

TPdfExportResult ExportPdf(const TPdfExportJob& job, QString* error) {
    // stop records the reason when asked, removes whatever the printer has put in the file so far,
    // and returns the result it is given; fail is its Failed form.
    const auto stop = [&](const QString& why, TPdfExportResult result) {
        if (error) *error = why;
        QFile::remove(job.File);
        return result;
    };
    const auto fail = [&](const QString& why) { return stop(why, TPdfExportResult::Failed); };
    // A count of zero or below fails before any printer is made.
    if (job.Count <= 0) return fail(QStringLiteral("нет страниц."));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageLayout(job.Layout);
    pdf.setOutputFileName(job.File);
    pdf.setDocName(job.DocumentTitle);

    std::vector<TPdfBookmark> bookmarks;
    QPainter painter;
    int pages = 0;
    for (int i = 0; i < job.Count; ++i) {
        // Progress is asked before each piece with the number already done; on false an active
        // painter is ended before stop removes the file.
        if (job.Progress && !job.Progress(i, job.Count)) {
            if (painter.isActive()) painter.end();
            return stop(QString(), TPdfExportResult::Cancelled);
        }
        QString refusal;
        // Without an Html callback every piece is empty text.
        const QString html = job.Html ? job.Html(i, &refusal) : QString();
        if (!refusal.isEmpty()) {
            if (painter.isActive()) painter.end();
            return stop(refusal, TPdfExportResult::Refused);
        }
        // The same steps as the preview: the view's document with its
        // pictures, laid out and recorded for the printer's page.
        auto view = std::make_unique<TSkHtml>(job.Owner);
        view->hide();
        view->document()->setDefaultFont(QFont("Verdana", 8));
        view->SetBoundedHtml(html);
        if (job.Prepare) job.Prepare(i, *view->document());
        TPageRecorder recorder(pdf);
        recorder.SetSource(view->document());
        // Numbered through the whole file, as a reader counts its pages.
        const int before = pages;
        recorder.SetPageHeader(
            [before](QPainter& p, int page, int width) { DrawPageNumberInBand(p, before + page, width); });
        // A piece that fails layout or yields no pages is skipped entirely: no bookmark and no
        // page.
        if (!recorder.Layout() || recorder.PageCount() == 0) continue;
        // The painter begins only on the first piece that has pages, so a job of empty pieces
        // reaches the check after the loop.
        if (!painter.isActive() && !painter.begin(&pdf)) return fail(WriteFailureReason(job.File));
        // The bookmark opens the piece's first page, counted from 0 over the whole file: pieces of
        // 3 and 2 pages get bookmarks at 0 and 3.
        bookmarks.push_back({job.Title ? job.Title(i) : QString(), pages});
        for (int p = 0; p < recorder.PageCount(); ++p) {
            // The first page exists once the painter begins; each later page needs newPage first.
            if (pages > 0) pdf.newPage();
            recorder.DrawOnDevice(painter, p);
            ++pages;
        }
    }
    // No piece drew a single page.
    if (!painter.isActive()) return fail(QStringLiteral("нет страниц."));
    painter.end();
    // A last report of all pieces done; its answer no longer matters.
    if (job.Progress) job.Progress(job.Count, job.Count);

    QFile file(job.File);
    if (!file.open(QIODevice::ReadOnly)) return fail(WriteFailureReason(job.File, &file));
    const QByteArray written = file.readAll();
    file.close();
    // AddPdfOutline returns empty when it cannot read the file's structure or a bookmark names a
    // page out of range.
    const QByteArray marked = AddPdfOutline(written, bookmarks);
    if (marked.isEmpty()) return fail(QStringLiteral("закладки не записаны."));
    // The file is truncated and rewritten whole; a short write or a failed flush fails the job and
    // removes the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(marked) != marked.size() ||
        !file.flush())
        return fail(WriteFailureReason(job.File, &file));
    return TPdfExportResult::Written;
}
