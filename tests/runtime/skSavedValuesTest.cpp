// Saved window positions and registry values of a described window.

#include "SkinControl/uFORM.h"
#include "platform/RegistryStore.h"
#include "runtime/skUseStract.h"
#include "support/TestSupport.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace {
// Each test gets its own registry path from a fresh UUID, so values left by another test or an
// earlier run cannot satisfy this test's checks.
QString uniqueKey() {
    return "Software\\Test\\" + QUuid::createUuid().toString(QUuid::Id128);
}
} // namespace

TEST(SavedPosition, WrittenOnDestructionTopBeforeLeft) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    const QString key = uniqueKey();
    // The position is saved only when save_pos and reg_dat are both given, and it is written when
    // the runtime is destroyed at the end of the inner block.
    folder.writeText("test.txt", "[main]\ntype=form\nsave_pos=1\nreg_dat=" + key + "\n");
    {
        TfrmFORM form;
        form.setObjectName("frmTest");
        TSkStract rt(&form, "test.txt");
        rt.Build();
        form.setGeometry(10, 20, 800, 600);
    }
    // Geometry (10, 20, 800, 600) is stored as "20;10;800;600;0": the top comes first, then left,
    // width and height, and the last field is checked here as 0.
    EXPECT_EQ(RegistryStore::ReadString(key, "pos_frmTest").value_or("none"), "20;10;800;600;0");
    EXPECT_TRUE(rec->shown().isEmpty());
}

TEST(SavedPosition, OnlyWithSavePosAndReportedWithoutRegDat) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    const QString key = uniqueKey();
    folder.writeText("plain.txt", "[main]\ntype=form\nreg_dat=" + key + "\n");
    folder.writeText("noreg.txt", "[main]\ntype=form\nsave_pos=1\n");
    {
        TfrmFORM form;
        TSkStract rt(&form, "plain.txt");
        rt.Build();
    }
    // plain.txt has reg_dat but no save_pos, so destroying its runtime must not even create the
    // key.
    EXPECT_FALSE(RegistryStore::KeyExists(key));
    {
        TfrmFORM form;
        TSkStract rt(&form, "noreg.txt");
        rt.Build();
        // Messages from Build are cleared, so the check below sees only what the destructor
        // reports: save_pos without reg_dat.
        rec->clear();
    }
    EXPECT_EQ(rec->shown(), QStringList{"noreg.txt\r\nWriteReg. Укажите путь в реестре (reg_dat для form)"});
}

TEST(SavedPosition, ReadBackAndMalformedValuesRaise) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    const QString key = uniqueKey();
    folder.writeText("test.txt", "[main]\ntype=form\nsave_pos=1\nreg_dat=" + key + "\n");
    // The stored value is written before Build so that Build reads it back and applies it to the
    // form.
    RegistryStore::WriteString(key, "pos_frmTest", "40;30;500;400;0");
    {
        TfrmFORM form;
        form.setObjectName("frmTest");
        TSkStract rt(&form, "test.txt");
        rt.Build();
        // The stored width and height of 500 by 400 are applied to the form.
        EXPECT_EQ(form.geometry().size(), QSize(500, 400));
        // Saving is switched off so the destructor does not write this form's position back over
        // the value that the next step stores.
        rt.SetSavePos(false);
    }
    // The first field "x" is not an integer, so reading the position during Build must throw.
    RegistryStore::WriteString(key, "pos_frmTest", "x;30;500;400;0");
    TfrmFORM form;
    form.setObjectName("frmTest");
    TSkStract rt(&form, "test.txt");
    EXPECT_ANY_THROW(rt.Build());
    // Saving is switched off for the form whose Build threw, so its destruction writes nothing.
    rt.SetSavePos(false);
}

TEST(RegistryValues, ReadOfAMissingKeyCreatesNothing) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    const QString key = uniqueKey();
    folder.writeText("test.txt", "[main]\ntype=form\nreg_dat=" + key + "\n");
    TfrmFORM form;
    TSkStract rt(&form, "test.txt");
    rt.Build();
    // A missing value reads as an empty string, and the read does not create the key.
    EXPECT_EQ(rt.ReadReg("favore"), "");
    EXPECT_FALSE(RegistryStore::KeyExists(key));
    // Value names ignore case: the value is written as "Favore" and read back as "FAVORE".
    rt.WriteReg("Favore", "a*b*");
    EXPECT_EQ(rt.ReadReg("FAVORE"), "a*b*");
}
