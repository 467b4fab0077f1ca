// Printing the group page: the print template filled with the shown group's
// name, picture and parts table, previewed through an invisible HTML view.

#include "catalogue/uMain.h"

#include "SkinControl/skHTML.h"
#include "SkinControl/skPictureDoc.h"
#include "SkinControl/uGridHtml.h"
#include "archive/gPackUtils.h"
#include "runtime/skGlobal.h"

namespace {

const QString PrintTemplate = QStringLiteral("data\\hablon_print.htm");

// The parts table as the table builder writes it with a table height of 1:
// a header row of the column captions, then one row per parts-list row.
QString partsTable(const TSkListView* list) {
    const int cols = list ? list->ColumnCount() : 0;
    if (cols == 0) return {};
    const int rows = list->RowCount() + 1;
    TGridHtml table;
    table.HeightTable = 1;
    table.SetSize(rows, cols);
    for (int c = 0; c < cols; ++c) table.SetCell(0, c, list->Model()->headerData(c, Qt::Horizontal).toString());
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < cols; ++c) table.SetCell(r, c, list->Cell(r - 1, c));
    return table.GetHtmlText();
}

} // namespace

QString TfrmMain::GroupPrintText() const {
    const QStringList lines = LoadTextList(PrintTemplate);
    if (lines.isEmpty()) return {};
    const pugi::xml_node group = CurrentGroup();
    QString text = lines.join("\r\n");
    text.replace("%name%", XmlAttribute(group, "name"), Qt::CaseInsensitive);
    text.replace("%jpg%", XmlAttribute(group, "jpg"), Qt::CaseInsensitive);
    text.replace("%table%", partsTable(detailList), Qt::CaseInsensitive);
    return text;
}

void TfrmMain::PrintGroup() {
    if (!GroupPageMode() || !CurrentGroup()) return;
    // A missing template has been reported by its loader; an empty preview
    // would only add a window with nothing in it.
    const QString text = GroupPrintText();
    if (text.isEmpty()) return;
    auto* view = new TSkHtml(this);
    view->hide();
    view->document()->setDefaultFont(QFont("Verdana", 8));
    view->setHtml(text);
    AttachPictures(*view->document());
    PreviewHtml(this, view);
    delete view;
}
