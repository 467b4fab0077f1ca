#pragma once
// Pages to one PDF file through the print pipeline: each piece of HTML
// laid out and recorded by the page recorder as for printing, drawn on a
// PDF printer one after another, and a bookmark per piece at its first page.

#include <QPageLayout>
#include <QString>
#include <functional>

class QWidget;

struct TPdfExportJob {
    QString File;
    QPageLayout Layout;       // paper, orientation and margins, as the printer has them
    int Count = 0;            // pieces of HTML
    std::function<QString(int index)> Html;   // the page text of a piece
    std::function<QString(int index)> Title;  // its bookmark
    // Before each piece, with the pieces done; false cancels.
    std::function<bool(int done, int total)> Progress;
    QWidget* Owner = nullptr; // parent of the invisible HTML view
};

enum class TPdfExportResult { Written, Cancelled, Failed };

// Writes the file; a cancelled or failed job leaves no file behind. error
// gets the reason of a failure.
TPdfExportResult ExportPdf(const TPdfExportJob& job, QString* error = nullptr);
