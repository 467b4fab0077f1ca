#pragma once
// Per-type key tables for SetProperty: each key of a type maps to a small
// function that applies its value to the object.

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class TSkSpeedButton;
class TSkStract;
class TSkTree;

struct TPropertyContext {
    TSkStract& runtime;
    QObject* object;
    QString section;
    QString type;
};

using TPropertySetter = std::function<void(TPropertyContext& ctx, const QString& value)>;
using TPropertyTable = QHash<QString, TPropertySetter>;

// Keys that many types share: `anchor`, `action`, `hint` and `skin`.
namespace SharedKeys {
enum Which { Anchor = 1, Action = 2, Hint = 4, Skin = 8 };
// A table holding the chosen shared keys.
TPropertyTable Table(int which);
void SetAnchor(TPropertyContext& c, const QString& v);
void SetAction(TPropertyContext& c, const QString& v);
void SetHint(TPropertyContext& c, const QString& v);
// "skin object * skin file": the object part only.
void SetSkinObject(TPropertyContext& c, const QString& v);
// Both parts: the skin file goes to the window's skin holder and, when the
// holder loads it now, the control takes its style sheet.
void SetSkinWithFile(TPropertyContext& c, const QString& v);
// Makes the button step the tree to its next (or previous) node; either may
// be null (a name that was not found), and then nothing is linked.
void LinkTreeButton(TSkTree* tree, TSkSpeedButton* button, bool next);
} // namespace SharedKeys

// The key tables of the types that have keys of their own, read by the type
// registry (skTypeRegistry).
namespace KeyTables {
TPropertyTable Form(); // skFormKeys.cpp
// skControlKeys.cpp
TPropertyTable Button();
TPropertyTable SpeedButton();
TPropertyTable CheckBox();
TPropertyTable RadioButton();
TPropertyTable Panel();
TPropertyTable ParentPanel();
TPropertyTable ScrollBox();
TPropertyTable Label();
// skStripTreeKeys.cpp
TPropertyTable TreeEx();
TPropertyTable ListImg();
// skEditorKeys.cpp
TPropertyTable Gif();
TPropertyTable Image();
TPropertyTable EditBox();
TPropertyTable ComboBox();
TPropertyTable SpinEdit();
TPropertyTable ListBox();
TPropertyTable Tree(); // skTreeKeys.cpp
// skHtmlKeys.cpp
TPropertyTable Html();
TPropertyTable HtmlGrid();
TPropertyTable Grid();
// skMediaKeys.cpp
TPropertyTable Flash();
TPropertyTable Media();
TPropertyTable Diagram();
} // namespace KeyTables
