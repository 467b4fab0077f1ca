// The work page's two modes: the group page (one group's caption, picture
// and parts) and the index page (every group under one index section, as
// one list sorted by caption).

#include "SkinControl/skControl.h"
#include "SkinControl/skLabel.h"
#include "archive/gPack.h"
#include "catalogue/PartsTools.h"
#include "catalogue/PictureOverlay.h"
#include "catalogue/PictureView.h"
#include "catalogue/uMain.h"
#include "platform/Application.h"
#include "platform/ControlLayout.h"
#include "runtime/skUseStract.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <algorithm>
#include <optional>

namespace {

QString attr(pugi::xml_node node, const char* name) {
    return XmlAttribute(node, name);
}

// Lets pending window messages run, without user input: a click arriving in
// the middle of a page build must not start a second one.
void letMessagesRun() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QWidget* TfrmMain::workControl(const char* name) const {
    if (!workRuntime) return nullptr;
    for (QObject* o : workRuntime->AllObjects())
        if (o && o->objectName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return qobject_cast<QWidget*>(o);
    return nullptr;
}

void TfrmMain::setWorkCaption(const QString& text) {
    if (auto* label = qobject_cast<TSkLabel*>(workControl("caption"))) label->SetCaption(text);
}

void TfrmMain::focusWorkList() {
    if (!workRuntime || !workRuntime->IsPageActive() || !detailList || !detailList->isVisibleTo(this)) return;
    detailList->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::showPageControls(bool groupPage) {
    if (!workRuntime) return;
    const QString shown = groupPage ? QStringLiteral("group") : QStringLiteral("index");
    for (QObject* o : workRuntime->AllObjects()) {
        auto* w = qobject_cast<QWidget*>(o);
        const QString on = o ? o->property("skShowOnPage").toString() : QString();
        if (w && (on == "group" || on == "index")) ControlLayout::SetVisible(w, on == shown);
    }
}

void TfrmMain::showMainPage() {
    mainRuntime->ActivatePage();
    if (lastSection.isEmpty()) return;
    for (QObject* o : mainRuntime->AllObjects()) {
        auto* control = dynamic_cast<TSkControl*>(o);
        auto* w = qobject_cast<QWidget*>(o);
        if (!control || !w || w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(this)) continue;
        const TSkCommand commands(control->ActionText);
        if (commands.count() > 0 && commands[0].verb == "zap" &&
            commands[0].parameter.compare(lastSection, Qt::CaseInsensitive) == 0) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TfrmMain::SelectIndexRow(const QString& key) {
    if (!detailList || session.GroupPage() || detailList->RowCount() == 0) return;
    int row = 0;
    for (int i = 0; !key.isEmpty() && i < detailList->RowCount(); ++i)
        if (detailList->KeyOf(i) == key) {
            row = i;
            break;
        }
    detailList->SelectRow(row);
}

void TfrmMain::ShowGroup(pugi::xml_node group, bool record) {
    if (!group) return;
    rememberPage();
    if (record) HistoryRecord(group);
    if (detailList) detailList->SetSortByCaption(false);
    if (QWidget* info = workControl("but_info")) info->setEnabled(*group.attribute("html").value() != 0);
    if (QWidget* back = workControl("but_back")) ControlLayout::SetVisible(back, true);
    session.Visited().Add(group);
    showPageControls(true);

    if (QWidget* print = workControl("but_print")) print->setEnabled(true);
    if (scroll) scroll->verticalScrollBar()->setValue(0);
    session.BeginGroup(group);
    setWorkCaption(GroupCaption(group));

    const QString jpg = attr(group, "jpg");
    if (jpg.isEmpty()) {
        overlay->SetPicture(QImage());
        picturePresent = true;
        if (pictureBox) pictureBox->update();
        letMessagesRun();
    } else if (FileExistsInArchive(jpg)) {
        LoadGroupPicture(jpg);
    } else {
        // The old picture stays, but not the old group's highlight.
        showHighlight({});
    }

    session.TakeDetails();
    if (detailList) {
        detailList->ClearAll(true);
        TListUpdateScope update(detailList);
        detailList->LoadCaptionFile("data\\caption_det.txt");
        int i = 0;
        for (pugi::xml_node detail : session.CurrentDetails().children()) {
            if (detail.type() != pugi::node_element) continue;
            const QStringList cells{attr(detail, "npos"),    attr(detail, "zapas"), attr(detail, "ndet"),
                                    attr(detail, "variant"), attr(detail, "count"), DetailText(detail)};
            // Checked when the row has a callout, its own or its position's.
            detailList->AddRow(cells, i, session.AreaOwner(i) >= 0);
            ++i;
        }
    }
    if (partsTools) partsTools->GroupShown();
    // A malformed area stops the build here: it is reported, and the page
    // stays as filled so far.
    updateGroupCommands();
    // The list takes the keys; no part is selected yet, so the first Down
    // selects the first part.
    focusWorkList();
    if (!GuardedCall([this] { BuildHotAreas(); })) return;
    if (detailList) detailList->FitLastColumn();
}

void TfrmMain::OpenIndexPage(const QString& path) {
    if (picturePresent) {
        ShowIndexPage(path);
        letMessagesRun();
        ActivateWorkPage();
    } else {
        ActivateWorkPage();
        letMessagesRun();
        ShowIndexPage(path);
    }
    focusWorkList();
}

void TfrmMain::ShowIndexPage(const QString& path) {
    rememberPage();
    session.BeginIndexPage();
    // Without hot areas nothing stays highlighted.
    showHighlight({});
    session.SetHighlightedPart(-1);
    // A work page without parts list still gets its caption, buttons and
    // picture.
    std::optional<TListUpdateScope> update;
    if (detailList) update.emplace(detailList);

    setWorkCaption(QString());
    updateGroupCommands();
    showPageControls(false);
    if (partsTools) partsTools->IndexShown();
    if (pictureView) pictureView->SetDimmed({});
    if (QWidget* info = workControl("but_info")) info->setEnabled(false);
    if (QWidget* back = workControl("but_back")) ControlLayout::SetVisible(back, false);
    if (path.isEmpty()) return;
    lastSection = path;

    session.SetGroupPage(false);
    const pugi::xml_node section = FindIndexSection(session.IndexRoot(), path);
    if (detailList) {
        detailList->ClearAll(true);
        detailList->SetSortByCaption(true);
    }
    if (!section) return;
    // The caption bar names the section the list shows.
    setWorkCaption(attr(section, "caption"));

    if (detailList) detailList->SetColumns({attr(section, "caption")}, {detailList->width() - 50});
    const QString jpg = attr(section, "jpg");
    if (!jpg.isEmpty() && FileExistsInArchive(jpg)) LoadGroupPicture(jpg);
    if (panelImageCenter) ControlLayout::SetVisible(panelImageCenter, !jpg.isEmpty());

    FillIndexList(section);
    UpdateHistoryButtons();
    // Enter opens the selected group at once, arrows move from it; the
    // selection is made once the list shows its rows.
    update.reset();
    SelectIndexRow(QString());
    focusWorkList();
}

void TfrmMain::GoGroupSection() {
    const pugi::xml_node section = session.GroupSection();
    if (!section) return;
    // Back in the section, the group just left is the selected row.
    const QString left = XmlName(session.CurrentGroup());
    ShowIndexPage(XmlName(section));
    SelectIndexRow(left);
}

void TfrmMain::FillIndexList(pugi::xml_node element) {
    if (QWidget* print = workControl("but_print")) print->setEnabled(false);
    if (!detailList) return;
    // Depth first in document order; an element with a group key is a row,
    // any other is a folder whose children are read in its place. A stack
    // instead of recursion, so no nesting depth can exhaust the call stack.
    std::vector<pugi::xml_node> pending;
    for (pugi::xml_node child = element.last_child(); child; child = child.previous_sibling())
        if (child.type() == pugi::node_element) pending.push_back(child);
    while (!pending.empty()) {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        const char* ind = node.attribute("ind").value();
        if (*ind) {
            detailList->AddItem(attr(node, "caption"), XmlText(node, ind));
            continue;
        }
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
            if (child.type() == pugi::node_element) pending.push_back(child);
    }
}

void TfrmMain::PartsListSelect() {
    if (busy || !detailList) return;
    const int row = detailList->SelectedRow();
    if (row < 0) return;
    if (session.GroupPage()) {
        session.SetSelectedPart(detailList->ValueOf(row).toInt());
        std::vector<THotRect> rects;
        // A malformed area ends the selection here, reported.
        if (!highlightPart(session.SelectedPart(), &rects)) return;
        const THotRect* last = rects.empty() ? nullptr : &rects.back();
        if (last && pictureView && pictureView->Zoomed()) {
            pictureView->ScrollIntoView(*last);
        } else if (last && scroll) {
            QScrollBar* bar = scroll->verticalScrollBar();
            const qint64 p = bar->value();
            const qint64 h = scroll->viewport()->height();
            // The picture's pixels sit at the panel's offset inside the box
            // (64-bit: an area may hold any integer).
            const qint64 offset = pictureOffsetY();
            const qint64 top = last->Top + offset;
            if (p > top || p + h < last->Bottom + offset)
                bar->setValue(int(std::clamp<qint64>(top, bar->minimum(), bar->maximum())));
        }
    } else if (!overlay->Overlay().isNull() && pictureBox) {
        pictureBox->update();
    }
}

void TfrmMain::PartsListOpen() {
    if (session.GroupPage() || !detailList) return;
    const pugi::xml_node group = GroupByKey(detailList->SelectedKey());
    if (group) ShowGroup(group, true);
}
