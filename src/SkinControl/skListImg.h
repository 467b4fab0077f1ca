#pragma once
// The picture strip. Not built yet: an empty view that holds its place on
// the window.

#include "SkinControl/skControl.h"

#include <QTextBrowser>

class TListImg : public QTextBrowser, public TSkControl {
    Q_OBJECT
public:
    explicit TListImg(QWidget* parent);

    QWidget* skWidget() override { return this; }
};
