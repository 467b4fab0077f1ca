#pragma once
// The HTML table: shown in an HTML view; rendering is held off while the
// window applies its keys. Not built yet: generating the table (Render shows
// nothing).

#include "SkinControl/skControl.h"

#include <QTextBrowser>

class TskHtmlGrid : public QTextBrowser, public TSkControl {
    Q_OBJECT
public:
    explicit TskHtmlGrid(QWidget* parent);

    // Off: changes do not re-render. Switching it on renders once.
    void SetRendering(bool on);
    bool Rendering() const { return rendering; }
    // Not built yet: does nothing.
    void Render();

    QWidget* skWidget() override { return this; }

private:
    bool rendering = true;
};
