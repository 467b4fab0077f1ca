#pragma once
// The verbs the catalogue windows add to the built-in ones, window by window,
// with a line of help each: the linter and the author documentation read
// them.

#include <QString>
#include <QStringList>
#include <vector>

struct TCatalogueVerb {
    QString window; // the description file whose window knows the verb
    QString verb;
    QString arguments;
    QString about;
};

// Every catalogue verb, grouped by window.
const std::vector<TCatalogueVerb>& CatalogueVerbs();
// Whether some catalogue window knows the verb.
bool IsCatalogueVerb(const QString& verb);
// The object types the window of a description file makes itself: the main
// window's parts list and picture, the find and history windows' lists.
QStringList HostObjectTypes(const QString& descriptionFile);
// The keys a window-made object reads besides the common ones (the parts
// list's and the picture's extension keys among them).
QStringList HostObjectKeys(const QString& type);
