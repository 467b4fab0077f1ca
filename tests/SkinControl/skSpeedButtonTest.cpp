// Push and speed buttons: the click's action value, latching with a hint per
// state, groups of which one is down, the drop-down menu, show or hide.

#include "SkinControl/skSpeedButton.h"
#include "SkinControl/skButton.h"
#include "SkinControl/skFocusRing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <gtest/gtest.h>

TEST(Buttons, ClickRaisesTheActionWithThePosition) {
    QWidget parent;
    auto* b = new TSkButton(&parent);
    auto* sb = new TSkSpeedButton(&parent);
    // Both kinds of button go through the same action path, reached through AsSkControl.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(b), static_cast<QAbstractButton*>(sb)}) {
        QObject* sender = nullptr;
        TSkControl* c = AsSkControl(button);
        c->OnAction = [&](QObject* s) { sender = s; };
        button->click();
        EXPECT_EQ(sender, button);
        // A click records a position but carries no value.
        EXPECT_TRUE(c->ActionValue().position);
        EXPECT_FALSE(c->ActionValue().hasValue);
    }
    // A speed button without a menu takes no focus and is drawn raised.
    EXPECT_EQ(sb->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(sb->autoRaise());
}

TEST(Buttons, ShowOrHideToggles) {
    QWidget parent;
    auto* b = new TSkButton(&parent);
    auto* sb = new TSkSpeedButton(&parent);
    // Neither button was hidden explicitly, so the first call hides it and the second shows it
    // again.
    b->ShowOrHide();
    sb->ShowOrHide();
    EXPECT_TRUE(b->isHidden());
    EXPECT_TRUE(sb->isHidden());
    b->ShowOrHide();
    sb->ShowOrHide();
    EXPECT_FALSE(b->isHidden());
    EXPECT_FALSE(sb->isHidden());
}

TEST(SpeedButton, HintFollowsTheLatch) {
    QWidget parent;
    TSkSpeedButton b(&parent);
    b.setToolTip("plain");
    b.HintDown = "press to release";
    b.HintUp = "press to hold";
    // The array is indexed by n % 2. Odd n leaves the button latched and expects index 1, "press
    // to release"; even n expects index 0.
    const char* expected[] = {"press to hold", "press to release"};
    EXPECT_EQ(b.toolTip(), "plain"); // before the first toggle
    for (int n = 1; n <= 4; ++n) {
        b.ToggleLatch();
        EXPECT_EQ(b.isChecked(), n % 2 == 1);
        EXPECT_EQ(b.Latched, n % 2 == 1);
        EXPECT_EQ(b.toolTip(), expected[n % 2]);
    }
}

TEST(SpeedButton, DownFromOutsideCopiesIntoTheLatchButLeavesTheHint) {
    QWidget parent;
    TSkSpeedButton b(&parent);
    b.setToolTip("plain");
    b.HintDown = "down";
    b.HintUp = "up";
    // SetDown checks the button and copies the state into Latched, but leaves the tooltip
    // unchanged.
    b.SetDown(true);
    EXPECT_TRUE(b.isChecked());
    EXPECT_TRUE(b.Latched);
    EXPECT_EQ(b.toolTip(), "plain");
    b.ToggleLatch(); // releases, because the latch was copied
    EXPECT_FALSE(b.isChecked());
    EXPECT_EQ(b.toolTip(), "up");
}

TEST(SpeedButton, AButtonWithoutGroupSpringsBack) {
    QWidget parent;
    TSkSpeedButton b(&parent);
    // With no group, a click on an unlatched button springs back up.
    b.click();
    EXPECT_FALSE(b.isChecked());
    b.SetDown(true);
    b.click(); // a click leaves a latched plain button down
    EXPECT_TRUE(b.isChecked());
}

TEST(SpeedButton, AGroupInOneParentHasOneButtonDown) {
    QWidget parent, other;
    // 'elsewhere' has a different parent and 'free' gets no group; both are used to show what a
    // group click leaves alone.
    TSkSpeedButton a(&parent), b(&parent), c(&parent), free(&parent), elsewhere(&other);
    for (TSkSpeedButton* x : {&a, &b, &c, &elsewhere})
        x->SetGroupIndex(1);
    // This moves c into group 2, so only a, b and elsewhere share group 1.
    c.SetGroupIndex(2);

    a.click();
    EXPECT_TRUE(a.isChecked());
    a.click(); // clicking the down button keeps it down
    EXPECT_TRUE(a.isChecked());

    c.SetDown(true);
    elsewhere.SetDown(true);
    free.SetDown(true);
    // b's click releases only a, the one down button with the same parent and group.
    b.click();
    EXPECT_FALSE(a.isChecked());
    EXPECT_TRUE(b.isChecked());
    EXPECT_TRUE(c.isChecked()) << "another group";
    EXPECT_TRUE(elsewhere.isChecked()) << "another parent";
    EXPECT_TRUE(free.isChecked()) << "no group";

    // A latched button released by its group latches again on one toggle.
    a.ToggleLatch();
    EXPECT_TRUE(a.isChecked());
    EXPECT_FALSE(b.isChecked());
    // The group release also cleared b's latch, so one toggle is enough to latch b again.
    EXPECT_FALSE(b.Latched);
    b.ToggleLatch();
    EXPECT_TRUE(b.isChecked());
    EXPECT_FALSE(a.isChecked());
    EXPECT_FALSE(a.Latched);

    // With AllowAllUp, a down button in a group can be clicked up, leaving no button down.
    b.AllowAllUp = true;
    b.click();
    EXPECT_FALSE(b.isChecked());
}

TEST(SpeedButton, MenuShowsADropDownArrow) {
    QWidget parent;
    TSkSpeedButton b(&parent);
    QMenu menu;
    b.SetMenu(&menu);
    EXPECT_EQ(b.menu(), &menu);
    // Setting a menu switches the popup mode so the drop-down arrow shows.
    EXPECT_EQ(b.popupMode(), QToolButton::MenuButtonPopup);
    b.SetMenu(nullptr);
    EXPECT_EQ(b.menu(), nullptr);
}

// A button with a menu is a choice the keyboard must reach: it takes the
// focus, and the keys that open a drop-down open its menu; a click anywhere
// opens it when the button has no action of its own.
TEST(SpeedButton, AButtonWithAMenuIsReachedAndOpenedFromTheKeyboard) {
    QWidget parent;
    TSkSpeedButton b(&parent);
    QMenu menu;
    menu.addAction("A");
    b.SetMenu(&menu);
    // With a menu set, the button takes the focus.
    EXPECT_EQ(b.focusPolicy(), Qt::StrongFocus);
    struct Row {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    } rows[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier, true},
        {"Down alone", Qt::Key_Down, Qt::NoModifier, false},
        {"a letter", Qt::Key_A, Qt::NoModifier, false},
    };
    for (const Row& row : rows) {
        QKeyEvent press(QEvent::KeyPress, row.key, row.modifiers);
        QApplication::sendEvent(&b, &press);
        EXPECT_EQ(menu.isVisible(), row.opens) << row.name;
        // The menu is hidden after each row, so every row starts from a closed menu.
        menu.hide();
    }

    bool raised = false;
    b.OnAction = [&](QObject*) { raised = true; };
    b.click();
    EXPECT_TRUE(menu.isVisible()) << "no action: the click opens the menu";
    EXPECT_FALSE(raised);
    menu.hide();
    // A non-empty ActionText makes the click run the action instead of opening the menu.
    b.ActionText = "menu_show*m";
    b.click();
    EXPECT_TRUE(raised) << "with an action the click runs it";
    EXPECT_FALSE(menu.isVisible());

    b.SetMenu(nullptr);
    EXPECT_EQ(b.focusPolicy(), Qt::NoFocus) << "without a menu it takes no focus again";
}

// The focus ring shows for focus that came from the keyboard only.
TEST(Buttons, FocusRingShowsForKeyboardFocusOnly) {
    QWidget window;
    window.resize(300, 100);
    auto* first = new TSkButton(&window);
    auto* b = new TSkButton(&window);
    b->setGeometry(100, 10, 80, 30);
    window.show();
    QApplication::setActiveWindow(&window);
    // TFocusRing::Of returns the ring attached to b; it exists before b ever has the focus.
    TFocusRing* ring = TFocusRing::Of(b);
    ASSERT_NE(ring, nullptr);
    struct Row {
        const char* name;
        Qt::FocusReason reason;
        bool shown;
    } rows[] = {
        {"Tab", Qt::TabFocusReason, true},
        {"a click", Qt::MouseFocusReason, false},
        {"Shift+Tab", Qt::BacktabFocusReason, true},
        {"a hot key", Qt::ShortcutFocusReason, true},
    };
    for (const Row& row : rows) {
        // Moving the focus to the other button first means each row starts with the ring hidden.
        first->setFocus(Qt::OtherFocusReason);
        EXPECT_FALSE(ring->isVisible()) << row.name << ": focus elsewhere, no ring";
        b->setFocus(row.reason);
        EXPECT_EQ(ring->isVisible(), row.shown) << row.name;
        // The ring covers the whole of the button's rect.
        EXPECT_EQ(ring->geometry(), b->rect()) << row.name;
    }
}
