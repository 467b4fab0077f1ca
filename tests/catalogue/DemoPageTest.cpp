// The demo's group page as a clerk meets it: the variants of one position
// share its callout (group 1101, whose estate-car tank row has no area of
// its own), and Tab walks the page from top to bottom, left to right.

#include "SkinControl/skListView.h"
#include "SkinControl/skTabOrder.h"
#include "catalogue/CatalogueXml.h"
#include "catalogue/PictureOverlay.h"
#include "catalogue/PictureView.h"
#include "catalogue/uMain.h"
#include "runtime/skUseStract.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// The demo's files in a program folder of the test's own.
struct DemoCopy {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    DemoCopy() {
        const QString demo = QDir::cleanPath(QStringLiteral(AUTOPARTS_SOURCE_DIR "/demo")) + "/";
        QDirIterator it(demo, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile in(file);
            if (in.open(QIODevice::ReadOnly)) folder.writeBytes(file.mid(demo.size()), in.readAll());
        }
    }
};

void run(TfrmMain& w, const QString& action) {
    RHelpAction a;
    a.Action = action;
    w.HandleCommand(a);
}

} // namespace

TEST(DemoPage, VariantsOfOnePositionShareTheCallout) {
    DemoCopy demo;
    TfrmMain w;
    w.resize(1366, 740);
    w.show();
    w.WorkRuntime()->ActivatePage();
    const pugi::xml_node group = w.GroupByKey("g1101");
    ASSERT_TRUE(group);
    w.ShowGroup(group, true);
    TSkListView* list = w.DetailList();
    ASSERT_EQ(list->Cell(1, 2), "3602-1101011");
    ASSERT_TRUE(XmlAttribute(ElementAt(group.child("details"), 1), "area").isEmpty());
    const QImage lit = TPictureOverlay::Composed(w.Picture(), {{99, 59, 137, 97, 0}});

    run(w, "x_variant*универсал");
    ASSERT_TRUE(list->isRowHidden(0, QModelIndex()));
    EXPECT_EQ(w.HitTest(118, 78), (THit{1, true})) << "callout 1 stands for the estate-car tank";
    const QPoint inside = w.PictureBox()->mapTo(&w, QPoint(118, 78));
    EXPECT_EQ(w.grab(QRect(inside, QSize(1, 1))).toImage().pixel(0, 0), w.Overlay().pixel(118, 78))
        << "callout 1 is not dimmed";
    list->SelectRow(1);
    EXPECT_EQ(w.SelectedPart(), 1);
    EXPECT_EQ(w.Overlay(), lit) << "selecting 3602-1101011 lights callout 1";
    list->SelectRow(2);
    w.SelectPart(ElementAt(group.child("details"), 1), true);
    EXPECT_EQ(w.Overlay(), lit) << "found through the find window";
    EXPECT_TRUE(demo.rec->shown().isEmpty()) << demo.rec->shown().join(" | ").toStdString();
}

TEST(DemoPage, TabFollowsThePageFromTopToBottom) {
    DemoCopy demo;
    TfrmMain w;
    w.resize(1366, 740);
    w.show();
    QApplication::setActiveWindow(&w);
    w.WorkRuntime()->ActivatePage();
    w.ShowGroup(w.GroupByKey("g1101"), true);
    QStringList chain;
    for (QWidget* c : TabChain(&w))
        if (!c->objectName().isEmpty()) chain << c->objectName();
    // Rows of the page in order: navigation, the group's title bar, the
    // picture's tools, the picture beside the parts table, the bottom bar.
    const QStringList rows[] = {
        {"but_home", "but_back", "but_history", "but_find", "but_fast_go", "but_favore", "but_favore_del"},
        {"but_add_favore", "but_info", "but_print"},
        {"cb_variant", "but_zoom_out", "but_zoom_in", "but_zoom_fit", "but_zoom_actual"},
        {"scroll", "list_det"},
        {"but_x_order_add", "but_x_where_used", "but_x_pdf_group", "but_x_pdf_section", "but_x_order"},
    };
    qsizetype last = -1;
    for (const QStringList& row : rows)
        for (const QString& name : row) {
            const qsizetype at = chain.indexOf(name);
            EXPECT_GT(at, last) << name.toStdString() << " in " << chain.join(' ').toStdString();
            last = std::max(last, at);
        }

    // The keys walk it: from the home button on, Tab by Tab, and back.
    QWidget* home = qobject_cast<QWidget*>(w.WorkRuntime()->GetControl("but_home"));
    ASSERT_TRUE(home);
    home->setFocus(Qt::OtherFocusReason);
    QStringList walked;
    for (int i = 0; i < 3; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        walked << QApplication::focusWidget()->objectName();
    }
    const qsizetype from = chain.indexOf("but_home");
    EXPECT_EQ(walked, chain.mid(from + 1, 3));
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &back);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), chain.at(from + 2));
}
