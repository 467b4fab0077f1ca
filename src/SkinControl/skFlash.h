#pragma once
// The movie player. Not built yet: an empty widget that holds its place on
// the window; objects may be placed in it.

#include "SkinControl/skControl.h"

#include <QWidget>

class TSkFlash : public QWidget, public TSkControl {
    Q_OBJECT
public:
    explicit TSkFlash(QWidget* parent);

    QWidget* skWidget() override { return this; }
};
