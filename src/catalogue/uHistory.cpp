#include "catalogue/uHistory.h"

#include "catalogue/uMain.h"

TfrmHistory::TfrmHistory(TfrmMain* main) : TSkForm(main), main(main) {}
