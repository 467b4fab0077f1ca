#pragma once
// The fast-go window: the index as a tree.

#include "SkinControl/skForm.h"

class TfrmMain;

class TfrmFastGo : public TSkForm {
    Q_OBJECT
public:
    explicit TfrmFastGo(TfrmMain* main);

private:
    TfrmMain* main;
};
