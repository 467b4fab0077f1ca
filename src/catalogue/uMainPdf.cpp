// PDF export: the shown group's page, or every group of an index section in
// one file with a bookmark per group, through the print pipeline, under a
// status window with progress and cancel. The file name is asked through
// the platform seam.

#include "SkinControl/skListView.h"
#include "SkinControl/skStatusWindow.h"
#include "SkinControl/uGridHtml.h"
#include "archive/gPackUtils.h"
#include "catalogue/CatalogueXml.h"
#include "catalogue/PdfExport.h"
#include "catalogue/PrintTemplate.h"
#include "catalogue/uMain.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "platform/SaveFiles.h"

#include <QTextDocument>

#include <QPrinter>
#include <algorithm>
#include <memory>

namespace {

const QString PrintTemplate = QStringLiteral("data\\hablon_print.htm");
const QString ExportCaption = QStringLiteral("Экспорт в PDF");

// A file name from a caption: characters file systems refuse become "_".
QString fileNameOf(const QString& caption) {
    QString name = caption.trimmed();
    for (QChar& c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32) c = '_';
    return (name.isEmpty() ? QStringLiteral("каталог") : name) + ".pdf";
}

} // namespace

QString TfrmMain::PrintTextOfGroup(pugi::xml_node group, QString* refusal) const {
    // Cleared first, so a null group returns empty text with no refusal.
    if (refusal) refusal->clear();
    if (!group) return {};
    TFilledTemplate filled = ReadPrintTemplate(PrintTemplate);
    // A template that cannot be read is not filled; its own refusal and text pass through.
    if (filled.Ok())
        filled = FillPrintTemplate(
            filled.Text, PrintTemplate, XmlAttribute(group, "name"), XmlAttribute(group, "jpg"), [&] {
                // The parts table as the group page fills its list: the same
                // columns (the caption file) and cells.
                TSkListView list(nullptr);
                // A list with no parent is used only to load the caption file, the same one
                // ShowGroup loads, for its column count and headers.
                list.LoadCaptionFile("data\\caption_det.txt");
                const int cols = list.ColumnCount();
                // No columns gives an empty table.
                if (cols == 0) return QString();
                std::vector<QStringList> rows;
                for (pugi::xml_node d : group.child("details").children())
                    if (d.type() == pugi::node_element)
                        rows.push_back({XmlAttribute(d, "npos"), XmlAttribute(d, "zapas"),
                                        XmlAttribute(d, "ndet"), XmlAttribute(d, "variant"),
                                        XmlAttribute(d, "count"), DetailText(d)});
                TGridHtml table;
                table.HeightTable = 1;
                // Row 0 holds the headers and parts start at row 1. value(c) gives an empty cell
                // when the caption file has more than six columns.
                table.SetSize(int(rows.size()) + 1, cols);
                for (int c = 0; c < cols; ++c)
                    table.SetCell(0, c, list.Model()->headerData(c, Qt::Horizontal).toString());
                for (size_t r = 0; r < rows.size(); ++r)
                    for (int c = 0; c < cols; ++c)
                        table.SetCell(int(r) + 1, c, rows[r].value(c));
                return table.GetHtmlText();
            });
    if (refusal) *refusal = filled.Refusal;
    return filled.Text;
}

std::vector<pugi::xml_node> TfrmMain::SectionGroups(const QString& path) const {
    QString sectionPath = path;
    // An empty path means the last opened section on the index page, or the shown group's section
    // on the group page.
    if (sectionPath.isEmpty()) {
        if (!GroupPageMode())
            sectionPath = lastSection;
        else if (const pugi::xml_node s = session.GroupSection())
            sectionPath = XmlName(s);
    }
    const pugi::xml_node section = FindIndexSection(session.IndexRoot(), sectionPath);
    std::vector<std::pair<QString, pugi::xml_node>> found;
    if (!section) return {};
    // The index page's rows: depth first, elements with a group key, by caption.
    std::vector<pugi::xml_node> pending;
    for (pugi::xml_node child = section.last_child(); child; child = child.previous_sibling())
        if (child.type() == pugi::node_element) pending.push_back(child);
    while (!pending.empty()) {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        const QString ind = XmlAttribute(node, "ind");
        if (!ind.isEmpty()) {
            // Keys that name no group are dropped.
            if (const pugi::xml_node group = GroupByKey(ind))
                found.emplace_back(XmlAttribute(node, "caption"), group);
            continue;
        }
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
            if (child.type() == pugi::node_element) pending.push_back(child);
    }
    // The sort is by caption in the locale's collation. Being stable, it keeps document order
    // among equal captions.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });
    std::vector<pugi::xml_node> groups;
    // A group listed under several captions is kept once, at its first place after sorting.
    for (const auto& f : found)
        if (std::find(groups.begin(), groups.end(), f.second) == groups.end()) groups.push_back(f.second);
    return groups;
}

namespace {

void exportGroups(QWidget* owner, const std::vector<pugi::xml_node>& groups, const QString& name,
                  const QString& title, const std::function<QString(pugi::xml_node, QString*)>& htmlOf,
                  const std::function<void(pugi::xml_node, QTextDocument&)>& prepare) {
    // Nothing happens with no groups or a cancelled dialog. A chosen name lacking .pdf, in any
    // letter case, gets it added.
    if (groups.empty()) return;
    QString file = AskSaveFile("Документ PDF (*.pdf)", fileNameOf(name), owner);
    if (file.isEmpty()) return;
    if (!file.endsWith(".pdf", Qt::CaseInsensitive)) file += ".pdf";
    auto status = std::make_unique<TStatusWindow>(owner, ExportCaption, owner->font());
    TPdfExportJob job;
    job.File = file;
    job.DocumentTitle = title;
    job.Layout = ProgramPrinter().pageLayout();
    job.Count = int(groups.size());
    // These callbacks capture locals by reference, so the job must not outlive this call.
    job.Html = [&](int i, QString* refusal) { return htmlOf(groups[size_t(i)], refusal); };
    job.Title = [&](int i) { return GroupCaption(groups[size_t(i)]); };
    job.Prepare = [&](int i, QTextDocument& document) { prepare(groups[size_t(i)], document); };
    job.Owner = owner;
    // The text names the group being worked on, counting from 1 and capped at total: with total 5,
    // done 5 still reads "5 of 5". Step's result is handed back to the job.
    job.Progress = [&](int done, int total) {
        return status->Step(QStringLiteral("Группа %1 из %2").arg(std::min(done + 1, total)).arg(total), done,
                            total);
    };
    QString error;
    const TPdfExportResult result = ExportPdf(job, &error);
    // The status window is closed before any result message.
    status.reset();
    // Refused shows the job's error as a warning, and Failed shows an error naming the file.
    // Written reports the saved file, and any other result shows nothing.
    if (result == TPdfExportResult::Refused)
        platform().messageBox(error, PlatformServices::Icon::Warning, owner);
    else if (result == TPdfExportResult::Failed)
        platform().messageBox(SaveFailedText(file, error), PlatformServices::Icon::Error, owner);
    else if (result == TPdfExportResult::Written)
        ReportSaved(file, owner);
}

} // namespace

void TfrmMain::ExportGroupPdf() {
    const pugi::xml_node group = CurrentGroup();
    if (!GroupPageMode() || !group) return;
    // The page as printed: the parts table from the list the page shows.
    exportGroups(
        this, {group}, XmlAttribute(group, "name"), GroupCaption(group),
        [this](pugi::xml_node, QString* refusal) { return GroupPrintText(refusal); },
        [this](pugi::xml_node g, QTextDocument& d) { PreparePrintDocument(d, g); });
}

void TfrmMain::ExportSectionPdf(const QString& path) {
    const std::vector<pugi::xml_node> groups = SectionGroups(path);
    if (groups.empty()) {
        // An empty section is reported, unlike a missing group in ExportGroupPdf.
        platform().messageBox("В разделе нет групп для экспорта.", PlatformServices::Icon::Information, this);
        return;
    }
    // The caption starts as the path and becomes the found section's caption. On the group page
    // with no path, the shown group's section caption wins over that of lastSection.
    QString caption = path;
    if (const pugi::xml_node s = FindIndexSection(session.IndexRoot(), path.isEmpty() ? lastSection : path))
        caption = XmlAttribute(s, "caption");
    if (GroupPageMode() && path.isEmpty())
        if (const pugi::xml_node s = session.GroupSection()) caption = XmlAttribute(s, "caption");
    // The file is the section's: its name and title are the section's caption.
    exportGroups(
        this, groups, caption, caption,
        [this](pugi::xml_node g, QString* refusal) { return PrintTextOfGroup(g, refusal); },
        [this](pugi::xml_node g, QTextDocument& d) { PreparePrintDocument(d, g); });
}
