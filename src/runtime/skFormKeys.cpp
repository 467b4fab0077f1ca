// The keys of the `form` section: they configure the window itself.

#include "SkinControl/skForm.h"
#include "platform/Application.h"
#include "platform/ControlLayout.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "runtime/skProperty.h"
#include "runtime/skUseStract.h"
#include "utils/uUtils.h"

#include <QApplication>
#include <QIcon>
#include <QToolTip>

namespace {

// Form keys act on the runtime's window, not on the context object, so every handler reaches the
// window through here.
TSkForm* form(TPropertyContext& ctx) {
    return ctx.runtime.Window();
}

// Reads the window's current rectangle, changes one side and writes it back. This way the four
// bound keys can come in any order, and each keeps the values set before it.
void setBound(TPropertyContext& ctx, const QString& key, const QString& v) {
    TSkForm* w = form(ctx);
    QRect r = w->geometry();
    // The number is clamped before use, for all four keys alike.
    const int n = ClampCoordinate(StrToInt(v));
    // Any key other than top, left and width sets the height; only the four bound keys are
    // registered with this function.
    if (key == "top")
        r.moveTop(n);
    else if (key == "left")
        r.moveLeft(n);
    else if (key == "width")
        r.setWidth(n);
    else
        r.setHeight(n);
    // PositionGiven is only ever set here, never cleared. After width and then top, the window is
    // centred at the width step and then keeps its given top.
    if (key == "top" || key == "left") w->PositionGiven = true;
    w->setGeometry(r);
    // A window whose description names no position keeps its design-time
    // place, centred on the screen, whatever size it is given.
    if (!w->PositionGiven) w->CenterOnScreen();
    w->UpdateFrameLayout();
}

// Changes the application-wide tooltip palette, so the hint colours apply to every tooltip, not
// only to this window's.
void setHintColor(QPalette::ColorRole role, const QColor& color) {
    QPalette pal = QToolTip::palette();
    pal.setColor(role, color);
    QToolTip::setPalette(pal);
}

} // namespace

// The form table starts empty, because the shared key sets do not apply to the window.
TPropertyTable KeyTables::Form() {
    TPropertyTable t;
    t["caption"] = [](TPropertyContext& c, const QString& v) { form(c)->SetCaption(v); };
    t["title"] = [](TPropertyContext&, const QString& v) { SetApplicationTitle(v); };
    t["but_help"] = [](TPropertyContext& c, const QString& v) {
        form(c)->SetHelpButton(true);
        form(c)->HelpAction = v;
    };
    t["save_pos"] = [](TPropertyContext& c, const QString& v) { c.runtime.SetSavePos(TextToBool(v, false)); };
    t["min_width"] = [](TPropertyContext& c, const QString& v) { form(c)->SetMinWidth(StrToInt(v)); };
    t["min_height"] = [](TPropertyContext& c, const QString& v) { form(c)->SetMinHeight(StrToInt(v)); };
    t["dialog"] = [](TPropertyContext& c, const QString& v) { form(c)->SetDialog(TextToBool(v, false)); };
    t["splash"] = [](TPropertyContext& c, const QString& v) { c.runtime.ShowSplash(v); };
    // The loop variable is a const char*, so each handler captures its own QString copy of the key
    // name.
    for (const char* key : {"top", "left", "width", "height"})
        t[key] = [key = QString(key)](TPropertyContext& c, const QString& v) { setBound(c, key, v); };
    t["action"] = [](TPropertyContext& c, const QString& v) { form(c)->StartAction = v; };
    t["reg_dat"] = [](TPropertyContext& c, const QString& v) { c.runtime.SetRegPath(v); };
    t["visible"] = [](TPropertyContext& c, const QString& v) {
        // Only a false value acts; true leaves the window's visibility untouched.
        if (!TextToBool(v, true)) form(c)->hide();
    };
    t["size"] = [](TPropertyContext& c, const QString& v) { form(c)->SetSizeable(TextToBool(v, true)); };
    t["moving"] = [](TPropertyContext& c, const QString& v) { form(c)->Moving = TextToBool(v, false); };
    t["esc_close"] = [](TPropertyContext& c, const QString& v) { form(c)->EscClose = TextToBool(v, false); };
    t["splash_close_auto"] = [](TPropertyContext& c, const QString& v) {
        c.runtime.SetCloseSplash(TextToBool(v, true));
    };
    t["hint_color"] = [](TPropertyContext&, const QString& v) {
        setHintColor(QPalette::ToolTipBase, ColorFromText(v));
    };
    t["hint_font_color"] = [](TPropertyContext&, const QString& v) {
        setHintColor(QPalette::ToolTipText, ColorFromText(v));
    };
    t["message_font"] = [](TPropertyContext& c, const QString& v) {
        // FontFromText also yields a colour, which is thrown away here; only MessageFont keeps the
        // result.
        QColor color;
        FontFromText(form(c)->MessageFont, color, v);
    };
    t["help_id"] = [](TPropertyContext& c, const QString& v) { c.runtime.SetHelpId(v); };
    t["effect"] = [](TPropertyContext& c, const QString& v) { form(c)->ShowEffect = v; };
    t["but_max"] = [](TPropertyContext& c, const QString& v) {
        // Each but_max key appends its two fields, each ended by ";", so repeated keys add up
        // instead of replacing each other.
        form(c)->MaxButtons += FieldOf(v, 1) + ";";
        form(c)->NormalButtons += FieldOf(v, 2) + ";";
    };
    t["hide_caption"] = [](TPropertyContext& c, const QString& v) {
        form(c)->SetHideCaption(TextToBool(v, true));
    };
    t["ico"] = [](TPropertyContext&, const QString& v) {
        // The icon is set only when the file is found on disk; otherwise the application keeps its
        // current icon.
        const QString file = FindOnDisk(AbsoluteFromApp(v));
        if (!file.isEmpty()) QApplication::setWindowIcon(QIcon(file));
    };
    t["skin"] = [](TPropertyContext& c, const QString& v) { c.runtime.SetSkin(v); };
    return t;
}
