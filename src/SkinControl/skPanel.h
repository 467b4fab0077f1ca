#pragma once
// A skinned panel: a framed container that can size itself in percent of its
// parent, keep itself centred, and hide and show again where it stood.

#include "SkinControl/skPercentPanel.h"

class TSkPanel : public TPercentPanel {
    Q_OBJECT
public:
    explicit TSkPanel(QWidget* parent);

    // A styled raised frame around the panel, or none (the default).
    void SetBevel(bool on);
};
