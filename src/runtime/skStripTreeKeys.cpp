// Key tables of the checkable tree and the picture strip.

#include "runtime/skProperty.h"

#include "SkinControl/skButton.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skListImg.h"
#include "SkinControl/skTreeViewEx.h"
#include "platform/ControlLayout.h"
#include "platform/Errors.h"
#include "runtime/skUseStract.h"
#include "utils/uUtils.h"

namespace {

TSkTreeEx* tree(TPropertyContext& c) {
    return qobject_cast<TSkTreeEx*>(c.object);
}
TListImg* strip(TPropertyContext& c) {
    return qobject_cast<TListImg*>(c.object);
}

// A colour key of the tree; an empty value keeps the tree's own colour.
template <void (TSkTreeEx::*Set)(const QColor&)> void treeColor(TPropertyContext& c, const QString& v) {
    (tree(c)->*Set)(ColorFromText(v));
}

// "picture*picture when off": the two pictures of a previous or next link.
void setArrow(TListImg* s, const QString& v, QString& on, QString& off) {
    // The first "*" field is the picture shown normally, the second the one when off; Render
    // redraws the strip with them at once.
    on = FieldOf(v, 1);
    off = FieldOf(v, 2);
    s->Render();
}

} // namespace

namespace KeyTables {

TPropertyTable TreeEx() {
    using namespace SharedKeys;
    // The checkable tree takes the shared anchor and action keys; its own skin key below is
    // swallowed rather than handled by the shared setter.
    TPropertyTable t = SharedKeys::Table(Anchor | Action);
    t["skin"] = [](TPropertyContext&, const QString&) {}; // read and ignored
    t["load"] = [](TPropertyContext& c, const QString& v) { tree(c)->LoadFromFile(v); };
    t["min_width"] = [](TPropertyContext& c, const QString& v) {
        // Minimum sizes go through ControlLayout, read as integers by StrToInt.
        ControlLayout::SetMinWidth(tree(c), StrToInt(v));
    };
    t["min_height"] = [](TPropertyContext& c, const QString& v) {
        ControlLayout::SetMinHeight(tree(c), StrToInt(v));
    };
    // Each colour key instantiates treeColor with one setter member, so all six share one function
    // body.
    t["color_bg"] = treeColor<&TSkTreeEx::SetBackgroundColor>;
    t["color_bg_select"] = treeColor<&TSkTreeEx::SetSelectBackgroundColor>;
    t["color_text"] = treeColor<&TSkTreeEx::SetTextColor>;
    t["color_text_select"] = treeColor<&TSkTreeEx::SetSelectTextColor>;
    t["color_track"] = treeColor<&TSkTreeEx::SetTrackColor>;
    t["color_scroll"] = treeColor<&TSkTreeEx::SetScrollColor>;
    // Items loaded after this key get check boxes (or none).
    t["check"] = [](TPropertyContext& c, const QString& v) { tree(c)->CheckBoxes = TextToBool(v, true); };
    t["bordur"] = [](TPropertyContext& c, const QString& v) { tree(c)->SetBorder(TextToBool(v, true)); };
    t["link_html"] = [](TPropertyContext& c, const QString& v) {
        // A name GetHtml does not find links nothing; otherwise the HTML view keeps this tree as
        // its linked check tree.
        if (TSkHtml* html = c.runtime.GetHtml(v)) html->LinkedCheckTree = tree(c);
    };
    return t;
}

TPropertyTable ListImg() {
    using namespace SharedKeys;
    // The strip takes only anchor and action of the shared keys; hint and skin are not in its
    // table and SetProperty skips them.
    TPropertyTable t = SharedKeys::Table(Anchor | Action);
    t["color"] = [](TPropertyContext& c, const QString& v) { strip(c)->SetBackground(ColorFromText(v)); };
    // Shown at once when the cells are already loaded.
    t["center"] = [](TPropertyContext& c, const QString& v) {
        strip(c)->Center = TextToBool(v, false);
        strip(c)->Render();
    };
    t["scroll"] = [](TPropertyContext& c, const QString& v) { strip(c)->SetScroll(TextToBool(v, false)); };
    t["load"] = [](TPropertyContext& c, const QString& v) { strip(c)->LoadFromFile(v); };
    t["next_button"] = [](TPropertyContext& c, const QString& v) {
        // An unknown button name leaves the strip's current next button; prev_button works the
        // same way.
        if (TSkButton* b = c.runtime.GetButton(v)) strip(c)->SetNextButton(b);
    };
    t["prev_button"] = [](TPropertyContext& c, const QString& v) {
        if (TSkButton* b = c.runtime.GetButton(v)) strip(c)->SetPrevButton(b);
    };
    t["next_gif"] = [](TPropertyContext& c, const QString& v) {
        // The value is split into NextPicture and NextPictureOff, written straight into the
        // strip's fields before it redraws.
        setArrow(strip(c), v, strip(c)->NextPicture, strip(c)->NextPictureOff);
    };
    t["prev_gif"] = [](TPropertyContext& c, const QString& v) {
        setArrow(strip(c), v, strip(c)->PrevPicture, strip(c)->PrevPictureOff);
    };
    return t;
}

} // namespace KeyTables
