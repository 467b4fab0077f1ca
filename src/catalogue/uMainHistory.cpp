// The visit history, the visited list and the favourites of the main window.

#include "catalogue/uMain.h"
#include "catalogue/uHistory.h"
#include "runtime/skUseStract.h"

void TfrmMain::HistoryRecord(pugi::xml_node group) {
    visitHistory.Record(group);
    UpdateHistoryButtons();
}
void TfrmMain::HistoryGo(int) {}
void TfrmMain::UpdateHistoryButtons() {}
void TfrmMain::ShowHistoryWindow() {}
void TfrmMain::ShowFavouritesMenu(const RHelpAction&) {}
void TfrmMain::ShowFavouritesDeleteMenu(const RHelpAction&) {}
void TfrmMain::FillFavouritesMenu(const QString&) {}
void TfrmMain::AddFavourite() {}
void TfrmMain::GoFavourite(const QString&) {}
void TfrmMain::DeleteFavourite(const QString&) {}

QString TfrmMain::SaveFavourites() const { return favourites.SaveText(); }

void TfrmMain::LoadFavourites() { favourites.LoadText(mainRuntime->ReadReg("favore"), resultRoot); }
