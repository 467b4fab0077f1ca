#include "catalogue/uFastGo.h"

#include "catalogue/uMain.h"

TfrmFastGo::TfrmFastGo(TfrmMain* main) : TSkForm(main), main(main) {}
