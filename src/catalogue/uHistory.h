#pragma once
// The history window: the groups visited in this run.

#include "SkinControl/skForm.h"

class TfrmMain;

class TfrmHistory : public TSkForm {
    Q_OBJECT
public:
    explicit TfrmHistory(TfrmMain* main);

private:
    TfrmMain* main;
};
