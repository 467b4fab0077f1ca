#pragma once
// Pictures in HTML documents that the program makes itself (a page of one
// picture, the printed group page): each picture is read through the
// archive and handed to the document, so it shows whatever the view's own
// name resolution does.

#include <QImage>
#include <QString>

class QTextBrowser;
class QTextDocument;

// The picture called name from the archive or disk; a null image when it is
// found nowhere or does not decode. Shows nothing.
QImage ReadPictureQuietly(const QString& name);
// Gives the document every picture it names that can be read; the names
// are taken as archive names (relative to the program's folder).
void AttachPictures(QTextDocument& document);
// Makes the view's document one picture: resolved against the base folder
// (AppFolder when empty), shown as the whole page. Returns the resolved name.
QString ShowPicturePage(QTextBrowser& view, const QString& baseFolder, const QString& picture);
