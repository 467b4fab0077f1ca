#pragma once
// The reference tables of the author documentation, made from the program's
// own tables: the object types (skTypeRegistry), their keys with syntax and
// default (skKeySyntax), the built-in verbs (the dispatcher, skVerbHelp) and
// the catalogue windows' verbs (CatalogueVerbs).

#include <QString>
#include <vector>

struct TDocFile {
    QString name; // relative to docs/
    QString text; // Markdown, UTF-8
};

// Every generated file, in a fixed order.
std::vector<TDocFile> ReferenceFiles();
