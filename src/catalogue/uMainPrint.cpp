// Printing the group page: the print template filled with the shown group's
// name, picture and parts table, previewed through an invisible HTML view.

#include "catalogue/uMain.h"

#include "SkinControl/skHTML.h"
#include "SkinControl/skPictureDoc.h"
#include "archive/gPackUtils.h"
#include "runtime/skGlobal.h"

namespace {

const QString PrintTemplate = QStringLiteral("data\\hablon_print.htm");

// The parts table as the table builder writes it with a table height of 1:
// a header row of the column captions, then one row per parts-list row,
// rows alternately grey and white, cell texts as they stand.
QString partsTable(const TSkListView* list) {
    QStringList lines;
    const int rows = list ? list->RowCount() + 1 : 1;
    const int cols = list ? list->ColumnCount() : 0;
    if (cols == 0) return {};
    lines << R"(<table width="100%" height="1" border="0" cellpadding="5" cellspacing="1">)";
    for (int r = 0; r < rows; ++r) {
        const QString colour = (r + 1) % 2 == 0 ? "#FFFFFF" : "#CCCCCC";
        lines << "<tr>";
        for (int c = 0; c < cols; ++c) {
            QString text = r == 0 ? list->Model()->headerData(c, Qt::Horizontal).toString() : list->Cell(r - 1, c);
            if (text.isEmpty()) text = "&nbsp;";
            lines << "<td bgcolor=\"" + colour + "\">" + text + "</td>";
        }
        lines << "</tr>";
    }
    lines << "</table>";
    return lines.join("\r\n") + "\r\n";
}

} // namespace

QString TfrmMain::GroupPrintText() const {
    const QStringList lines = LoadTextList(PrintTemplate);
    if (lines.isEmpty()) return {};
    const pugi::xml_node group = CurrentGroup();
    QString text = lines.join("\r\n");
    text.replace("%name%", QString::fromUtf8(group.attribute("name").value()), Qt::CaseInsensitive);
    text.replace("%jpg%", QString::fromUtf8(group.attribute("jpg").value()), Qt::CaseInsensitive);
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
