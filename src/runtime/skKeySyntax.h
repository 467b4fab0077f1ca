#pragma once
// What a description key's value looks like and what the key does, for the
// catalogue linter and the author documentation. The keys themselves come
// from the object type table (skTypeRegistry) and the builder's common keys;
// this unit adds the value syntax, the default and a line of help to each.

#include <QString>
#include <QStringList>

enum class TValueSyntax {
    Text,        // any text
    Integer,     // a decimal integer
    Size,        // an integer, or a percentage such as 50% (panels)
    Boolean,     // true/false/1/0
    Colour,      // #RRGGBB, $BBGGRR or BBGGRR
    Font,        // name*size*colour*style
    Anchor,      // four fields "L T R B", each an integer or "*"
    Align,       // none, top, bottom, left, right, client, custom
    TextAlign,   // left, right, center
    Cursor,      // a cursor name (crHandPoint) or number
    Action,      // an action string: commands joined by "//"
    File,        // a file name in the archive or on disk
    Object,      // the name of another object of the same file
    Objects,     // object names separated by ";"
    Skin,        // skin object, optionally "*" and a skin file
    SkinFile,    // a window's skin file, optionally "*" and its skin object
    Splash,      // picture*step*left*top*width*height
    FieldList,   // text fields separated by "*"
    Type,        // an object type
    MenuList,    // menu item texts separated by ";"
    MenuKeys,    // menu shortcuts separated by ";"
    MenuActions, // menu item actions separated by ";"
};

struct TKeyHelp {
    TValueSyntax syntax = TValueSyntax::Text;
    QString byDefault;  // what holds when the key is absent or does not parse
    QString about;      // one line, for authors (Russian)
    QString objectType; // Object keys: the type of the object named (empty: any)
};

// The keys every made object takes, whatever its type (position, size,
// enabled state, cursor, visibility, alignment), plus `type` and `master`.
QStringList CommonKeys();
// The keys of a `pop_menu` section.
QStringList MenuKeys();
// Every key a section of the type may hold: common keys and the type's own
// (from the type table), sorted. Empty for hot_key and none (any key goes).
QStringList KeysOfType(const QString& type);
// Whether a key belongs to a type (both lower case); hot_key and none take any key.
bool TypeHasKey(const QString& type, const QString& key);
// The syntax and help of a key of a type; null when the key has none.
const TKeyHelp* KeyHelp(const QString& type, const QString& key);
// Whether a value parses in its syntax; problem says why not (Russian).
bool ValueParses(TValueSyntax syntax, const QString& value, QString* problem = nullptr);
// The syntax as authors read it in the documentation (Russian).
QString SyntaxText(TValueSyntax syntax);
