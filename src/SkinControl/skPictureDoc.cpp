/*
 * Reads pictures through the program archive and registers them as image resources of a document,
 * so the names its images use show those pictures. ShowPicturePage builds a page of one resolved
 * picture and attaches it the same way.
 */
#include "SkinControl/skPictureDoc.h"

#include "archive/gPack.h"
#include "platform/Paths.h"

#include <QBuffer>
#include <QImageReader>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

QImage ReadPictureQuietly(const QString& name) {
    if (name.isEmpty()) return {};
    QByteArray bytes;
    // A name the archive lacks, an empty file and bytes that do not decode all give a null image.
    if (ProgramArchive().Load(bytes, name) == TLookup::NotFound || bytes.isEmpty()) return {};
    QImage image;
    if (!image.loadFromData(bytes)) return {};
    return image;
}

void AttachPictures(QTextDocument& document) {
    QSet<QString> seen;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QString name = f.toImageFormat().name();
            // Each name is read once, however often the document uses it.
            if (seen.contains(name)) continue;
            seen.insert(name);
            const QImage image = ReadPictureQuietly(name);
            // Pictures that cannot be read are left without a resource.
            if (!image.isNull()) document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        }
    }
    // Lays the pictures out at their real sizes.
    document.markContentsDirty(0, document.characterCount());
}

QString ShowPicturePage(QTextBrowser& view, const QString& baseFolder, const QString& picture) {
    const QString resolved = ResolveRelative(picture, baseFolder);
    view.setHtml("<img src=\"" + resolved + "\">");
    AttachPictures(*view.document());
    return resolved;
}
