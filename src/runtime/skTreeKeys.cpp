// Key table of navigation trees.

#include "runtime/skProperty.h"

#include "SkinControl/skHTML.h"
#include "SkinControl/skSpeedButton.h"
#include "SkinControl/skTreeView.h"
#include "platform/ControlLayout.h"
#include "platform/Errors.h"
#include "runtime/skUseStract.h"
#include "utils/uUtils.h"

namespace {

// qobject_cast returns null when the context object is not a TSkTree.
TSkTree* tree(TPropertyContext& c) {
    return qobject_cast<TSkTree*>(c.object);
}

// Adapts a layout setter that takes a widget and an int into a key handler; the text is parsed
// with StrToInt, so "120" sets 120.
template <void (*Set)(QWidget*, int)> void setInt(TPropertyContext& c, const QString& v) {
    Set(tree(c), StrToInt(v));
}

} // namespace

namespace KeyTables {

TPropertyTable Tree() {
    using namespace SharedKeys;
    // Starts from the shared anchor, action and skin keys; the entries below add to or replace
    // them.
    TPropertyTable t = SharedKeys::Table(Anchor | Action | Skin);
    t["min_width"] = setInt<ControlLayout::SetMinWidth>;
    t["min_height"] = setInt<ControlLayout::SetMinHeight>;
    t["max_width"] = setInt<ControlLayout::SetMaxWidth>;
    t["max_height"] = setInt<ControlLayout::SetMaxHeight>;
    t["load"] = [](TPropertyContext& c, const QString& v) { tree(c)->LoadFromFile(v); };
    t["bordur"] = [](TPropertyContext& c, const QString& v) {
        // A true value draws a plain box frame, and any other value removes the frame.
        tree(c)->setFrameStyle(TextToBool(v, true) ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
        // The line width is set to one in both cases; it only shows when there is a frame.
        tree(c)->setLineWidth(1);
    };
    t["open_block"] = [](TPropertyContext& c, const QString& v) {
        tree(c)->SetOpenBlock(TextToBool(v, false));
    };
    t["link_html"] = [](TPropertyContext& c, const QString& v) {
        // When there is no view of that name, nothing is linked.
        if (TSkHtml* html = c.runtime.GetHtml(v)) html->LinkedTree = tree(c);
    };
    // An empty colour value keeps the tree's own colour.
    t["color"] = [](TPropertyContext& c, const QString& v) {
        const QColor color = ColorFromText(v);
        // Text that gives no valid colour leaves the palette unchanged.
        if (!color.isValid()) return;
        QPalette pal = tree(c)->palette();
        pal.setColor(QPalette::Base, color);
        tree(c)->setPalette(pal);
    };
    t["font"] = [](TPropertyContext& c, const QString& v) {
        TSkTree* w = tree(c);
        QFont font = w->font();
        QColor color = w->palette().color(QPalette::Text);
        // FontFromText updates the current font and text colour in place, so the value starts from
        // what the tree already has.
        FontFromText(font, color, v);
        w->setFont(font);
        QPalette pal = w->palette();
        // The colour goes to both text roles so plain text and window text match.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
            pal.setColor(role, color);
        w->setPalette(pal);
    };
    t["color_select"] = [](TPropertyContext& c, const QString& v) {
        const QColor color = ColorFromText(v);
        // An invalid colour leaves the selection colour as it was.
        if (color.isValid()) tree(c)->SetSelectColor(color);
    };
    t["font_select"] = [](TPropertyContext& c, const QString& v) {
        // Starts from the current selection font and colour, like the font key above.
        QFont font = tree(c)->SelectFont();
        QColor color = tree(c)->SelectFontColor();
        FontFromText(font, color, v);
        tree(c)->SetSelectFont(font, color);
    };
    t["but_next"] = [](TPropertyContext& c, const QString& v) {
        // true links the button as "next" and false links it as "previous".
        SharedKeys::LinkTreeButton(tree(c), c.runtime.GetSpButton(v), true);
    };
    t["but_prev"] = [](TPropertyContext& c, const QString& v) {
        SharedKeys::LinkTreeButton(tree(c), c.runtime.GetSpButton(v), false);
    };
    return t;
}

} // namespace KeyTables
