#pragma once
// A plain container drawn in its background colour whose size can follow its
// parent in percent, also after the user changed it (CapturePercentSize).
// The unit keeps its established name, skParPanel; its class is TParentPanel.

#include "SkinControl/skPercentPanel.h"

class TParentPanel : public TPercentPanel {
    Q_OBJECT
public:
    explicit TParentPanel(QWidget* parent);

    // Turns the current size back into percentages of the parent (before a
    // window resize), so a size the user changed becomes the new proportion.
    void CapturePercentSize();
    // Fills the panel with a colour (the key `color`).
    void SetColor(const QColor& color);
};
