#pragma once
// The object types a description file can name: one entry per type holds
// how the type is made, how its events reach the runtime, what is set up
// after creation and which keys it takes. The factory, SetProperty and the
// tests all read this one table.

#include "runtime/skProperty.h"

#include <QString>
#include <functional>
#include <vector>

class QObject;
class QWidget;
class TSkForm;

// The per-type lists of the object registry, in the order of the type table.
enum class TObjectList {
    Button,
    SpButton,
    Panel,
    ParentPanel,
    Html,
    Split,
    Label,
    TrackBar,
    Tree,
    TreeEx,
    Flash,
    Media,
    ListBox,
    ScrollBox,
    Image,
    PopMenu,
    Gif,
    EditBox,
    CheckBox,
    RButton,
    ProgressBar,
    ComboBox,
    ListImg,
    Pic,
    Grid,
    HtmlGrid,
    SpinEdit,
    Diagram,
    Count
};

// How a section of the type is built.
enum class TBuildKind {
    Control, // a made object that takes its keys (the common case)
    Window,  // the section's keys configure the window itself (`form`)
    Menu,    // a pop-up menu built from its section (`pop_menu`)
    HotKeys, // every key but `type` is a hot key of the window (`hot_key`)
    Nothing, // read and ignored (`none`)
};

// How a made object is wired; every flag is off unless the entry names it.
struct TTypeFlags {
    bool container = false;       // children of the section are built inside it
    bool actionEvent = false;     // the user's event -> ControlAction
    bool actionAfterKeys = false; // that event is connected after the keys are applied
    bool keyEvent = false;        // key presses -> ControlKey
    bool dispatchEvent = false;   // the control dispatches action strings of its own
    bool defaultSkin = false;     // takes the skin object "default" before its keys
    bool dragsWindow = false;     // moves the window when the form has `moving`
    bool hidden = false;          // not shown when made (it has no place of its own)
};

using TObjectCreator = std::function<QObject*(QWidget* parent, TSkForm* window)>;
// name: the section's name.
using TObjectStep = std::function<void(QObject* object, const QString& name)>;

struct TTypeEntry {
    QString name;                          // lower case, as the `type` key names it
    TObjectList list = TObjectList::Count; // Count: its objects join no list
    TBuildKind kind = TBuildKind::Control;
    TObjectCreator create;
    TTypeFlags flags;
    TObjectStep setUp;     // after creation, before the events and keys
    TObjectStep afterKeys; // once the keys are applied
    TPropertyTable keys;   // empty: SetProperty reports the type as unknown
};

// Every type, in table order.
const std::vector<TTypeEntry>& ObjectTypes();
// The entry of a lower-cased type name; null for a type the runtime does not make.
const TTypeEntry* FindObjectType(const QString& type);
