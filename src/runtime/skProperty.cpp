/*
 * Setters for the keys many control types share, each reaching the control through AsSkControl and
 * doing nothing when the object is not one. Table collects the chosen setters into a key table by
 * bit flags, so Table(Anchor | Hint) holds just "anchor" and "hint".
 */
#include "runtime/skProperty.h"

#include "SkinControl/skControl.h"
#include "SkinControl/skSkin.h"
#include "SkinControl/skSpeedButton.h"
#include "SkinControl/skTreeView.h"
#include "platform/ControlLayout.h"
#include "runtime/skUseStract.h"
#include "utils/uUtils.h"

namespace SharedKeys {

namespace {
// Null both for objects that are no skinned control and for controls whose skWidget gives no
// widget, so the widget setters skip them.
QWidget* widgetOf(TPropertyContext& c) {
    TSkControl* control = AsSkControl(c.object);
    return control ? control->skWidget() : nullptr;
}
} // namespace

TPropertyTable Table(int which) {
    TPropertyTable t;
    if (which & Anchor) t["anchor"] = SetAnchor;
    if (which & Action) t["action"] = SetAction;
    if (which & Hint) t["hint"] = SetHint;
    if (which & Skin) t["skin"] = SetSkinObject;
    return t;
}

void SetAnchor(TPropertyContext& c, const QString& v) {
    if (QWidget* w = widgetOf(c)) PositionFromText(w, v);
}

void SetAction(TPropertyContext& c, const QString& v) {
    if (TSkControl* control = AsSkControl(c.object)) control->ActionText = v;
}

void SetHint(TPropertyContext& c, const QString& v) {
    if (QWidget* w = widgetOf(c)) w->setToolTip(v);
}

void SetSkinObject(TPropertyContext& c, const QString& v) {
    const QString object = FieldOf(v, 1);
    TSkControl* control = AsSkControl(c.object);
    if (control && !object.isEmpty()) control->SetSkinObject(object);
}

void SetSkinWithFile(TPropertyContext& c, const QString& v) {
    SetSkinObject(c, v);
    const QString file = FieldOf(v, 2);
    TSkSkin* skin = c.runtime.Skin();
    QWidget* w = widgetOf(c);
    // Stops unless a file part was given, a skin holder and widget exist and AddSkin accepts the
    // file; the object part was already applied above.
    if (file.isEmpty() || !skin || !w || !skin->AddSkin(AbsoluteFromApp(file))) return;
    if (const TSkinLink* link = skin->FindSkin(file)) w->setStyleSheet(link->styleSheet);
}

void LinkTreeButton(TSkTree* tree, TSkSpeedButton* button, bool next) {
    if (!tree || !button) return;
    (next ? tree->NextButton : tree->PrevButton) = button;
    tree->UpdateNavButtons();
}

} // namespace SharedKeys
