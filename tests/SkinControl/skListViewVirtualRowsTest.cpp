// The list view's virtual rows: cells, keys and data made when asked, with
// the lookups, selection and drawing of stored rows, left by ClearAll and by
// adding a row, and long lists told to the view in batches.

#include "SkinControl/skListView.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct VirtualList {
    QWidget window;
    TSkListView* list = new TSkListView(&window);
    pugi::xml_document doc;
    std::vector<pugi::xml_node> nodes;
    QStringList names = {"Alpha", "beta", "Gamma", "alpine"};

    VirtualList() {
        window.resize(500, 300);
        list->setGeometry(0, 0, 400, 200);
        list->SetColumnsText("Name[100]&&Length");
        for (const QString& name : names) {
            nodes.push_back(doc.append_child("n"));
            nodes.back().append_attribute("name") = name.toUtf8().constData();
        }
        window.show();
        list->SetVirtualRows(
            int(names.size()),
            [this](int row, int column) {
                return column == 0 ? names[row] : QString::number(names[row].size());
            },
            [this](int row) { return names[row].toLower(); }, [this](int row) { return nodes[size_t(row)]; });
    }
};

} // namespace

TEST(ListViewVirtualRows, AnswerLookupsLikeStoredRows) {
    VirtualList v;
    TSkListView& list = *v.list;
    EXPECT_TRUE(list.VirtualRows());
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_EQ(list.Cell(2, 0), "Gamma");
    EXPECT_EQ(list.Cell(2, 1), "5");
    EXPECT_EQ(list.Model()->Cells(1), (QStringList{"beta", "4"}));
    EXPECT_EQ(list.KeyOf(0), "alpha");
    EXPECT_EQ(list.DataOf(3), v.nodes[3]);
    for (const int outside : {-1, 4}) {
        EXPECT_EQ(list.KeyOf(outside), "");
        EXPECT_FALSE(list.DataOf(outside));
        EXPECT_EQ(list.Cell(outside, 0), "");
    }
    EXPECT_EQ(list.FindByPrefix("AL", 1), 3);
    EXPECT_EQ(list.FindByData(v.nodes[1]), 1);
    EXPECT_TRUE(list.ItemList().empty());
    list.SelectRow(2);
    EXPECT_EQ(list.SelectedKey(), "gamma");
    EXPECT_EQ(list.SelectedData(), v.nodes[2]);
    list.DeleteItem(0); // rows made on demand are not deleted one by one
    EXPECT_EQ(list.RowCount(), 4);
}

TEST(ListViewVirtualRows, DrawZebraRowsAndTheSelection) {
    VirtualList v;
    TSkListView& list = *v.list;
    list.SetSelectColor(QColor(0xC0, 0x40, 0x40));
    list.SelectRow(1);
    list.clearFocus();
    const QImage image = list.viewport()->grab().toImage();
    const char* expected[] = {"#ffffff", "#c04040", "#ffffff", "#ebebeb"};
    for (int row = 0; row < 4; ++row) {
        const QRect r = list.visualRect(list.Model()->index(row, 1));
        EXPECT_EQ(image.pixelColor(r.right() - 2, r.center().y()).name(), expected[row]) << row;
    }
    list.FitLastColumn();
    EXPECT_EQ(list.columnWidth(1), 400 - 21 - 100);
}

TEST(ListViewVirtualRows, ClearAllAndAddedRowsLeaveTheMode) {
    for (const bool clear : {true, false}) {
        VirtualList v;
        TSkListView& list = *v.list;
        QSignalSpy resets(list.Model(), &QAbstractItemModel::modelReset);
        if (clear) {
            list.ClearAll(false);
            EXPECT_EQ(list.RowCount(), 0);
            EXPECT_EQ(list.ColumnCount(), 2);
        } else {
            list.AddItem("Delta", "d");
            EXPECT_EQ(list.RowCount(), 1);
            EXPECT_EQ(list.KeyOf(0), "d");
            EXPECT_EQ(list.Cell(0, 0), "Delta");
        }
        EXPECT_FALSE(list.VirtualRows());
        EXPECT_EQ(resets.count(), 1);
    }
}

TEST(ListViewVirtualRows, InsideABulkUpdateTheModelResetsOnce) {
    VirtualList v;
    TSkListView& list = *v.list;
    QSignalSpy resets(list.Model(), &QAbstractItemModel::modelReset);
    {
        TListUpdateScope update(&list);
        list.ClearAll(false);
        list.SetVirtualRows(
            2, [](int row, int) { return QString::number(row); }, nullptr, nullptr);
    }
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(list.Cell(1, 0), "1");
    EXPECT_EQ(list.KeyOf(1), "");
    EXPECT_FALSE(list.DataOf(1));
}

// A long list is told to the view in batches; lookups, selection and the
// keys still reach every row, and scrolling to the end tells the view more.
TEST(ListViewVirtualRows, LongListsReachTheViewInBatches) {
    QWidget window;
    window.resize(400, 300);
    auto* list = new TSkListView(&window);
    list->setGeometry(0, 0, 400, 300);
    list->SetColumnsText("Row[100]");
    window.show();
    constexpr int count = 100000;
    list->SetVirtualRows(
        count, [](int row, int) { return QString::number(row); },
        [](int row) { return QString::number(row); }, nullptr);
    TListViewModel* model = list->Model();
    EXPECT_EQ(list->RowCount(), count);
    EXPECT_LT(model->rowCount(), count) << "the view is told of a batch";
    EXPECT_GE(model->rowCount(), TListViewModel::FirstBatch);
    EXPECT_EQ(list->Cell(count - 1, 0), QString::number(count - 1));
    EXPECT_EQ(list->FindByPrefix("99999", 0), 99999);

    list->SelectRow(70000);
    EXPECT_EQ(list->SelectedRow(), 70000);
    EXPECT_EQ(list->SelectedKey(), "70000");
    EXPECT_TRUE(list->viewport()->rect().intersects(list->visualRect(model->index(70000, 0))));

    list->setFocus();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(list, &end);
    EXPECT_EQ(list->currentIndex().row(), count - 1);

    list->SetVirtualRows(
        count, [](int row, int) { return QString::number(row); }, nullptr, nullptr);
    const int told = model->rowCount();
    ASSERT_LT(told, count);
    list->SelectRow(told - 1);
    for (int step = 0; step < 3; ++step)
        EXPECT_TRUE(list->StepSelection(Qt::Key_PageDown));
    EXPECT_GT(list->SelectedRow(), told - 1);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    EXPECT_GT(model->rowCount(), told) << "scrolled to the end, the view asks for more";
}
