#pragma once
// Pages to one PDF file through the print pipeline: each piece of HTML
// laid out and recorded by the page recorder as for printing, drawn on a
// PDF printer one after another, and a bookmark per piece at its first page.
// Every page carries its number in the file, in the band above the content.

#include <QPageLayout>
#include <QString>
#include <functional>

class QTextDocument;
class QWidget;

struct TPdfExportJob {
    QString File;
    QString DocumentTitle; // the file's title (its metadata)
    QPageLayout Layout;    // paper, orientation and margins, as the printer has them
    int Count = 0;         // pieces of HTML
    // The page text of a piece; refusal, when set, stops the export with that reason.
    std::function<QString(int index, QString* refusal)> Html;
    std::function<QString(int index)> Title; // its bookmark
    // Called on a piece's document once its text is in (pictures, header rows).
    std::function<void(int index, QTextDocument& document)> Prepare;
    // Before each piece, with the pieces done; false cancels.
    std::function<bool(int done, int total)> Progress;
    QWidget* Owner = nullptr; // parent of the invisible HTML view
};

enum class TPdfExportResult { Written, Cancelled, Failed, Refused };

// Writes the file; a cancelled, failed or refused job leaves no file behind.
// error gets the reason of a failure (the words of a refusal as they are).
TPdfExportResult ExportPdf(const TPdfExportJob& job, QString* error = nullptr);
