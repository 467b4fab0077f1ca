#pragma once
// The bar diagram. Not built yet: an empty widget that holds the diagram's
// place on the window.

#include "SkinControl/skControl.h"

#include <QWidget>

class TskDiagram : public QWidget, public TSkControl {
    Q_OBJECT
public:
    explicit TskDiagram(QWidget* parent);

    QWidget* skWidget() override { return this; }
};
