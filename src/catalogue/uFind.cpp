#include "catalogue/uFind.h"

#include "catalogue/uMain.h"

TfrmFind::TfrmFind(TfrmMain* main) : TSkForm(main), main(main) {}
