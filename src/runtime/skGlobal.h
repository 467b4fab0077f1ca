#pragma once
// Windows and printing helpers shared by the runtime and the catalogue: the
// message window, the enlarged picture, HTML page framing, HTML printing.

#include <QFont>
#include <QString>
#include <QStringList>

class QTextDocument;
class QWidget;
class TSkHtml;

// Shows a message in the window described by "struct_message.txt" when the
// catalogue has one, else in a plain message box.
void ShowMessageWindow(const QString& message, const QFont* font = nullptr);
// Shows a picture enlarged in its own window (name relative to the base
// folder; AppFolder when empty).
void ShowPicture(const QString& baseFolder, const QString& pictureName);
// Frames page lines as an HTML document.
void HtmlPageBegin(QStringList& lines, const QString& bodyAttributes);
void HtmlPageEnd(QStringList& lines);
// The print preview of an HTML view, after the printer check ("Принтер не
// найден." when there is none); the view's document is laid out afresh.
void PreviewHtml(QWidget* owner, TSkHtml* view);
// The print preview of a document, without the printer check.
void PreviewDocument(QWidget* owner, QTextDocument* document);
// The print dialog for the view's pages, then printing; errors are swallowed.
void PrintHtml(TSkHtml* view);
