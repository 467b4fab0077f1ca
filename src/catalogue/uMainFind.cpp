// The main window's side of the find window.

#include "catalogue/uFind.h"
#include "catalogue/uMain.h"

void TfrmMain::ShowFindWindow() {}
