#include "SkinControl/skHtmlGrid.h"

#include "archive/gPack.h"
#include "archive/gPackUtils.h"

TskHtmlGrid::TskHtmlGrid(QWidget* parent) : TSkHtml(parent) {}

void TskHtmlGrid::SetAutoRender(bool on) {
    autoRender = on;
    Render();
}

void TskHtmlGrid::Render() {
    if (!autoRender) return;
    if (Center)
        ShowCentered(Generator.GetHtmlText(), "center");
    else
        LoadLines(Generator.GetHtmlLines());
}

void TskHtmlGrid::LoadTable(const QString& file) {
    // A missing file is reported by the loader and reads as no lines: the
    // table keeps what it holds.
    Generator.LoadFromLines(LoadTextList(file));
    Render();
}
