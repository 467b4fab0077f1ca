// The work page's two modes: the group page and the index page.

#include "catalogue/uMain.h"
#include "runtime/skUseStract.h"

void TfrmMain::ShowGroup(pugi::xml_node, bool) {}
void TfrmMain::OpenIndexPage(const QString&) { workRuntime->ActivatePage(); }
void TfrmMain::ShowIndexPage(const QString&) {}
void TfrmMain::GoGroupSection() {}
void TfrmMain::FillIndexList(pugi::xml_node) {}
void TfrmMain::PartsListSelect() {}
void TfrmMain::PartsListOpen() {}
