// Table files: the rows#cols head and cells of the grid, and the lines of
// the HTML table builder, each written back as HTML.

#include "FuzzSupport.h"
#include "SkinControl/skGrid.h"
#include "SkinControl/uGridHtml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const QStringList lines = QString::fromUtf8(fuzz::Bytes(data, size)).split('\n');
    fuzz::Guarded([&] {
        TGridHtml table;
        table.LoadFromLines(lines);
        (void)table.GetHtmlText();
    });
    static TSkGrid* grid = new TSkGrid(nullptr);
    fuzz::Guarded([&] {
        grid->LoadCells(lines);
        (void)grid->HtmlLines();
    });
    return 0;
}
