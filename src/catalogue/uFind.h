#pragma once
// The find window: parts by number or name, groups by name.

#include "SkinControl/skForm.h"

class TfrmMain;

class TfrmFind : public TSkForm {
    Q_OBJECT
public:
    explicit TfrmFind(TfrmMain* main);

private:
    TfrmMain* main;
};
