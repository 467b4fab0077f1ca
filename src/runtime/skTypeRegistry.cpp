/*
 * Builds the table of object types once and indexes it by name. Each entry pairs a type name with
 * the list its objects join, a creator, wiring flags, set-up steps and a key table. The helpers
 * make and on turn typed constructors and typed set-up functions into the type-erased callbacks an
 * entry holds. ObjectTypes builds the vector on its first call. FindObjectType builds, on its own
 * first call, a name index of pointers into that vector; the pointers stay valid because the
 * vector is const and is never changed afterwards.
 */
#include "runtime/skTypeRegistry.h"

#include "SkinControl/skButton.h"
#include "SkinControl/skCheckBox.h"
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
#include "SkinControl/skPanel.h"
#include "SkinControl/skParPanel.h"
#include "SkinControl/skPic.h"
#include "SkinControl/skProgressBar.h"
#include "SkinControl/skRButton.h"
#include "SkinControl/skScrollBox.h"
#include "SkinControl/skSpeedButton.h"
#include "SkinControl/skSpinEdit.h"
#include "SkinControl/skSplitter.h"
#include "SkinControl/skTrackBar.h"
#include "SkinControl/skTreeView.h"
#include "SkinControl/skTreeViewEx.h"
#include "runtime/skGlobal.h"

#include <QHash>

namespace {

// The creator ignores the window argument and builds T with parent as its Qt parent, so the object
// is deleted along with that parent.
template <typename T> TObjectCreator make() {
    return [](QWidget* parent, TSkForm*) -> QObject* { return new T(parent); };
}

// A set-up step that calls one operation of the type on the made object.
template <typename T> TObjectStep on(void (*step)(T*, const QString&)) {
    // No type check is done: the object must be the T that the same entry's creator made, or the
    // static_cast is undefined.
    return [step](QObject* o, const QString& name) { step(static_cast<T*>(o), name); };
}

// Picture links of a view open the enlarged picture.
void setUpHtml(TSkHtml* view, const QString&) {
    // ShowPicture is stored as the view's handler, so it runs only when the view raises a picture
    // request.
    view->OnShowPicture = ShowPicture;
}

// The grid's export reports and previews through the program's windows.
void setUpGrid(TSkGrid* grid, const QString&) {
    // Grid messages go to the program's message window.
    grid->OnMessage = [](const QString& text) { ShowMessageWindow(text); };
    // grid->window() is evaluated when the preview runs, not when the grid is set up, so the
    // preview gets the top-level window the grid has at that moment.
    grid->OnPreview = [grid](TSkHtml* view) { PreviewHtml(grid->window(), view); };
}

// Designated initializers must follow the field order of TTypeEntry; a field left out keeps its
// default: list Count (the object joins no list), kind Control, every flag off, and empty steps
// and keys.
std::vector<TTypeEntry> makeTypes() {
    using L = TObjectList;
    using K = TBuildKind;
    // Types whose keys are all shared ones name them here; the others have a
    // table of their own in KeyTables.
    using namespace SharedKeys;
    // The form, pop_menu, hot_key and none entries have no creator; their kind alone decides how
    // the section is handled. Because none also has no keys, SetProperty reports it as an unknown
    // type.
    return {
        {.name = "form", .kind = K::Window, .keys = KeyTables::Form()},
        {.name = "pop_menu", .list = L::PopMenu, .kind = K::Menu},
        {.name = "hot_key", .kind = K::HotKeys},
        {.name = "none", .kind = K::Nothing},
        {.name = "button",
         .list = L::Button,
         .create = make<TSkButton>(),
         .flags = {.actionEvent = true, .defaultSkin = true},
         .keys = KeyTables::Button()},
        {.name = "sp_button",
         .list = L::SpButton,
         .create = make<TSkSpeedButton>(),
         .flags = {.actionEvent = true, .defaultSkin = true},
         .keys = KeyTables::SpeedButton()},
        {.name = "panel",
         .list = L::Panel,
         .create = make<TSkPanel>(),
         .flags = {.container = true, .actionEvent = true, .defaultSkin = true, .dragsWindow = true},
         .keys = KeyTables::Panel()},
        {.name = "parent_panel",
         .list = L::ParentPanel,
         .create = make<TParentPanel>(),
         .flags = {.container = true, .actionEvent = true, .actionAfterKeys = true, .dragsWindow = true},
         .keys = KeyTables::ParentPanel()},
        {.name = "html",
         .list = L::Html,
         .create = make<TSkHtml>(),
         .flags = {.dispatchEvent = true},
         .setUp = on<TSkHtml>(setUpHtml),
         .keys = KeyTables::Html()},
        {.name = "split",
         .list = L::Split,
         .create = make<TSkSplitter>(),
         .flags = {.defaultSkin = true},
         .keys = Table(Action | Skin)},
        {.name = "label",
         .list = L::Label,
         .create = make<TSkLabel>(),
         .flags = {.defaultSkin = true, .dragsWindow = true},
         .keys = KeyTables::Label()},
        {.name = "track_bar",
         .list = L::TrackBar,
         .create = make<TSkTrackBar>(),
         .flags = {.defaultSkin = true},
         .setUp = on<TSkTrackBar>([](TSkTrackBar* t, const QString&) { t->setValue(0); }),
         .keys = Table(Anchor | Action | Hint | Skin)},
        {.name = "tree",
         .list = L::Tree,
         .create = make<TSkTree>(),
         .flags = {.actionEvent = true, .defaultSkin = true},
         .keys = KeyTables::Tree()},
        {.name = "tree_ex",
         .list = L::TreeEx,
         .create = make<TSkTreeEx>(),
         .flags = {.actionEvent = true, .keyEvent = true},
         .keys = KeyTables::TreeEx()},
        {.name = "flash",
         .list = L::Flash,
         .create = make<TSkFlash>(),
         .flags = {.container = true, .dispatchEvent = true},
         .keys = KeyTables::Flash()},
        // The player belongs to the window and shows its picture on the
        // object it is built under.
        {.name = "media",
         .list = L::Media,
         .create = [](QWidget* parent, TSkForm* window) -> QObject* {
             // The player is parented to the window rather than to the section's parent, so it is
             // owned by the window; SetDisplay then puts its picture on parent. The hidden flag
             // keeps the player itself from being shown.
             auto* media = new TSkMedia(window);
             media->SetDisplay(parent);
             return media;
         },
         .flags = {.dispatchEvent = true, .hidden = true},
         .keys = KeyTables::Media()},
        {.name = "list_box",
         .list = L::ListBox,
         .create = make<TSkListBox>(),
         .flags = {.actionEvent = true, .actionAfterKeys = true, .defaultSkin = true},
         .keys = KeyTables::ListBox()},
        {.name = "scroll_box",
         .list = L::ScrollBox,
         .create = make<TSkScrollBox>(),
         .flags = {.container = true, .defaultSkin = true},
         .keys = KeyTables::ScrollBox()},
        {.name = "image",
         .list = L::Image,
         .create = make<TSkImage>(),
         .flags = {.actionEvent = true},
         .keys = KeyTables::Image()},
        {.name = "gif",
         .list = L::Gif,
         .create = make<TSkGif>(),
         .flags = {.dragsWindow = true},
         .keys = KeyTables::Gif()},
        {.name = "edit_box",
         .list = L::EditBox,
         .create = make<TSkEditBox>(),
         .flags = {.keyEvent = true},
         .setUp = on<TSkEditBox>([](TSkEditBox* e, const QString&) { e->clear(); }),
         .keys = KeyTables::EditBox()},
        // A check box shows its section's name until a caption is given.
        {.name = "check_box",
         .list = L::CheckBox,
         .create = make<TSkCheckBox>(),
         .flags = {.actionEvent = true},
         .setUp = on<TSkCheckBox>([](TSkCheckBox* c, const QString& name) { c->setText(name); }),
         .keys = KeyTables::CheckBox()},
        {.name = "r_button",
         .list = L::RButton,
         .create = make<TSkRadioButton>(),
         .setUp = on<TSkRadioButton>([](TSkRadioButton* r, const QString&) { r->setText(QString()); }),
         .keys = KeyTables::RadioButton()},
        {.name = "progress_bar",
         .list = L::ProgressBar,
         .create = make<TSkProgressBar>(),
         .keys = Table(Anchor | Hint)},
        {.name = "combo_box",
         .list = L::ComboBox,
         .create = make<TSkComboBox>(),
         .flags = {.actionEvent = true},
         .setUp = on<TSkComboBox>([](TSkComboBox* c, const QString&) { c->setEditText(QString()); }),
         .keys = KeyTables::ComboBox()},
        // The strip's action goes to the window's dispatcher.
        {.name = "list_img",
         .list = L::ListImg,
         .create = make<TListImg>(),
         .flags = {.dispatchEvent = true},
         .keys = KeyTables::ListImg()},
        {.name = "pic",
         .list = L::Pic,
         .create = make<TSkPic>(),
         .flags = {.dragsWindow = true},
         .keys = Table(Anchor | Skin)},
        {.name = "grid",
         .list = L::Grid,
         .create = make<TSkGrid>(),
         .setUp = on<TSkGrid>(setUpGrid),
         .keys = KeyTables::Grid()},
        // The HTML table renders once, after all its keys are in.
        {.name = "html_grid",
         .list = L::HtmlGrid,
         .create = make<TskHtmlGrid>(),
         .flags = {.dispatchEvent = true},
         .setUp = on<TskHtmlGrid>([](TskHtmlGrid* g, const QString& name) {
             // The grid gets the same picture handler as a plain HTML view.
             setUpHtml(g, name);
             // Auto-render stays off while the keys are applied, so each key does not trigger its
             // own redraw; afterKeys turns it back on once all keys are in.
             g->SetAutoRender(false);
         }),
         .afterKeys = on<TskHtmlGrid>([](TskHtmlGrid* g, const QString&) { g->SetAutoRender(true); }),
         .keys = KeyTables::HtmlGrid()},
        {.name = "spin_edit",
         .list = L::SpinEdit,
         .create = make<TSkSpinEdit>(),
         .keys = KeyTables::SpinEdit()},
        {.name = "diagram", .list = L::Diagram, .create = make<TskDiagram>(), .keys = KeyTables::Diagram()},
    };
}

} // namespace

// Returns the same vector on every call.
const std::vector<TTypeEntry>& ObjectTypes() {
    // A function-local static is initialised once, on the first call, and that initialisation is
    // thread-safe; makeTypes never runs again.
    static const std::vector<TTypeEntry> types = makeTypes();
    return types;
}

// Returns the entry for an exact name, or null when no entry has that name.
const TTypeEntry* FindObjectType(const QString& type) {
    // The index holds addresses of elements inside the static vector, so it must be built from
    // ObjectTypes() and never from a copy of it.
    static const QHash<QString, const TTypeEntry*> byName = [] {
        // If two entries had the same name, insert would keep only the last one.
        QHash<QString, const TTypeEntry*> index;
        for (const TTypeEntry& entry : ObjectTypes())
            index.insert(entry.name, &entry);
        return index;
    }();
    // The lookup is case-sensitive. Entry names are lower case, so a caller must lower-case the
    // name first; for example, "Button" returns null while "button" finds its entry.
    return byName.value(type, nullptr);
}
