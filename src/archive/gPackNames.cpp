#include "archive/gPackNames.h"

#include <QStringList>

QString UnsafeEntryName(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("empty name");
    QString path = name;
    path.replace('\\', '/');
    if (path.startsWith('/')) return QStringLiteral("absolute name");
    // A drive letter ("c:", "c:\"), or a stream name, which Windows reads as one.
    if (path.contains(':')) return QStringLiteral("drive letter or colon in name");
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return QStringLiteral("control character in name");
    for (const QString& part : path.split('/')) {
        if (part.isEmpty()) return QStringLiteral("empty folder name");
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return QStringLiteral("name leaves its folder");
        // Windows drops trailing dots and blanks, so such a name would not come back as stored.
        if (part.endsWith('.') || part.endsWith(' ')) return QStringLiteral("name ends with a dot or blank");
    }
    return {};
}
