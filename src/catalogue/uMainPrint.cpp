// Printing the group page: the print template filled with the shown group's
// name, picture and parts table, previewed through an invisible HTML view.

#include "catalogue/uMain.h"

#include "SkinControl/skHTML.h"
#include "SkinControl/skPictureDoc.h"
#include "SkinControl/uGridHtml.h"
#include "catalogue/PrintTemplate.h"
#include "platform/Platform.h"
#include "runtime/skGlobal.h"

namespace {

const QString PrintTemplate = QStringLiteral("data\\hablon_print.htm");

QStringList columnCaptions(const TSkListView* list) {
    QStringList captions;
    for (int c = 0; list && c < list->ColumnCount(); ++c)
        captions << list->Model()->headerData(c, Qt::Horizontal).toString();
    return captions;
}

// The parts table as the table builder writes it with a table height of 1:
// a header row of the column captions, then one row per parts-list row.
QString partsTable(const TSkListView* list) {
    const QStringList captions = columnCaptions(list);
    const int cols = int(captions.size());
    if (cols == 0) return {};
    const int rows = list->RowCount() + 1;
    TGridHtml table;
    table.HeightTable = 1;
    table.SetSize(rows, cols);
    for (int c = 0; c < cols; ++c)
        table.SetCell(0, c, captions[c]);
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            table.SetCell(r, c, list->Cell(r - 1, c));
    return table.GetHtmlText();
}

} // namespace

QString TfrmMain::GroupPrintText(QString* refusal) const {
    const pugi::xml_node group = CurrentGroup();
    TFilledTemplate filled = ReadPrintTemplate(PrintTemplate);
    if (filled.Ok())
        filled = FillPrintTemplate(filled.Text, PrintTemplate, XmlAttribute(group, "name"),
                                   XmlAttribute(group, "jpg"), [this] { return partsTable(detailList); });
    if (refusal) *refusal = filled.Refusal;
    return filled.Text;
}

void TfrmMain::PreparePrintDocument(QTextDocument& document, pugi::xml_node group) const {
    AttachPictures(document);
    // The parts table's captions head every page it runs over, and the
    // group's name heads the pages after the first.
    RepeatCaptionRows(document, columnCaptions(detailList));
    if (document.metaInformation(QTextDocument::DocumentTitle).trimmed().isEmpty())
        document.setMetaInformation(QTextDocument::DocumentTitle, XmlAttribute(group, "name"));
}

void TfrmMain::PrintGroup() {
    const pugi::xml_node group = CurrentGroup();
    if (!GroupPageMode() || !group) return;
    QString refusal;
    const QString text = GroupPrintText(&refusal);
    if (!refusal.isEmpty()) {
        platform().messageBox(refusal, PlatformServices::Icon::Warning, this);
        return;
    }
    // A missing template has been reported by its loader; missing or empty,
    // the preview opens on what there is.
    auto* view = new TSkHtml(this);
    view->hide();
    view->document()->setDefaultFont(QFont("Verdana", 8));
    view->SetBoundedHtml(text);
    PreparePrintDocument(*view->document(), group);
    PreviewHtml(this, view);
    delete view;
}
