// The main window's side of the fast-go window.

#include "catalogue/uFastGo.h"
#include "catalogue/uMain.h"

void TfrmMain::ShowFastGoWindow() {}
