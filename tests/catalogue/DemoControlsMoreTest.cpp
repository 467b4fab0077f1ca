// The second page of the demo's controls window: the parts checklist with
// the HTML view that follows it, and the strip of a section's group pictures.

#include "SkinControl/skHTML.h"
#include "SkinControl/skListImg.h"
#include "SkinControl/skTreeViewEx.h"
#include "SkinControl/uFORM.h"
#include "platform/Paths.h"
#include "runtime/skUseStract.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Builds the demo's controls window with the real runtime, the demo folder set as the program's
// folder, while every platform message is recorded; the page is activated before any test reads a
// control.
struct DemoControls {
    RecordingPlatformGuard rec;
    TfrmFORM form;
    std::unique_ptr<TSkStract> rt;
    DemoControls() {
        SetAppFolder(QDir::cleanPath(QStringLiteral(AUTOPARTS_SOURCE_DIR "/demo")) + "/");
        rt = std::make_unique<TSkStract>(&form, "struct_controls.txt");
        rt->Build();
        rt->ActivatePage();
    }
    ~DemoControls() {
        // The runtime goes first, while the folder still names the demo, and before the form it
        // was built on.
        rt.reset();
        SetAppFolder(QString());
    }
};

} // namespace

TEST(DemoControlsMore, ChecklistFollowsItsPageAndTheStripHoldsTheSectionsGroups) {
    DemoControls d;
    // An empty record means building and activating the page showed no message.
    ASSERT_TRUE(d.rec->shown().isEmpty()) << d.rec->shown().join(" | ").toStdString();
    auto* tree = d.rt->GetTreeEx("tree_check");
    auto* view = d.rt->GetHtml("view_check");
    auto* strip = dynamic_cast<TListImg*>(d.rt->GetControl("strip_groups"));
    ASSERT_TRUE(tree && view && strip);
    EXPECT_GE(tree->ItemRecords.size(), 8u);
    EXPECT_TRUE(TSkTreeEx::HasCheckBox(tree->FindItemByKey("data\\controls\\check\\belt.htm")));

    // The action's fields, split by "*", are the command, the tree's name and the key of the item
    // to go to.
    d.rt->RunAction("treeex_go*tree_check*data\\controls\\check\\belt.htm");
    EXPECT_TRUE(view->CurrentDocument().endsWith("controls/check/belt.htm")) << "the tree drives the view";
    view->LinkClick("data\\controls\\check\\roller.htm");
    EXPECT_EQ(tree->SelectedKey(), "data\\controls\\check\\roller.htm") << "a page link moves the tree";
    d.rt->RunAction("treeex_check_all*tree_check");
    EXPECT_EQ(tree->FindItemByKey("data\\controls\\check\\pads.htm")->checkState(0), Qt::Checked);

    EXPECT_GE(strip->Count(), 4);
    // Each strip line is split at its first "=": the text before it and the text after it must
    // both name files on disk.
    for (const QString& line : strip->StripItems()) {
        const QString picture = line.section('=', 1);
        EXPECT_TRUE(FileExistsOnDisk(picture)) << picture.toStdString();
        EXPECT_TRUE(FileExistsOnDisk(line.section('=', 0, 0))) << line.toStdString();
    }
    EXPECT_NE(strip->NextButton(), nullptr);
    EXPECT_NE(strip->PrevButton(), nullptr);
    // The actions above must not have shown any message either.
    EXPECT_TRUE(d.rec->shown().isEmpty()) << d.rec->shown().join(" | ").toStdString();
}
