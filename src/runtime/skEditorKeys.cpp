// Key tables of the editors, lists, trees, views, pictures and players.

#include "runtime/skProperty.h"

#include "SkinControl/skComboBox.h"
#include "SkinControl/skDiagram.h"
#include "SkinControl/skEditBox.h"
#include "SkinControl/skFlash.h"
#include "SkinControl/skForm.h"
#include "SkinControl/skGif.h"
#include "SkinControl/skGrid.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skHtmlGrid.h"
#include "SkinControl/skImage.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skListBox.h"
#include "SkinControl/skListImg.h"
#include "SkinControl/skMedia.h"
#include "SkinControl/skPic.h"
#include "SkinControl/skProgressBar.h"
#include "SkinControl/skSkin.h"
#include "SkinControl/skSpinEdit.h"
#include "SkinControl/skTrackBar.h"
#include "SkinControl/skTreeView.h"
#include "SkinControl/skTreeViewEx.h"
#include "platform/ControlLayout.h"
#include "platform/Errors.h"
#include "runtime/skPopMenu.h"
#include "runtime/skUseStract.h"
#include "utils/uUtils.h"

namespace {

using namespace SharedKeys;

// Casts the context's object to the table's control type. qobject_cast yields nullptr for any
// other type, and the handlers call through the result directly, so each table must only be
// applied to objects of its own type.
template <typename T> T* as(TPropertyContext& c) {
    return qobject_cast<T*>(c.object);
}

} // namespace

namespace KeyTables {

TPropertyTable Gif() {
    // Starts from the shared Anchor keys and adds only the loading of the animation file.
    TPropertyTable t = SharedKeys::Table(Anchor);
    t["load"] = [](TPropertyContext& c, const QString& v) { as<TSkGif>(c)->Load(v); };
    return t;
}

TPropertyTable Image() {
    TPropertyTable image = SharedKeys::Table(Anchor | Action);
    image["load"] = [](TPropertyContext& c, const QString& v) { as<TSkImage>(c)->SetFile(v); };
    image["scale"] = [](TPropertyContext& c, const QString& v) {
        as<TSkImage>(c)->SetFit(TextToBool(v, false));
    };
    image["max_scale"] = [](TPropertyContext& c, const QString& v) {
        // Turns a percentage into a factor: "150" gives 1.5 and "50" gives 0.5. Dividing by 100.0
        // keeps the fraction that integer division would lose.
        as<TSkImage>(c)->MaxScale = StrToInt(v) / 100.0;
    };
    image["min_scale"] = [](TPropertyContext& c, const QString& v) {
        as<TSkImage>(c)->MinScale = StrToInt(v) / 100.0;
    };
    image["menu"] = [](TPropertyContext& c, const QString& v) {
        // A menu name the runtime cannot find leaves the current PopupMenu as it is.
        if (TSkPopMenu* menu = c.runtime.GetPopMenu(v)) as<TSkImage>(c)->PopupMenu = menu;
    };
    image["center"] = [](TPropertyContext& c, const QString& v) {
        as<TSkImage>(c)->SetCenter(TextToBool(v, false));
    };
    // The drag handler is installed whatever the window's flag: it acts only
    // while the flag is on.
    image["move"] = [](TPropertyContext& c, const QString& v) {
        TSkImage* img = as<TSkImage>(c);
        img->MoveWindow = TextToBool(v, false);
        // A false value only clears MoveWindow; this line does not remove a handler that an
        // earlier true value installed.
        if (img->MoveWindow) c.runtime.Window()->InstallDragHandler(img);
    };
    return image;
}

TPropertyTable EditBox() {
    TPropertyTable edit = SharedKeys::Table(Anchor | Action | Hint);
    edit["only_number"] = [](TPropertyContext& c, const QString& v) {
        as<TSkEditBox>(c)->SetOnlyNumber(TextToBool(v, false));
    };
    edit["min_link"] = [](TPropertyContext& c, const QString& v) {
        // The edit box is looked up by name at the moment this key is read, and the result is
        // passed on without a check here.
        as<TSkEditBox>(c)->SetMinLink(c.runtime.GetEditBox(v));
    };
    return edit;
}

TPropertyTable ComboBox() {
    TPropertyTable combo = SharedKeys::Table(Anchor | Action);
    // ComboBox takes the skin key in its file-bearing form rather than through the Skin flag,
    // which its base set leaves out.
    combo["skin"] = SharedKeys::SetSkinWithFile;
    combo["count_line"] = [](TPropertyContext& c, const QString& v) {
        // At least one line is always shown: "0" or "-3" give 1, and "8" gives 8.
        as<TSkComboBox>(c)->setMaxVisibleItems(qMax(1, StrToInt(v)));
    };
    combo["read_only"] = [](TPropertyContext& c, const QString& v) {
        as<TSkComboBox>(c)->SetReadOnly(TextToBool(v, false));
    };
    combo["load"] = [](TPropertyContext& c, const QString& v) {
        TSkComboBox* box = as<TSkComboBox>(c);
        box->LoadFromFile(v);
        // Selects the first item after loading; an empty list keeps whatever index the box already
        // had.
        if (box->count() > 0) box->setCurrentIndex(0);
    };
    return combo;
}

TPropertyTable SpinEdit() {
    TPropertyTable spin = SharedKeys::Table(Anchor | Hint);
    spin["max"] = [](TPropertyContext& c, const QString& v) { as<TSkSpinEdit>(c)->SetMax(StrToInt(v)); };
    spin["min"] = [](TPropertyContext& c, const QString& v) { as<TSkSpinEdit>(c)->SetMin(StrToInt(v)); };
    return spin;
}

TPropertyTable ListBox() {
    // Unlike ComboBox, the list takes its skin key from the shared Skin flag.
    TPropertyTable list = SharedKeys::Table(Anchor | Action | Skin);
    list["load"] = [](TPropertyContext& c, const QString& v) { as<TSkListBox>(c)->LoadFromFile(v); };
    list["multiselect"] = [](TPropertyContext& c, const QString& v) {
        as<TSkListBox>(c)->SetMultiSelect(TextToBool(v, false));
    };
    return list;
}

} // namespace KeyTables
