// The picture's and the parts' extensions on the small test catalogue: zoom
// (scaled overlay equal to a fresh composition, hit test and box size
// following it), outlines, part tips and the marked row, copying, the part
// menu, the variant filter; and the demo built without any extension key
// behaving as before.

#include "catalogue/PictureView.h"
#include "CatalogueFixture.h"
#include "SkinControl/skComboBox.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skListView.h"
#include "SkinControl/skSpeedButton.h"
#include "catalogue/CatalogueVerbs.h"
#include "catalogue/PartsTools.h"
#include "catalogue/PictureOverlay.h"
#include "catalogue/uMain.h"
#include "platform/Paths.h"
#include "runtime/skKeySyntax.h"
#include "runtime/skUseStract.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QHeaderView>
#include <QMenu>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

QImage testPicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 11 % 256, y * 13 % 256, (x + y) * 7 % 256));
    return image;
}

// The fixture's catalogue with the extension keys on the parts list and the
// picture, the variant combo box and the outline button, and a group g1 with
// parts of two variants.
struct ExtCatalogue : CatalogueFixture {
    explicit ExtCatalogue(bool keys = true) {
        const QString on = keys ? "x_zoom=1\nx_part_tips=1\nx_part_menu=1\nx_zoom_label=zoom_text\n" : "";
        folder.writeText("struct_work.txt",
                         "[work]\ntype=form\n"
                         "[top]\ntype=panel\nalign=top\nheight=40\n"
                         "[caption]\ntype=label\nmaster=top\nleft=4\ntop=4\nwidth=300\n"
                         "[cb_variant]\ntype=combo_box\nmaster=top\nleft=310\nwidth=100\nread_only=1\n"
                         "action=x_variant*insert\n"
                         "[sb_areas]\ntype=sp_button\nmaster=top\nleft=420\nwidth=60\naction=x_show_areas\n"
                         "[zoom_text]\ntype=label\nmaster=top\nleft=490\nwidth=120\ncaption=как описано\n"
                         "[parts]\ntype=list_view\nalign=right\nwidth=400\n" +
                             QString(keys ? "x_part_menu=1\n" : "") +
                             "[scroll]\ntype=scroll_box\nalign=client\n"
                             "[panel_image_center]\ntype=panel\nmaster=scroll\nwidth=800\nheight=300\n"
                             "[pic]\ntype=paint_box\nmaster=panel_image_center\n" +
                             on);
        folder.writeText(
            "data/result.xml",
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n"
            " <g1 name=\"Двигатель\" ind=\"101\" jpg=\"data\\img\\g1.bmp\">\n"
            "  <details>\n"
            "   <d area=\"10;10;30;30\" npos=\"1\" zapas=\"+\" ndet=\"ABC-100\" variant=\"8V\" "
            "count=\"1\">Головка 8V</d>\n"
            "   <d area=\"10;10;30;30\" npos=\"1\" ndet=\"ABC-101\" variant=\"16V\" count=\"1\">Головка "
            "16V</d>\n"
            "   <d area=\"40;10;60;30*50;20;70;40\" npos=\"2\" ndet=\"abc-200\" count=\"2\">Крышка</d>\n"
            "   <d area=\"\" npos=\"3\" ndet=\"X-1\" variant=\"16v\" count=\"4\">Болт</d>\n"
            "  </details>\n"
            "  <link><g2 area=\"80;50;110;80\"/></link>\n"
            " </g1>\n"
            " <g2 name=\"Сцепление\" ind=\"201\" jpg=\"data\\img\\g2.jpg\">\n"
            "  <details><d area=\"1;1;9;9\" npos=\"1\" ndet=\"CL-1\" variant=\"8V\" count=\"1\">Диск</d>"
            "<d area=\"11;1;19;9\" npos=\"2\" ndet=\"CL-2\" variant=\"седан\" "
            "count=\"1\">Корзина</d></details>\n"
            " </g2>\n"
            " <g3 name=\"Кузов\" ind=\"301\"/>\n"
            "</root>\n");
        folder.writeBytes("data/img/g1.bmp", {});
        testPicture(120, 90).save(folder.path() + "data/img/g1.bmp", "BMP");
    }
};

void run(TfrmMain& w, const QString& action) {
    RHelpAction a;
    a.Action = action;
    w.HandleCommand(a);
}

QStringList comboCaptions(TSkComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

QStringList visibleRows(TSkListView* list) {
    QStringList out;
    for (int i = 0; i < list->RowCount(); ++i)
        if (!list->isRowHidden(i, QModelIndex())) out << list->Cell(i, 2);
    return out;
}

} // namespace

TEST(PictureView, ZoomLadderAndScaledRectangles) {
    const struct {
        double zoom;
        int steps;
        double expected;
    } rows[] = {{1.0, 1, 1.25}, {1.0, -1, 0.75}, {1.1, 1, 1.25},  {1.1, -1, 1.0}, {8.0, 1, 8.0},
                {0.1, -1, 0.1}, {1.0, 3, 2.0},   {0.4, -2, 0.25}, {20, -1, 6.0},  {1.0, 0, 1.0}};
    for (const auto& r : rows)
        EXPECT_DOUBLE_EQ(TPictureView::StepZoom(r.zoom, r.steps), r.expected) << r.zoom << " by " << r.steps;
    EXPECT_EQ(TPictureView::ScaleRect({10, 11, 30, 31, 4}, 2.0), (THotRect{20, 22, 60, 62, 4}));
    EXPECT_EQ(TPictureView::ScaleRect({10, 10, 30, 30, 0}, 1.25), (THotRect{13, 13, 38, 38, 0}));
}

TEST(PictureView, ScaledOverlayIsTheScaledPictureWithTheHighlightDrawnOnIt) {
    const QImage picture = testPicture(40, 30);
    const std::vector<THotRect> rects{{2, 2, 12, 12, 0}, {8, 8, 20, 25, 0}};
    for (const double scale : {2.0, 1.5, 0.5}) {
        const QSize size(qRound(40 * scale), qRound(30 * scale));
        std::vector<THotRect> scaledRects;
        for (const THotRect& r : rects)
            scaledRects.push_back(TPictureView::ScaleRect(r, scale));
        const QImage expected = TPictureOverlay::Composed(
            picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), scaledRects);
        EXPECT_EQ(TPictureView::ScaledOverlay(picture, size, rects), expected) << scale;
    }
}

// Above 100 % the picture is painted in pieces made from the picture's
// pixels under them: pieces join without seams whatever their size, and
// the highlight drawn on a piece is the exclusive-or of the scaled
// rectangles, as on the whole zoomed picture.
TEST(PictureView, ZoomedPiecesJoinAndCarryTheHighlight) {
    const QImage picture = testPicture(50, 40);
    const std::vector<THotRect> rects{{2, 2, 12, 12, 0}, {8, 8, 20, 25, 0}, {45, 30, 70, 60, 1}};
    for (const QSize size : {QSize(400, 320), QSize(63, 50), QSize(125, 100)}) {
        const QImage whole = TPictureView::ZoomedPiece(picture, size, rects, QRect(QPoint(0, 0), size));
        ASSERT_EQ(whole.size(), size);
        std::vector<THotRect> scaled;
        for (const THotRect& r : rects)
            scaled.push_back(TPictureView::ScaleRect(r, double(size.width()) / 50));
        EXPECT_EQ(whole, TPictureOverlay::Composed(
                             TPictureView::ZoomedPiece(picture, size, {}, QRect(QPoint(0, 0), size)), scaled))
            << size.width();
        for (const QRect piece :
             {QRect(0, 0, 7, 9), QRect(13, 21, 40, 17), QRect(size.width() - 5, size.height() - 3, 5, 3)}) {
            const QImage made = TPictureView::ZoomedPiece(picture, size, rects, piece);
            // Decoded pixels within one step of rounding.
            int worst = 0;
            for (int y = 0; y < piece.height(); ++y)
                for (int x = 0; x < piece.width(); ++x) {
                    const QRgb a = made.pixel(x, y), b = whole.pixel(piece.x() + x, piece.y() + y);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                }
            EXPECT_LE(worst, 1) << size.width() << " piece at " << piece.x() << "," << piece.y();
        }
    }
}

// A picture zoomed to 800 % spends memory on what is painted, not on the
// picture's zoomed size: no image of that size is made, the largest one is
// a piece, and what shows is the zoomed picture with its highlight.
TEST(PictureView, ZoomingInMakesNoImageOfTheZoomedSize) {
    ExtCatalogue c;
    testPicture(900, 700).save(c.folder.path() + "data/img/g1.bmp", "BMP");
    TfrmMain w;
    w.resize(900, 600);
    w.show();
    w.WorkRuntime()->ActivatePage();
    w.ShowGroup(w.GroupByKey("g1"), true);
    w.DetailList()->SelectRow(2);
    TPictureView* view = w.PictureView();
    view->SetZoom(TPictureView::MaxZoom);
    const double dpr = w.PictureBox()->devicePixelRatioF();
    EXPECT_EQ(w.PictureBox()->size(), QSize(7200, 5600));
    auto* area = qobject_cast<QScrollArea*>(w.WorkRuntime()->GetControl("scroll"));
    ASSERT_TRUE(area);
    for (const QPoint scrolled : {QPoint(0, 0), QPoint(3000, 2500), QPoint(7200, 5600)}) {
        area->horizontalScrollBar()->setValue(scrolled.x());
        area->verticalScrollBar()->setValue(scrolled.y());
        area->viewport()->repaint();
    }
    EXPECT_TRUE(view->ScaledImage().isNull());
    EXPECT_GT(view->LargestPaintImage(), 0) << "the view was painted";
    const qint64 piece = qint64(TPictureView::PieceEdge) * TPictureView::PieceEdge;
    EXPECT_LE(view->LargestPaintImage(), piece);
    // What a part of the box shows: the zoomed picture with the selected
    // part's rectangles (40;10;60;30 and 50;20;70;40) drawn on it.
    const QRect part(330, 90, 250, 260);
    QImage shown = w.PictureBox()->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1.0);
    EXPECT_LE(view->LargestPaintImage(), piece) << "a grab paints in pieces too";
    const QRect deviceArea(QPoint(qRound(330 * dpr), qRound(90 * dpr)), shown.size());
    EXPECT_EQ(shown, TPictureView::ZoomedPiece(w.Picture(), view->DeviceSize(), w.Session().RectsOfPart(2),
                                               deviceArea));
    EXPECT_NE(shown, TPictureView::ZoomedPiece(w.Picture(), view->DeviceSize(), {}, deviceArea));
}

// A zoomed copy made for a 200 % screen carries pixel ratio 2; the hover's
// rectangles must land on the same pixels as on a plain copy.
TEST(PictureView, HighlightOnAHighDensityCopyLandsOnTheSamePixels) {
    QImage plain = testPicture(60, 40);
    QImage dense = plain.copy();
    dense.setDevicePixelRatio(2.0);
    for (const THotRect& r : {THotRect{10, 5, 30, 20, 0}, THotRect{40, 30, 70, 50, 1}}) {
        TPictureOverlay::XorRect(plain, r);
        TPictureOverlay::XorRect(dense, r);
    }
    EXPECT_EQ(dense.devicePixelRatio(), 2.0);
    dense.setDevicePixelRatio(1.0);
    EXPECT_EQ(dense, plain);
}

TEST(PictureView, ZoomScalesBoxHitTestAndHighlightTogether) {
    ExtCatalogue c;
    TfrmMain w;
    w.resize(1000, 700);
    w.show();
    w.ShowGroup(w.GroupByKey("g1"), true);
    TPictureView* view = w.PictureView();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->Zoomed()) << "every picture starts at 100 %";
    EXPECT_EQ(w.PictureBox()->size(), QSize(120, 90));

    view->SetZoom(2.0);
    EXPECT_EQ(w.PictureBox()->size(), QSize(240, 180));
    // Box point (45, 45) is picture pixel (22, 22), inside part 0 at 2x.
    EXPECT_EQ(view->PicturePoint(QPointF(45.5, 45.5)), QPoint(22, 22));
    const QPoint p = view->PicturePoint(QPointF(100, 40));
    w.PictureMouseMove(p.x(), p.y());
    EXPECT_EQ(w.HighlightedPart(), 2);
    const double dpr = w.PictureBox()->devicePixelRatioF();
    const QSize device(qRound(120 * 2 * dpr), qRound(90 * 2 * dpr));
    EXPECT_EQ(view->DeviceSize(), device);
    EXPECT_TRUE(view->ScaledImage().isNull()) << "above 100 % no zoomed copy is made";
    // Over hover steps (parts, the link, empty spots) the box shows the
    // zoomed picture with the hovered rectangles drawn on it.
    QRandomGenerator random(3);
    for (int step = 0; step < 16; ++step) {
        const QPoint q = view->PicturePoint(QPointF(random.bounded(240), random.bounded(180)));
        w.PictureMouseMove(q.x(), q.y());
        const THit hit = w.HitTest(q.x(), q.y());
        const std::vector<THotRect> rects = hit.IsPart       ? w.Session().RectsOfPart(hit.Index)
                                            : hit.Index >= 0 ? w.Session().RectsOfLink(hit.Index)
                                                             : std::vector<THotRect>{};
        const QRect area(20, 10, 200, 150);
        QImage shown = w.PictureBox()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1.0);
        const QRect deviceArea(QPoint(qRound(20 * dpr), qRound(10 * dpr)), shown.size());
        ASSERT_EQ(shown, TPictureView::ZoomedPiece(w.Picture(), device, rects, deviceArea))
            << "step " << step;
    }

    // Ctrl+wheel zooms around the pointer; the keys step and fit; the
    // label of x_zoom_label follows every change.
    const auto zoomText = [&] { return w.WorkRuntime()->Find<TSkLabel>("zoom_text")->Caption(); };
    run(w, "x_zoom_actual");
    EXPECT_FALSE(view->Zoomed());
    EXPECT_EQ(w.PictureBox()->size(), QSize(120, 90));
    EXPECT_EQ(zoomText(), "Масштаб: 100 %");
    run(w, "x_zoom_in");
    EXPECT_DOUBLE_EQ(view->Zoom(), 1.25);
    EXPECT_EQ(zoomText(), "Масштаб: 125 %");
    run(w, "x_zoom_out");
    run(w, "x_zoom_out");
    EXPECT_DOUBLE_EQ(view->Zoom(), 0.75);
    EXPECT_EQ(zoomText(), "Масштаб: 75 %");
    run(w, "x_zoom_fit");
    EXPECT_GT(view->Zoom(), 1.0);
    EXPECT_LE(w.PictureBox()->width(), 1000);
    EXPECT_EQ(zoomText(), TPictureView::ZoomText(view->Zoom()));
    EXPECT_NE(zoomText(), "Масштаб: 75 %");
    QWheelEvent wheel(QPointF(10, 10), w.PictureBox()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    const double before = view->Zoom();
    QApplication::sendEvent(w.PictureBox(), &wheel);
    EXPECT_LT(view->Zoom(), before);
    EXPECT_EQ(zoomText(), TPictureView::ZoomText(view->Zoom()));

    // A new group starts at 100 % again.
    w.ShowGroup(w.GroupByKey("g2"), true);
    EXPECT_FALSE(view->Zoomed());
    EXPECT_EQ(w.PictureBox()->size(), QSize(200, 100));
    EXPECT_EQ(zoomText(), "Масштаб: 100 %");
}

TEST(PictureView, SelectingAPartScrollsItIntoViewWhenZoomed) {
    ExtCatalogue c;
    TfrmMain w;
    w.resize(700, 400);
    w.show();
    w.WorkRuntime()->ActivatePage();
    w.ShowGroup(w.GroupByKey("g1"), true);
    w.PictureView()->SetZoom(8.0);
    auto* area = qobject_cast<QScrollArea*>(w.WorkRuntime()->GetControl("scroll"));
    ASSERT_TRUE(area);
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    w.DetailList()->SelectRow(2); // area 40;10;60;30*50;20;70;40: the last rectangle at 400,160 zoomed
    const QRect view(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value(),
                     area->viewport()->width(), area->viewport()->height());
    const QRect part = QRect(QPoint(50 * 8, 20 * 8), QPoint(70 * 8 - 1, 40 * 8 - 1))
                           .translated(w.PictureBox()->mapTo(area->widget(), QPoint(0, 0)));
    EXPECT_TRUE(view.intersects(part))
        << "view " << view.x() << "," << view.y() << " " << view.width() << "x" << view.height() << " range "
        << area->horizontalScrollBar()->maximum() << "," << area->verticalScrollBar()->maximum() << " box "
        << w.PictureBox()->width() << " content " << area->widget()->width();
    EXPECT_GE(part.left(), view.left());
    EXPECT_GE(part.top(), view.top());
}

TEST(PictureView, OutlinesTipsAndMarkedRow) {
    ExtCatalogue c;
    TfrmMain w;
    w.show();
    w.ShowGroup(w.GroupByKey("g1"), true);
    QImage plain = w.PictureBox()->grab().toImage();
    run(w, "x_show_areas");
    EXPECT_TRUE(w.PictureView()->ShowAreas());
    auto* button = qobject_cast<TSkSpeedButton*>(w.WorkRuntime()->GetControl("sb_areas"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->Down()) << "the button shows the state the key set";
    const QImage outlined = w.PictureBox()->grab().toImage();
    EXPECT_NE(outlined, plain);
    run(w, "x_show_areas");
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(w.PictureBox()->grab().toImage(), plain);
    // The outlines are drawn over the overlay, never into it.
    EXPECT_EQ(w.Overlay(), w.Picture());

    // Hovering a callout marks its row, and the selection stays.
    w.DetailList()->SelectRow(0);
    w.PictureMouseMove(55, 15);
    EXPECT_EQ(w.DetailList()->MarkedRow(), 2);
    EXPECT_EQ(w.DetailList()->SelectedRow(), 0);
    w.PictureMouseLeave();
    EXPECT_EQ(w.DetailList()->MarkedRow(), -1);

    // A marked row out of view scrolls into view; selection and current row stay.
    TSkListView* list = w.DetailList();
    // Room for two rows.
    list->setFixedHeight(list->header()->height() + 2 * list->RowHeight() + 2 * list->frameWidth() + 2);
    QApplication::processEvents(); // the viewport follows the list's new height
    list->scrollToTop();
    const QModelIndex third = list->Model()->index(2, 0);
    ASSERT_FALSE(list->viewport()->rect().contains(list->visualRect(third)));
    w.PictureMouseMove(55, 15);
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(third)));
    EXPECT_EQ(list->SelectedRow(), 0);
    EXPECT_EQ(list->currentIndex().row(), 0);
    w.PictureMouseLeave();
}

TEST(PartsTools, CopyMenuAndOrderItem) {
    ExtCatalogue c;
    TfrmMain w;
    w.show();
    w.ShowGroup(w.GroupByKey("g1"), true);
    TPartsTools* tools = w.PartsTools();
    ASSERT_TRUE(tools);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    run(w, "x_copy_number");
    EXPECT_EQ(clipboard->text(), "") << "nothing selected, nothing copied";
    w.DetailList()->SelectRow(2);
    run(w, "x_copy_number");
    EXPECT_EQ(clipboard->text(), "abc-200");
    run(w, "x_copy_row");
    EXPECT_EQ(clipboard->text(), "2\t\tabc-200\t\t2\tКрышка");
    EXPECT_EQ(tools->NumberOf(99), "");

    // The menu offers the order list only where its verb exists.
    auto texts = std::make_shared<QStringList>();
    QTimer::singleShot(0, [texts] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) *texts << a->text();
            menu->close();
        }
    });
    tools->ShowPartMenu(0, QPoint(100, 100));
    QStringList expected{"Копировать номер детали", "Копировать строку"};
    if (IsCatalogueVerb(TPartsTools::OrderVerb)) expected << "Добавить в заказ";
    EXPECT_EQ(*texts, expected);

    // A right click on a callout opens the part's menu, not the fast-go window.
    texts->clear();
    QTimer::singleShot(0, [texts] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            *texts << menu->actions().first()->text();
            menu->close();
        }
    });
    w.PictureMouseUp(Qt::RightButton, 20, 20, QPoint(200, 200));
    EXPECT_EQ(*texts, QStringList{"Копировать номер детали"});
    EXPECT_FALSE(w.FastGoWindow()->isVisible());
}

TEST(PartsTools, VariantFilterHidesRowsDimsCalloutsAndHoldsAcrossGroups) {
    ExtCatalogue c;
    TfrmMain w;
    w.show();
    w.ShowGroup(w.GroupByKey("g1"), true);
    auto* combo = qobject_cast<TSkComboBox*>(w.WorkRuntime()->GetControl("cb_variant"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(comboCaptions(combo), (QStringList{"Все", "8V", "16V"}));
    TSkListView* list = w.DetailList();
    EXPECT_EQ(visibleRows(list).size(), 4);

    const struct {
        const char* variant;
        QStringList rows;
    } table[] = {
        {"8V", {"ABC-100", "abc-200"}},
        {"16V", {"ABC-101", "abc-200", "X-1"}}, // letter case aside
        {"", {"ABC-100", "ABC-101", "abc-200", "X-1"}},
    };
    for (const auto& row : table) {
        run(w, QString("x_variant*") + row.variant);
        EXPECT_EQ(visibleRows(list), row.rows) << row.variant;
    }

    run(w, "x_variant*8V");
    EXPECT_EQ(combo->currentText(), "8V");
    // The 16V callout shares the 8V one's place: the hit is the 8V part's.
    // A callout of another variant alone does not hit.
    EXPECT_EQ(w.HitTest(20, 20), (THit{0, true}))
        << "the later-listed 16V callout is hidden: the 8V one under it hits";
    EXPECT_EQ(w.HitTest(45, 15), (THit{2, true}));
    EXPECT_EQ(w.PictureView()->Dimmed(), (std::vector<bool>{false, true, false, true}));

    // Another group: the choice holds.
    w.ShowGroup(w.GroupByKey("g2"), true);
    EXPECT_EQ(comboCaptions(combo), (QStringList{"Все", "8V", "седан"}));
    EXPECT_EQ(combo->currentText(), "8V");
    EXPECT_EQ(visibleRows(list), QStringList{"CL-1"});
    // A group without the chosen variant keeps the choice and lists only
    // the parts common to every variant.
    w.ShowGroup(w.GroupByKey("g3"), true);
    EXPECT_EQ(combo->currentText(), "Все");
    EXPECT_FALSE(combo->isEnabled());
    w.ShowGroup(w.GroupByKey("g1"), true);
    EXPECT_EQ(combo->currentText(), "8V");
    EXPECT_EQ(visibleRows(list), (QStringList{"ABC-100", "abc-200"}));
}

TEST(PictureView, WithoutTheKeysThePictureBehavesAsBefore) {
    ExtCatalogue c(false);
    TfrmMain w;
    w.show();
    w.ShowGroup(w.GroupByKey("g1"), true);
    const QImage before = w.PictureBox()->grab().toImage();
    QWheelEvent wheel(QPointF(10, 10), w.PictureBox()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.PictureBox(), &wheel);
    EXPECT_FALSE(w.PictureView()->Zoomed());
    w.PictureMouseMove(55, 15);
    EXPECT_EQ(w.DetailList()->MarkedRow(), -1) << "no marked row without x_part_tips";
    EXPECT_EQ(w.DetailList()->contextMenuPolicy(), Qt::DefaultContextMenu);
    w.PictureMouseLeave();
    EXPECT_EQ(w.PictureBox()->grab().toImage(), before);
}

// Every extension key of the window-made objects has its help row.
TEST(PictureView, HostObjectKeysHaveHelp) {
    for (const char* type : {"list_view", "paint_box"})
        for (const QString& key : HostObjectKeys(type))
            EXPECT_TRUE(KeyHelp(type, key)) << type << "." << key.toStdString();
}

// The demo's windows built from description files with every extension key
// and every command of an extension verb taken out: the work page works as
// the plain one does.
TEST(PictureView, DemoWithoutExtensionKeysBehavesAsBefore) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    const QString demo = QDir::cleanPath(QStringLiteral(AUTOPARTS_SOURCE_DIR "/demo")) + "/";
    const QRegularExpression extensionKey(QStringLiteral("^\\s*x_\\w*\\s*="),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression extensionVerb(QStringLiteral("(^[^=]*=|\\*|//)\\s*x_\\w+"),
                                           QRegularExpression::CaseInsensitiveOption);
    int dropped = 0;
    QDirIterator it(demo, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = file.mid(demo.size());
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        if (relative.startsWith("struct_") && relative.endsWith(".txt")) {
            QStringList kept;
            for (const QString& line :
                 QStringDecoder("windows-1251").decode(bytes).operator QString().split("\r\n")) {
                if (extensionKey.match(line).hasMatch() || extensionVerb.match(line).hasMatch()) {
                    ++dropped;
                    continue;
                }
                kept << line;
            }
            bytes = ToCp1251(kept.join("\r\n"));
        }
        folder.writeBytes(relative, bytes);
    }
    EXPECT_GT(dropped, 0) << "the demo switches the extensions on";

    TfrmMain w;
    w.resize(1100, 760);
    w.show();
    const pugi::xml_node group = w.GroupByKey("g1003");
    ASSERT_TRUE(group);
    w.ShowGroup(group, true);
    TSkListView* list = w.DetailList();
    ASSERT_GT(list->RowCount(), 0);
    for (int i = 0; i < list->RowCount(); ++i)
        EXPECT_FALSE(list->isRowHidden(i, QModelIndex())) << i;
    EXPECT_EQ(list->contextMenuPolicy(), Qt::DefaultContextMenu);
    EXPECT_EQ(w.PictureBox()->size(), w.Picture().size());

    QWheelEvent wheel(QPointF(10, 10), w.PictureBox()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.PictureBox(), &wheel);
    EXPECT_FALSE(w.PictureView()->Zoomed());
    ASSERT_FALSE(w.PartRects().empty());
    const THotRect& r = w.PartRects().front();
    w.PictureMouseMove((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_EQ(w.HighlightedPart(), r.Index);
    EXPECT_EQ(list->MarkedRow(), -1);
    EXPECT_FALSE(w.PictureView()->ShowAreas());
    EXPECT_TRUE(w.PictureView()->Dimmed().empty());
    // The box shows the overlay pixel for pixel.
    EXPECT_EQ(w.PictureBox()->grab().toImage().convertToFormat(QImage::Format_RGB32),
              w.Overlay().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(rec->shown().isEmpty()) << rec->shown().join(" | ").toStdString();
}

namespace {

// The extension catalogue with a group g4 whose part of position 1 has two
// variants, the second row without an area of its own, and a part of
// position 3 without any area.
struct SharedCallouts : ExtCatalogue {
    SharedCallouts() {
        folder.writeText(
            "data/result.xml",
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n"
            " <g4 name=\"Бак\" ind=\"1101\" jpg=\"data\\img\\g1.bmp\">\n"
            "  <details>\n"
            "   <d area=\"10;10;30;30\" npos=\"1\" ndet=\"T-10\" variant=\"седан\" count=\"1\">Бак</d>\n"
            "   <d area=\"\" npos=\"1\" ndet=\"T-11\" variant=\"универсал\" count=\"1\">Бак (универсал)</d>\n"
            "   <d area=\"40;10;60;30\" npos=\"2\" ndet=\"T-20\" count=\"1\">Крышка</d>\n"
            "   <d area=\"\" npos=\"3\" ndet=\"T-30\" count=\"2\">Хомут</d>\n"
            "  </details>\n"
            " </g4>\n"
            "</root>\n");
    }
};

} // namespace

// A row without an area shows the callout of its position's row: hover,
// selection, the find window's selection, clicks, tips and the variant
// filter all treat the callout as that row's too.
TEST(SharedCallouts, RowsOfOnePositionShareTheCallout) {
    SharedCallouts c;
    TfrmMain w;
    w.show();
    w.ShowGroup(w.GroupByKey("g4"), true);
    TSkListView* list = w.DetailList();
    ASSERT_EQ(list->RowCount(), 4);
    std::vector<bool> checked;
    for (int i = 0; i < 4; ++i)
        checked.push_back(list->Model()->Checked(i));
    EXPECT_EQ(checked, (std::vector<bool>{true, true, true, false})) << "a row with a callout is checked";

    const THotRect callout{10, 10, 30, 30, 0};
    const QImage lit = TPictureOverlay::Composed(w.Picture(), {callout});
    const pugi::xml_node details = w.GroupByKey("g4").child("details");
    struct Row {
        const char* name;
        std::function<void()> select;
        bool lit;
    } rows[] = {
        {"the variant's row selected", [&] { list->SelectRow(1); }, true},
        {"the variant found", [&] { w.SelectPart(ElementAt(details, 1), true); }, true},
        {"the carrier's row selected", [&] { list->SelectRow(0); }, true},
        {"a row whose position has no area", [&] { list->SelectRow(3); }, false},
    };
    for (const Row& row : rows) {
        list->SelectRow(2);
        row.select();
        EXPECT_EQ(w.Overlay(), row.lit ? lit : w.Picture()) << row.name;
    }

    // A click on the callout selects the first row of the position, or
    // keeps the selected one when it shares the callout.
    list->SelectRow(-1);
    w.Session().SetSelectedPart(-1);
    w.PictureMouseUp(Qt::LeftButton, 20, 20, QPoint());
    EXPECT_EQ(list->SelectedRow(), 0);
    list->SelectRow(1);
    w.PictureMouseUp(Qt::LeftButton, 20, 20, QPoint());
    EXPECT_EQ(list->SelectedRow(), 1);

    // The filter on the variant without an area: its callout stays lit,
    // hits and marks its row, and the tip names it.
    const struct {
        const char* variant;
        THit hit;
        bool dimmed;
    } filters[] = {
        {"универсал", {1, true}, false},
        {"седан", {0, true}, false},
        {"", {0, true}, false},
    };
    for (const auto& f : filters) {
        run(w, QString("x_variant*") + f.variant);
        list->SelectRow(-1);
        w.Session().SetSelectedPart(-1);
        w.PictureMouseLeave();
        EXPECT_EQ(w.HitTest(20, 20), f.hit) << f.variant;
        const QRgb inside = w.PictureBox()->grab(QRect(20, 20, 1, 1)).toImage().pixel(0, 0);
        EXPECT_EQ(inside == w.Picture().pixel(20, 20), !f.dimmed)
            << f.variant << ": the callout is not dimmed";
        w.PictureMouseMove(20, 20);
        EXPECT_EQ(w.DetailList()->MarkedRow(), f.hit.Index) << f.variant;
        EXPECT_EQ(w.Overlay(), lit) << f.variant;
        const QString tip = QToolTip::text();
        EXPECT_TRUE(tip.startsWith("<b>" + XmlAttribute(ElementAt(details, f.hit.Index), "ndet") + "</b>"))
            << f.variant << ": " << tip.toStdString();
        EXPECT_EQ(tip.contains("T-11"), QString(f.variant) != "седан")
            << f.variant << ": shown rows of the callout";
        w.PictureMouseLeave();
    }
    // A variant of another body: the callout of its position goes dim when
    // every row sharing it is hidden.
    run(w, "x_variant*хэтчбек");
    EXPECT_EQ(w.HitTest(20, 20), (THit{}));
    EXPECT_NE(w.PictureBox()->grab(QRect(20, 20, 1, 1)).toImage().pixel(0, 0), w.Picture().pixel(20, 20));
}
