// The visit history, the visited list and the favourites of the main window.

#include "SkinControl/skControl.h"
#include "SkinControl/skListView.h"
#include "catalogue/PictureView.h"
#include "catalogue/uHistory.h"
#include "catalogue/uMain.h"
#include "platform/Platform.h"
#include "runtime/skUseStract.h"

#include <QScrollBar>

void TfrmMain::HistoryRecord(pugi::xml_node group) {
    // The group is being shown: it counts as visited now, so the history
    // button is enabled already after the first group.
    session.RecordVisit(group);
    UpdateHistoryButtons();
}

void TfrmMain::HistoryGo(int index) {
    TVisitHistory& history = session.History();
    if (index < 0 || index >= history.Count()) return;
    ShowGroup(history.At(index), false);
    history.Go(index);
    UpdateHistoryButtons();
    restorePage(history.State(index));
}

void TfrmMain::rememberPage() {
    TVisitHistory& history = session.History();
    const pugi::xml_node group = session.CurrentGroup();
    if (!group || !session.GroupPage() || history.At(history.Position()) != group) return;
    TPageState state;
    state.SelectedPart = session.SelectedPart();
    if (pictureView) state.Zoom = pictureView->Zoom();
    if (scroll)
        state.PictureScroll = {scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value()};
    if (detailList) state.ListScroll = detailList->verticalScrollBar()->value();
    history.SetState(history.Position(), state);
}

void TfrmMain::restorePage(const TPageState& state) {
    if (!state.Saved || !session.CurrentGroup()) return;
    if (pictureView && state.Zoom != pictureView->Zoom()) pictureView->SetZoom(state.Zoom);
    // The row's selection highlights the part, as a click on it does; a
    // row the variant filter hides now stays unselected.
    if (detailList && state.SelectedPart >= 0 && state.SelectedPart < detailList->RowCount() &&
        !detailList->isRowHidden(state.SelectedPart, QModelIndex()))
        detailList->SelectRow(state.SelectedPart);
    // The scroll positions last: the selection may have scrolled both.
    if (scroll) {
        scroll->UpdateContentSize();
        scroll->horizontalScrollBar()->setValue(state.PictureScroll.x());
        scroll->verticalScrollBar()->setValue(state.PictureScroll.y());
    }
    if (detailList) detailList->verticalScrollBar()->setValue(state.ListScroll);
}

void TfrmMain::UpdateHistoryButtons() {
    // Any kind of control may carry these names, and a work page may lack
    // any of them.
    if (QWidget* b = workControl("but_history")) b->setEnabled(!session.Visited().IsEmpty());
    if (QWidget* b = workControl("but_prev")) b->setEnabled(session.History().CanGoBack());
    if (QWidget* b = workControl("but_next")) b->setEnabled(session.History().CanGoForward());
}

void TfrmMain::ShowHistoryWindow(const RHelpAction& action) {
    if (session.History().Count() == 0) {
        // Nothing visited yet: a menu that says so, where the favourites
        // menu would drop.
        if (!favouritesMenu) return;
        favouritesMenu->ClearItems();
        favouritesMenu->popup(PopupPoint(action.X, action.Y, action.Height));
        return;
    }
    TfrmHistory* history = HistoryWindow();
    if (!history) return;
    history->FillHistoryList();
    if (TSkListView* list = history->HistoryList()) {
        const int row = list->FindByData(session.CurrentGroup());
        if (row >= 0) list->SelectRow(row);
    }
    history->ShowModal();
}

void TfrmMain::FillFavouritesMenu(const QString& verb) {
    if (!favouritesMenu) return;
    // Items dispatch through the work page's runtime, which hands the verb
    // back to HandleCommand.
    favouritesMenu->OnItemClick = [this](QObject* item) {
        if (workRuntime) workRuntime->ControlAction(item);
    };
    favouritesMenu->ClearItems();
    for (const pugi::xml_node& group : session.Favourites().Entries())
        favouritesMenu->AppendItem(XmlAttribute(group, "name"), verb + "*" + XmlName(group), QString());
}

namespace {

// The item whose action is exactly the given one; else the menu's own lookup,
// which ignores letter case. Keys are element names, so two groups may differ
// only in case, and the current group's own item must be the one marked.
TSkItem* itemOfAction(TSkPopMenu* menu, const QString& action) {
    for (int i = 0; i < menu->ItemCount(); ++i)
        if (TSkItem* item = menu->ItemAt(i); item && item->ActionText == action) return item;
    return menu->FindItemByAction(action);
}

// Fills the menu for verb, marks the current group's item and pops it up
// just below the calling control (for a hot key or a menu item: at the
// pointer over the window, else under the title).
void popFavourites(TfrmMain& w, const RHelpAction& action, const QString& verb, bool disableCurrent) {
    w.FillFavouritesMenu(verb);
    TSkPopMenu* menu = w.FavouritesMenu();
    // An empty menu still opens, showing that it is empty.
    if (!menu) return;
    if (w.WorkRuntime()->IsPageActive() && w.CurrentGroup()) {
        if (TSkItem* item = itemOfAction(menu, verb + "*" + XmlName(w.CurrentGroup()))) {
            item->setCheckable(true);
            item->setChecked(true);
            if (disableCurrent) item->setEnabled(false);
        }
    }
    menu->popup(w.PopupPoint(action.X, action.Y, action.Height));
}

} // namespace

void TfrmMain::ShowFavouritesMenu(const RHelpAction& action) {
    popFavourites(*this, action, "favore_go", true);
}

void TfrmMain::ShowFavouritesDeleteMenu(const RHelpAction& action) {
    popFavourites(*this, action, "favore_del", false);
}

void TfrmMain::AddFavourite() {
    if (session.Favourites().Add(session.CurrentGroup())) writeFavourites();
    updateGroupCommands();
}

void TfrmMain::updateGroupCommands() {
    if (!workRuntime) return;
    // By the command, not by the control's name: any control of the work
    // page that adds the shown group to the favourites.
    const bool canAdd = session.CurrentGroup() && !session.Favourites().Contains(session.CurrentGroup());
    for (QObject* o : workRuntime->AllObjects()) {
        auto* control = dynamic_cast<TSkControl*>(o);
        QWidget* widget = qobject_cast<QWidget*>(o);
        if (!control || !widget || control->ActionText.isEmpty()) continue;
        const TSkCommand commands(control->ActionText);
        if (commands.count() > 0 && commands[0].verb == "add_favore") widget->setEnabled(canAdd);
    }
}

void TfrmMain::writeFavourites() {
    // Saved at once, so that a crash loses nothing; a main page without a
    // registry key is reported when the window closes, not at every change.
    if (!mainRuntime->RegPath().isEmpty()) mainRuntime->WriteReg("favore", SaveFavourites());
}

void TfrmMain::GoFavourite(const QString& key) {
    const pugi::xml_node group = GroupByKey(key);
    // A stale menu item (its group gone from the catalogue) does nothing.
    if (!group) return;
    if (!picturePresent) ActivateWorkPage();
    ShowGroup(group, true);
    ActivateWorkPage();
}

void TfrmMain::DeleteFavourite(const QString& key) {
    const pugi::xml_node group = GroupByKey(key);
    if (!group || !session.Favourites().Contains(group)) return;
    // The menu item sits among the ones that go to a group: a slip of the
    // hand must not lose a favourite.
    if (!platform().askYesNo(DeleteFavouriteQuestion(XmlAttribute(group, "name")), this)) return;
    if (session.Favourites().Remove(group)) writeFavourites();
    updateGroupCommands();
}

QString TfrmMain::SaveFavourites() const {
    return session.Favourites().SaveText();
}

void TfrmMain::LoadFavourites() {
    session.LoadFavourites(mainRuntime->ReadReg("favore"));
}
