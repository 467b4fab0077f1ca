#pragma once
// The table of described windows. Not built yet: an empty table that holds
// its place on the window.

#include "SkinControl/skControl.h"

#include <QTableWidget>

class TSkGrid : public QTableWidget, public TSkControl {
    Q_OBJECT
public:
    explicit TSkGrid(QWidget* parent);

    QWidget* skWidget() override { return this; }
};
