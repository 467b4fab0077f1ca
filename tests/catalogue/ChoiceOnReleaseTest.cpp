// A double click that chooses in the find, history or fast-go window: the
// first hover over the picture afterwards highlights, whichever window
// closed. The mouse goes the window system's way, so Qt routes each event
// with its own press tracking; the release of the second press reaches a
// window only while it is shown, as when the window system delivers the
// release of a closed window nowhere.

#include "CatalogueFixture.h"
#include "SkinControl/skEditBox.h"
#include "SkinControl/skListView.h"
#include "SkinControl/skTreeView.h"
#include "catalogue/PictureOverlay.h"
#include "catalogue/uMain.h"
#include "runtime/skUseStract.h"

#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Window-system time in milliseconds; gestures lie far apart, so no press
// pairs with one of an earlier gesture into a double click.
int stamp = 1000000;

void send(QWidget* surface, QPoint at, Qt::MouseButtons state, QEvent::Type type) {
    QWindow* window = surface->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint global = surface->mapToGlobal(at);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    qt_handleMouseEvent(window, window->mapFromGlobal(global), global, state, button, type, Qt::NoModifier,
                        stamp);
}

void doubleClick(QWidget* surface, QPoint at) {
    stamp += 10000;
    send(surface, at, Qt::LeftButton, QEvent::MouseButtonPress);
    send(surface, at, Qt::NoButton, QEvent::MouseButtonRelease);
    stamp += 10;
    send(surface, at, Qt::LeftButton, QEvent::MouseButtonPress);
    if (surface->isVisible()) send(surface, at, Qt::NoButton, QEvent::MouseButtonRelease);
}

QWidget* visibleRow(QAbstractItemView* view, int row, QPoint* at) {
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    *at = view->visualRect(index).center();
    return view->viewport();
}

} // namespace

TEST(ChoiceOnRelease, FirstHoverAfterADoubleClickChoiceHighlights) {
    struct Row {
        const char* name;
        std::function<void(TfrmMain&)> open;
        // The surface to double-click and the point of an entry of g1 there.
        std::function<QWidget*(TfrmMain&, QPoint*)> entry;
    } rows[] = {
        {"find window, a part of g1",
         [](TfrmMain& w) {
             RHelpAction mode;
             mode.Action = "set_find*0*data\\caption_find_ndet.txt*Номер детали";
             w.FindWindow()->HandleCommand(mode);
             w.FindWindow()->EditBox()->setText("abc-1");
             w.FindWindow()->RunFind();
             w.ShowFindWindow();
         },
         [](TfrmMain& w, QPoint* at) { return visibleRow(w.FindWindow()->FindList(), 0, at); }},
        {"history window", [](TfrmMain& w) { w.ShowHistoryWindow(); },
         [](TfrmMain& w, QPoint* at) { return visibleRow(w.HistoryWindow()->HistoryList(), 0, at); }},
        {"fast-go window", [](TfrmMain& w) { w.ShowFastGoWindow(); },
         [](TfrmMain& w, QPoint* at) {
             TSkTree* tree = w.FastGoWindow()->Tree();
             tree->expandAll();
             QTreeWidgetItem* node = tree->FindByKey("g1");
             tree->scrollToItem(node);
             *at = tree->visualItemRect(node).center();
             return tree->viewport();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CatalogueFixture c;
        TfrmMain w;
        w.show();
        // g1 and then g2 shown: the choice of g1 changes the page.
        w.ShowGroup(w.GroupByKey("g1"), true);
        w.ShowGroup(w.GroupByKey("g2"), true);
        w.WorkRuntime()->ActivatePage();
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            QPoint at;
            QWidget* surface = row.entry(w, &at);
            doubleClick(surface, at);
            chosen = !surface->window()->isVisible();
            if (!chosen) qobject_cast<TSkForm*>(surface->window())->CloseWithResult(2);
        });
        row.open(w);
        ASSERT_TRUE(chosen);
        ASSERT_EQ(w.CurrentGroup(), w.GroupByKey("g1"));

        // Over part 1 with no button held.
        send(w.PictureBox(), QPoint(45, 15), Qt::NoButton, QEvent::MouseMove);
        EXPECT_EQ(w.HighlightedPart(), 1);
        EXPECT_EQ(w.Overlay(), TPictureOverlay::Composed(w.Picture(), {{40, 10, 60, 30}, {50, 20, 70, 40}}));
    }
}
