// Key tables of the buttons, check and radio boxes, panels, scroll box,
// splitter and label.

#include "runtime/skProperty.h"

#include "SkinControl/skButton.h"
#include "SkinControl/skCheckBox.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skPanel.h"
#include "SkinControl/skParPanel.h"
#include "SkinControl/skRButton.h"
#include "SkinControl/skScrollBox.h"
#include "SkinControl/skSkin.h"
#include "SkinControl/skSpeedButton.h"
#include "SkinControl/skSplitter.h"
#include "SkinControl/skTreeView.h"
#include "platform/ControlLayout.h"
#include "platform/Errors.h"
#include "runtime/skPopMenu.h"
#include "runtime/skUseStract.h"
#include "utils/uUtils.h"

#include <QMenu>

namespace {

using namespace SharedKeys;

// Casts the context's object to the control class a table is built for. qobject_cast gives null
// for any other class, and the lambdas below call through the result directly, so each table must
// be applied only to objects of its own type.
template <typename T> T* as(TPropertyContext& c) {
    return qobject_cast<T*>(c.object);
}

// Gets the widget a skinned control draws with, found through AsSkControl and skWidget(). It is
// null when the object is not a skinned control.
QWidget* widget(TPropertyContext& c) {
    TSkControl* control = AsSkControl(c.object);
    return control ? control->skWidget() : nullptr;
}

// "name*size*colour*style": the font and the colour of the text.
void setFont(TPropertyContext& c, const QString& v) {
    // Starts from the widget's current font and window-text colour, so FontFromText works on
    // values the widget already has.
    QWidget* w = widget(c);
    QFont font = w->font();
    QColor color = w->palette().color(QPalette::WindowText);
    FontFromText(font, color, v);
    w->setFont(font);
    // The one parsed colour is written into the WindowText, ButtonText and Text roles, so the text
    // of labels, buttons and edit fields all takes it.
    QPalette pal = w->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(role, color);
    w->setPalette(pal);
}

// Only buttons take the text; on any other object the key has no effect.
void setCaption(TPropertyContext& c, const QString& v) {
    if (auto* b = qobject_cast<QAbstractButton*>(c.object)) b->setText(v);
}

// TextToBool falls back to false, so a value it cannot read leaves the button unchecked.
void setChecked(TPropertyContext& c, const QString& v) {
    if (auto* b = qobject_cast<QAbstractButton*>(c.object)) b->setChecked(TextToBool(v, false));
}

// Takes the layout setter as a template argument, so one function serves min_width, max_width and
// min_height; StrToInt turns the value into the size.
template <void (*Set)(QWidget*, int)> void setInt(TPropertyContext& c, const QString& v) {
    Set(widget(c), StrToInt(v));
}

} // namespace

namespace KeyTables {

TPropertyTable Button() {
    // The button takes no Skin group; its skin key goes through SetSkinWithFile instead.
    TPropertyTable t = SharedKeys::Table(Anchor | Action | Hint);
    t["skin"] = SharedKeys::SetSkinWithFile;
    t["caption"] = setCaption;
    t["font"] = setFont;
    t["text_align"] = [](TPropertyContext& c, const QString& v) {
        as<TSkButton>(c)->SetTextAlignment(ToQtAlignment(AlignmentFromText(v)));
    };
    // transparent falls back to true while word_wrap falls back to false, so a button is
    // transparent unless the value says otherwise.
    t["transparent"] = [](TPropertyContext& c, const QString& v) {
        as<TSkButton>(c)->SetTransparent(TextToBool(v, true));
    };
    t["word_wrap"] = [](TPropertyContext& c, const QString& v) {
        as<TSkButton>(c)->SetWordWrap(TextToBool(v, false));
    };
    return t;
}

TPropertyTable SpeedButton() {
    // Unlike Button, the speed button takes the shared Skin group.
    TPropertyTable t = SharedKeys::Table(Anchor | Action | Hint | Skin);
    t["caption"] = setCaption;
    t["font"] = setFont;
    t["transparent"] = [](TPropertyContext& c, const QString& v) {
        as<TSkSpeedButton>(c)->SetTransparent(TextToBool(v, true));
    };
    t["hint_down"] = [](TPropertyContext& c, const QString& v) { as<TSkSpeedButton>(c)->HintDown = v; };
    t["hint_up"] = [](TPropertyContext& c, const QString& v) { as<TSkSpeedButton>(c)->HintUp = v; };
    t["group"] = [](TPropertyContext& c, const QString& v) {
        as<TSkSpeedButton>(c)->SetGroupIndex(StrToInt(v));
    };
    t["down"] = [](TPropertyContext& c, const QString& v) {
        as<TSkSpeedButton>(c)->SetDown(TextToBool(v, false));
    };
    t["menu"] = [](TPropertyContext& c, const QString& v) {
        // A menu name the runtime does not know leaves the button without a menu.
        if (TSkPopMenu* menu = c.runtime.GetPopMenu(v)) as<TSkSpeedButton>(c)->SetMenu(menu);
    };
    t["but_next_tree"] = [](TPropertyContext& c, const QString& v) {
        // The last argument chooses the direction: true links the next-item button, false the
        // previous-item button.
        SharedKeys::LinkTreeButton(c.runtime.GetTree(v), as<TSkSpeedButton>(c), true);
    };
    t["but_prev_tree"] = [](TPropertyContext& c, const QString& v) {
        SharedKeys::LinkTreeButton(c.runtime.GetTree(v), as<TSkSpeedButton>(c), false);
    };
    return t;
}

TPropertyTable CheckBox() {
    TPropertyTable t = SharedKeys::Table(Anchor | Action | Hint);
    t["caption"] = setCaption;
    t["check"] = setChecked;
    t["enable_control"] = [](TPropertyContext& c, const QString& v) {
        // The names are only stored here; on each action of the box, the dispatcher's
        // ControlAction enables or disables every named control to match the box's checked state.
        as<TSkCheckBox>(c)->AddEnableControls(v);
    };
    return t;
}

TPropertyTable RadioButton() {
    TPropertyTable t = SharedKeys::Table(Anchor | Action | Hint);
    t["caption"] = setCaption;
    t["check"] = setChecked;
    return t;
}

TPropertyTable Panel() {
    TPropertyTable t = SharedKeys::Table(Anchor | Action | Skin);
    t["visible_ex"] = [](TPropertyContext& c, const QString& v) {
        // Only a true value acts, by calling ShowOrHide; a false value changes nothing.
        if (TextToBool(v, true)) as<TSkPanel>(c)->ShowOrHide();
    };
    t["min_width"] = setInt<ControlLayout::SetMinWidth>;
    t["max_width"] = setInt<ControlLayout::SetMaxWidth>;
    t["min_height"] = setInt<ControlLayout::SetMinHeight>;
    return t;
}

TPropertyTable ParentPanel() {
    // The parent panel takes neither the Skin nor the Hint group, but it has a color key of its
    // own.
    TPropertyTable t = SharedKeys::Table(Anchor | Action);
    t["min_width"] = setInt<ControlLayout::SetMinWidth>;
    t["min_height"] = setInt<ControlLayout::SetMinHeight>;
    t["max_width"] = setInt<ControlLayout::SetMaxWidth>;
    t["color"] = [](TPropertyContext& c, const QString& v) {
        as<TParentPanel>(c)->SetColor(ColorFromText(v));
    };
    return t;
}

TPropertyTable ScrollBox() {
    TPropertyTable t = SharedKeys::Table(Anchor | Skin);
    t["color"] = [](TPropertyContext& c, const QString& v) {
        as<TSkScrollBox>(c)->SetColor(ColorFromText(v));
    };
    return t;
}

TPropertyTable Label() {
    TPropertyTable t = SharedKeys::Table(Anchor | Action | Hint | Skin);
    t["url"] = [](TPropertyContext& c, const QString& v) {
        as<TSkLabel>(c)->SetUrlLook(TextToBool(v, false));
    };
    t["cut_length"] = [](TPropertyContext& c, const QString& v) {
        as<TSkLabel>(c)->SetCutLength(TextToBool(v, false));
    };
    t["caption"] = [](TPropertyContext& c, const QString& v) { as<TSkLabel>(c)->SetCaption(v); };
    t["font"] = setFont;
    t["text_align"] = [](TPropertyContext& c, const QString& v) {
        // AlignTop is always added, so the text keeps to the top whatever horizontal alignment the
        // value gives.
        as<TSkLabel>(c)->setAlignment(ToQtAlignment(AlignmentFromText(v)) | Qt::AlignTop);
    };
    t["word_wrap"] = [](TPropertyContext& c, const QString& v) {
        as<TSkLabel>(c)->SetWordWrap(TextToBool(v, false));
    };
    t["auto_size"] = [](TPropertyContext& c, const QString& v) {
        as<TSkLabel>(c)->SetAutoSize(TextToBool(v, false));
    };
    t["html_title"] = [](TPropertyContext& c, const QString& v) {
        // Makes this label the TitleLabel of the HTML view with that name; if no view has the
        // name, nothing is set.
        if (TSkHtml* html = c.runtime.GetHtml(v)) html->TitleLabel = as<TSkLabel>(c);
    };
    return t;
}

} // namespace KeyTables
