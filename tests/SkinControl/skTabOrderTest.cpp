// Tab follows a window from top to bottom and left to right, container by
// container, whatever order its controls were made in; the focus ring
// shows on a control of any colour.

#include "SkinControl/skTabOrder.h"
#include "SkinControl/skButton.h"
#include "SkinControl/skFocusRing.h"
#include "SkinControl/skScrollBox.h"
#include "SkinControl/uFORM.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

QStringList names(const QList<QWidget*>& widgets) {
    QStringList out;
    for (const QWidget* w : widgets)
        out << w->objectName();
    return out;
}

template <typename T> T* make(QWidget* parent, const char* name, const QRect& geometry) {
    auto* w = new T(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

// A page like the group page, made bottom first and right to left: a bar at
// the bottom, a picture (a scroll box with a button inside) beside a list,
// a tool bar with a spin box, a label and a disabled button, a top bar.
struct Page {
    QWidget root;
    QSpinBox* spin;
    QPushButton* inner;
    Page() {
        root.resize(600, 400);
        auto* bottom = make<QFrame>(&root, "bottom", {0, 360, 600, 40});
        make<QPushButton>(bottom, "b_right", {500, 5, 80, 30});
        make<QPushButton>(bottom, "b_left", {10, 6, 80, 30});
        make<QTreeView>(&root, "list", {400, 90, 200, 270});
        auto* scroll = make<TSkScrollBox>(&root, "picture", {0, 90, 396, 270});
        inner = make<QPushButton>(scroll->widget(), "in_picture", {20, 20, 60, 24});
        auto* tools = make<QFrame>(&root, "tools", {0, 50, 600, 40});
        make<QLabel>(tools, "label", {4, 10, 40, 20});
        make<QPushButton>(tools, "t_disabled", {300, 5, 60, 30})->setEnabled(false);
        spin = make<QSpinBox>(tools, "t_spin", {200, 5, 60, 30});
        make<QComboBox>(tools, "t_combo", {50, 4, 120, 30});
        make<QPushButton>(tools, "t_hidden", {380, 5, 60, 30})->hide();
        auto* top = make<QFrame>(&root, "top", {0, 0, 600, 50});
        make<QPushButton>(top, "n_right", {480, 9, 100, 34});
        make<QLineEdit>(top, "n_edit", {120, 10, 200, 28});
        make<QPushButton>(top, "n_left", {10, 8, 100, 34});
    }
};

} // namespace

TEST(TabOrder, FollowsThePageTopToBottomLeftToRight) {
    Page page;
    const QStringList expected{"n_left",  "n_edit",     "n_right", "t_combo", "t_spin",
                               "picture", "in_picture", "list",    "b_left",  "b_right"};
    EXPECT_EQ(names(TabChain(&page.root)), expected);

    // Each step from the control before; from a control's inner part (the
    // spin box's editor) as from the control; from outside to an end.
    const struct {
        const char* name;
        QWidget* from;
        bool next;
        const char* to;
    } rows[] = {
        {"first", page.root.findChild<QWidget*>("n_left"), true, "n_edit"},
        {"wraps forward", page.root.findChild<QWidget*>("b_right"), true, "n_left"},
        {"wraps back", page.root.findChild<QWidget*>("n_left"), false, "b_right"},
        {"into the picture's controls", page.root.findChild<QWidget*>("picture"), true, "in_picture"},
        {"out of them", page.inner, true, "list"},
        {"back to the picture", page.inner, false, "picture"},
        {"from a spin box's editor", page.spin->findChild<QLineEdit*>(), true, "picture"},
        {"from nowhere", nullptr, true, "n_left"},
        {"from nowhere back", nullptr, false, "b_right"},
    };
    for (const auto& row : rows) {
        QWidget* to = NextInTabChain(&page.root, row.from, row.next);
        ASSERT_TRUE(to) << row.name;
        EXPECT_EQ(to->objectName(), row.to) << row.name;
    }
    EXPECT_EQ(NextInTabChain(nullptr, nullptr, true), nullptr);
}

// A described window: the Tab key itself walks the chain, and the focus
// it gives shows the ring.
TEST(TabOrder, TheTabKeyOfADescribedWindowWalksTheChain) {
    TfrmFORM form;
    form.CreateNotebook();
    QWidget* page = form.Notebook()->Page(0);
    auto* right = new TSkButton(page);
    right->setObjectName("right");
    right->setGeometry(200, 10, 80, 30);
    auto* below = new TSkButton(page);
    below->setObjectName("below");
    below->setGeometry(10, 60, 80, 30);
    auto* left = new TSkButton(page);
    left->setObjectName("left");
    left->setGeometry(10, 12, 80, 30);
    form.resize(400, 200);
    form.show();
    QApplication::setActiveWindow(&form);
    left->setFocus(Qt::OtherFocusReason);
    QStringList visited;
    for (int i = 0; i < 3; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, (QStringList{"right", "below", "left"}));
    EXPECT_TRUE(TFocusRing::Of(left)->isVisible());
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &back);
    EXPECT_EQ(QApplication::focusWidget(), below);
    EXPECT_TRUE(TFocusRing::Of(below)->isVisible());
}

namespace {

double luminance(QRgb c) {
    const auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// The ring stands out from the control whatever the control's colour, the
// ring's own colour included (an orange button under an orange ring).
TEST(FocusRing, ShowsOnAControlOfAnyColour) {
    const char* ring = "#F07D00";
    for (const char* background : {"#F07D00", "#FFFFFF", "#12325B", "#000000", "#7F7F7F"}) {
        QWidget window;
        window.resize(200, 80);
        auto* other = new TSkButton(&window);
        other->setGeometry(0, 0, 10, 10);
        auto* b = new TSkButton(&window);
        b->setGeometry(40, 20, 120, 40);
        b->setStyleSheet(
            QString("QPushButton { background: %1; border: none; selection-background-color: %2; }")
                .arg(background, ring));
        window.show();
        QApplication::setActiveWindow(&window);
        other->setFocus(Qt::OtherFocusReason);
        const QImage plain = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        b->setFocus(Qt::TabFocusReason);
        const QImage focused = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb fill = QColor(background).rgb();
        // Across the left edge, at mid height and at the top edge, at mid width.
        double best = 1, bestTop = 1;
        for (int i = 0; i < 6; ++i) {
            best = std::max(best, contrast(focused.pixel(i, focused.height() / 2), fill));
            bestTop = std::max(bestTop, contrast(focused.pixel(focused.width() / 2, i), fill));
        }
        EXPECT_EQ(plain.pixel(plain.width() / 2, 2), fill) << background << ": the button's own colour";
        EXPECT_GE(best, 3.0) << background;
        EXPECT_GE(bestTop, 3.0) << background;
    }
}

// The picture's scroll box shows its ring above the picture inside it.
TEST(FocusRing, ShowsOnAScrollBoxAboveItsContent) {
    QWidget window;
    window.resize(300, 200);
    auto* other = new TSkButton(&window);
    other->setGeometry(0, 0, 10, 10);
    auto* box = new TSkScrollBox(&window);
    box->setGeometry(20, 20, 200, 150);
    box->SetColor(Qt::white);
    auto* picture = new QLabel(box->widget());
    picture->setAutoFillBackground(true);
    picture->setStyleSheet("background: #F07D00");
    picture->setGeometry(0, 0, 400, 300);
    box->UpdateContentSize();
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus(Qt::OtherFocusReason);
    const QImage plain = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    box->setFocus(Qt::TabFocusReason);
    const QImage focused = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int changed = 0;
    for (int i = 0; i < 5; ++i)
        if (contrast(focused.pixel(i, 75), plain.pixel(i, 75)) >= 3.0) ++changed;
    EXPECT_GT(changed, 0);
}
