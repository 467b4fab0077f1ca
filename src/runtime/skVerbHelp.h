#pragma once
// What each built-in verb takes and does, for the catalogue linter and the
// author documentation; the verbs themselves come from the dispatcher's
// table (BuiltInVerbs).

#include <QString>

struct TVerbHelp {
    QString arguments;     // as authors write them, e.g. "HTML-окно*файл"
    QString about;         // one line (Russian)
    int fileArgument = -1; // which argument (0, 1) names a file; -1 none
};

// The help of a built-in verb; null for a verb without help.
const TVerbHelp* VerbHelp(const QString& verb);
// The type of the object a verb's first argument names ("*": any object);
// empty when the first argument names no object.
QString VerbObjectType(const QString& verb);
