#pragma once
// The HTML table: an HTML view showing the table of its own generator, read
// from a small text file. While the window applies its keys the table is not
// rendered; it renders once when they are all in.

#include "SkinControl/skHTML.h"
#include "SkinControl/uGridHtml.h"

class TskHtmlGrid : public TSkHtml {
    Q_OBJECT
public:
    explicit TskHtmlGrid(QWidget* parent);

    // Off: changes do not render. Setting it renders.
    void SetAutoRender(bool on);
    bool AutoRender() const { return autoRender; }
    // Shows the table (centred when Center is on) while AutoRender is set.
    void Render();
    // Reads a table text file through the archive, then renders.
    void LoadTable(const QString& file);

    bool Center = false;
    TGridHtml Generator;

private:
    bool autoRender = true;
};
