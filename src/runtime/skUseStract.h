/*
 * Every public method forwards unchanged to one of the four member parts, so the behaviour lives
 * in those parts. The runtime also owns the skin and the window hooks. Construction installs the
 * maximize and command hooks at once, and Build installs the resize hooks. ActivatePage installs
 * all of them again when another page on the window has replaced them. Copying is disabled because
 * both the hooks and the parts refer back to this object's address.
 */
#pragma once
// The description runtime of one description file on a skinned window. It
// joins four parts and keeps the operations of each under one name: the
// builder (skBuilder: passes, pages, splash), the object registry
// (skObjectRegistry: lookups), the dispatcher (skDispatch: verbs and control
// events) and the saved values with the favourites (skSavedValues).

#include "runtime/skBuilder.h"
#include "runtime/skDispatch.h"
#include "runtime/skObjectRegistry.h"
#include "runtime/skSavedValues.h"
#include "utils/skCommand.h"

#include <QList>
#include <QProgressBar>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QProgressBar;
class QWidget;
class TSkForm;
class TPakIniFile;
class TSkSkin;

// The window owner's hooks.
using HostHandler = std::function<void(const RHelpAction&)>;
// parent, section name, the section's key=value lines, lower-cased type.
using ControlFactoryHook =
    std::function<void(QWidget* parent, const QString& name, const QStringList& values, const QString& type)>;

// The window is not owned by the runtime, and it must outlive the runtime because the destructor
// still hides it and changes its painting.
class TSkStract {
public:
    // The description file is not read here; Build does that.
    TSkStract(TSkForm* window, const QString& descriptionFile);
    ~TSkStract();
    // The member parts are built around this address and the hooks capture the self cell, so a
    // copy would leave them pointing at the original.
    TSkStract(const TSkStract&) = delete;
    TSkStract& operator=(const TSkStract&) = delete;

    HostHandler OnHostCommand;
    ControlFactoryHook OnMakeHostObject;

    void Build();
    void ActivatePage();
    bool IsPageActive() const;
    // Shows a message about the description file, unless messages are off.
    void ShowError(const QString& message);
    // Advances the builder's splash progress by one step.
    void StepProgress() { builder.Splash().Step(); }
    void CloseSplash() { builder.Splash().Close(); }

    // Objects.
    QWidget* MakeObject(QWidget* parent, const QString& name, const QString& type) {
        return builder.MakeObject(parent, name, type);
    }
    // When commonOnly is set, only the keys shared by all types are applied; the builder decides
    // which keys those are.
    void SetProperty(QObject* object, const QString& section, bool commonOnly, const QString& type) {
        builder.SetProperty(object, section, commonOnly, type);
    }
    void SetCommonProperties(QWidget* object, const QStringList& keys, const QString& section) {
        builder.SetCommonProperties(object, keys, section);
    }
    // Lookups that report a miss.
    QObject* GetControl(const QString& name) { return objects.GetControl(name); }
    QObject* GetComponent(const QString& name, TObjectList list) { return objects.GetComponent(name, list); }
    TSkScrollBox* GetScrollBox(const QString& name);
    TSkMedia* GetMedia(const QString& name);
    TSkHtml* GetHtml(const QString& name);
    TSkPopMenu* GetPopMenu(const QString& name);
    TSkFlash* GetFlash(const QString& name);
    TSkTrackBar* GetTrackBar(const QString& name);
    TSkImage* GetImage(const QString& name);
    TSkTree* GetTree(const QString& name);
    TSkTreeEx* GetTreeEx(const QString& name);
    TSkButton* GetButton(const QString& name);
    TSkSpeedButton* GetSpButton(const QString& name);
    TSkSplitter* GetSplit(const QString& name);
    TSkEditBox* GetEditBox(const QString& name);
    TSkLabel* GetLabel(const QString& name);
    TSkPanel* GetPanel(const QString& name);
    TSkProgressBar* GetProgressBar(const QString& name);
    TParentPanel* GetParentPanel(const QString& name);
    TSkGrid* GetGrid(const QString& name);
    TSkCheckBox* GetCheckBox(const QString& name);
    TSkComboBox* GetComboBox(const QString& name);
    // Silent lookups: null when there is no such object, and no message.
    QObject* FindControl(const QString& name) const { return objects.FindControl(name); }
    // Returns null without a message when there is no object of that name or when it is not a T.
    template <typename T> T* Find(const QString& name) const { return objects.Find<T>(name); }
    // Every object of one list, in creation order (destroyed ones left out).
    QList<QObject*> Objects(TObjectList list) const { return objects.Objects(list); }
    QList<QObject*> AllObjects() const { return objects.AllObjects(); }

    // Commands.
    void Dispatch(const RHelpAction& action) { dispatcher.Dispatch(action); }
    void RunAction(const QString& text) { dispatcher.RunAction(text); }
    void ControlAction(QObject* control) { dispatcher.ControlAction(control); }
    void ControlKey(QObject* control, int key) { dispatcher.ControlKey(control, key); }
    void TreeItemSelected(QObject* control, bool selected) { dispatcher.TreeItemSelected(control, selected); }
    void SuspendPictures() { dispatcher.SuspendPictures(); }
    void ResumePictures() { dispatcher.ResumePictures(); }
    TSkSpeedButton* FindSpeedButtonByAction(const QString& verb, const QString& rest) {
        return dispatcher.FindSpeedButtonByAction(verb, rest);
    }
    TSkComboBox* FindComboByAction(const QString& verb) { return dispatcher.FindComboByAction(verb); }

    // Saved values.
    void WriteReg(const QString& name, const QString& value) { saved.WriteReg(name, value); }
    QString ReadReg(const QString& name) { return saved.ReadReg(name); }
    void SavePosition() { saved.SavePosition(); }
    void ReadPosition() { saved.ReadPosition(); }

    // Menus and favourites.
    void AddFavorite(const QString& line) { saved.AddFavorite(line); }
    void DeleteFavorite(const QString& value) { saved.DeleteFavorite(value); }
    void ReadFavorite() { saved.ReadFavorite(); }
    // The destructor passes true for free when it saves.
    void SaveFavorites(bool free) { saved.SaveFavorites(free); }
    bool FillHistoryMenu(TSkPopMenu* menu) { return saved.FillHistoryMenu(menu); }
    QStringList Favorites() const { return saved.Favorites(); }

    // Form-level state.
    TSkForm* Window() const { return window; }
    QString DescriptionFile() const { return descriptionFile; }
    TPakIniFile* Ini() const { return builder.Ini(); }
    TSkSkin* Skin() const { return skin.get(); }
    // IsPageActive compares this index with the notebook's active page.
    int PageIndex() const { return builder.PageIndex(); }
    QWidget* Page() const { return builder.Page(); }
    QString FormName() const { return builder.FormName(); }
    QString RegPath() const { return saved.RegPath(); }
    void SetRegPath(const QString& path) { saved.SetRegPath(path); }
    QString HelpId() const { return helpId; }
    void SetHelpId(const QString& id) { helpId = id; }
    QString SkinFile() const { return skinFile; }
    bool MessagesEnabled() const { return messagesEnabled; }
    void SetMessagesEnabled(bool on) { messagesEnabled = on; }
    bool SavePos() const { return savePos; }
    void SetSavePos(bool on) { savePos = on; }
    void SetCloseSplash(bool on) { builder.SetCloseSplash(on); }
    // Returns the names added through AddFavoriteMenu.
    QString FavoriteMenus() const { return saved.FavoriteMenus(); }
    void AddFavoriteMenu(const QString& name) { saved.AddFavoriteMenu(name); }
    void ShowSplash(const QString& value) { builder.Splash().Show(value); }
    QWidget* SplashWindow() const { return builder.Splash().Window(); }
    QProgressBar* SplashProgress() const { return builder.Splash().Progress(); }
    void FormMaximized();
    void SwapMaxButtons(bool maximized);
    void BeforeResize();
    void AfterResize();
    void SetSkin(const QString& value);

private:
    // The window's hooks into this runtime; they do nothing once it is gone.
    std::function<void()> maximizeHook();
    DispatchCallback commandHook();
    void installResizeHooks();

    // Not owned.
    TSkForm* window;
    // A shared cell that holds this runtime's address; every hook keeps a copy, and the destructor
    // sets the cell to null, so hooks on the surviving window do nothing.
    std::shared_ptr<TSkStract*> self = std::make_shared<TSkStract*>(this);
    QString descriptionFile;
    // Created in the constructor body after the members, and destroyed along with the runtime.
    std::unique_ptr<TSkSkin> skin;
    // Read by ShowError; when false, error messages are dropped.
    bool messagesEnabled = true;
    // When set, Build reads the saved position and the destructor saves it.
    bool savePos = false;
    QString helpId;
    QString skinFile;
    // Must be declared before saved, builder and dispatcher, because their constructors take it by
    // reference.
    TSkObjectRegistry objects;
    TSkSavedValues saved;
    TSkBuilder builder;
    // Declared last, so it is built after the registry it uses and destroyed before it.
    TSkDispatcher dispatcher;
};
