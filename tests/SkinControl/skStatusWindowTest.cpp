#include "SkinControl/skStatusWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

// Waiting for work of unknown length: the window shows the text with a moving
// bar and no cancel button while the work runs, and goes away when it ends.
TEST(StatusWindow, WaitUntilShowsABusyBarWithoutCancelUntilDone) {
    QWidget owner;
    TStatusWindow status(&owner, "Загрузка", owner.font());
    int polls = 0;
    bool sawWindow = false;
    status.WaitUntil("Загрузка каталога", [&] {
        if (++polls < 4) {
            sawWindow = status.isVisible() && status.findChild<QLabel*>()->text() == "Загрузка каталога" &&
                        status.findChild<QProgressBar*>()->maximum() == 0 &&
                        !status.findChild<QPushButton*>("cancel")->isVisible();
            return false;
        }
        return true;
    });
    EXPECT_TRUE(sawWindow);
    EXPECT_EQ(polls, 4);
    EXPECT_FALSE(status.isVisible());
}
