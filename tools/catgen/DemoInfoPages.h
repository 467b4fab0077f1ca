#pragma once
// The demo catalogue's information pages: one HTML page per group (what the
// assembly is, tightening torques, service intervals, notes, its picture and
// links to the pages of related groups) and their style sheet.

#include <QString>
#include <QStringList>
#include <vector>

namespace catgen {

struct TInfoPart {
    QString name, shape, count, variant;
};

struct TInfoGroup {
    QString key, ind, name;
    QString section, sectionCaption;
    QStringList links;  // keys of the groups its picture links to
    QString prev, next; // neighbouring groups of the same section
    std::vector<TInfoPart> parts;
};

// The page's name as the catalogue names it (the group's html attribute).
QString InfoPageName(const QString& groupKey);
// Writes data/info/<key>.htm for every group and data/info/info.css.
bool WriteDemoInfoPages(const QString& dataFolder, const std::vector<TInfoGroup>& groups);

} // namespace catgen
