/*
 * Tests the picture viewer window TfrmViewPic against a temporary application folder that holds
 * its window description, a small PNG with a caption file beside it, and a PNG larger than the
 * screen. Each test calls ShowFile and then checks the resolved path, caption, size and window
 * state. Some tests also run actions through the window's runtime. A recording platform guard
 * captures dialogs, messages, saves and wallpaper calls instead of performing them.
 */
#include "runtime/uViewPic.h"

#include "SkinControl/skHTML.h"
#include "SkinControl/skPictureDoc.h"
#include "platform/Paths.h"
#include "platform/SaveFiles.h"
#include "runtime/skUseStract.h"
#include "support/TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// Encodes a solid-colour RGB32 image of the given size as PNG bytes in memory, so the fixtures
// need no picture files of their own.
QByteArray png(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct ViewPic : ::testing::Test {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    void SetUp() override {
        // The description gives the window a form and one HTML control filling it; the last test
        // deletes this file to leave the window without a runtime.
        folder.writeText("struct_viewpic.txt", "[view]\ntype=form\n[html]\ntype=html\nalign=client\n");
        folder.writeBytes("data\\img\\part.png", png({120, 80}));
        // The first line of the .cap file beside part.png is expected as the caption; the second
        // line must not appear in it.
        folder.writeText("data\\img\\part.cap", "Схема узла\r\nвторая строка\r\n");
        // At 2400 by 1800 pixels this picture is expected to exceed the screen, which the
        // maximised-window test relies on.
        folder.writeBytes("data\\img\\huge.png", png({2400, 1800}));
    }
};

TEST_F(ViewPic, ShowsThePictureWithItsCaptionAndNeededSize) {
    TfrmViewPic w;
    w.ShowFile("", "data\\img\\part.png");
    // With an empty base folder the backslash path resolves under the application folder, compared
    // here in forward-slash form.
    EXPECT_EQ(NativePath(w.Resolved()), AppFolder() + "data/img/part.png");
    EXPECT_EQ(w.Caption(), "Схема узла");
    ASSERT_TRUE(w.NeededSize().isValid());
    // A picture that fits caps the window at its needed size and leaves the window unmaximised.
    EXPECT_EQ(w.maximumSize(), w.NeededSize());
    EXPECT_GE(w.NeededSize().width(), 120);
    EXPECT_FALSE(w.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(w.Html()->toHtml().contains("part.png"));
}

TEST_F(ViewPic, APictureLargerThanTheScreenIsShownMaximisedOnTop) {
    TfrmViewPic w;
    w.ShowFile(folder.path() + "data", "img\\huge.png");
    EXPECT_EQ(w.Caption(), "Увеличенное изображение");
    EXPECT_FALSE(w.NeededSize().isValid());
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    // The oversized picture gets a fixed caption instead of its .cap text, and the window hides
    // its caption.
    EXPECT_TRUE(w.HideCaption());
}

TEST_F(ViewPic, SaveAsCopiesTheFileByteForByte) {
    TfrmViewPic w;
    w.ShowFile("", "data\\img\\part.png");
    rec->saveAnswer = folder.path() + "copy";
    const QString start = SaveFolder();
    w.Runtime()->RunAction("save_as");
    // The save dialog gets the filter, then a bar, then a start path made of the save folder and
    // the picture's own file name.
    ASSERT_EQ(rec->texts("save"), QStringList{"*.png;;*.*|" + start + "/part.png"});
    // The dialog's answer has no extension; the saved file gets .png appended and is announced
    // with its full path.
    EXPECT_EQ(rec->texts("saved"), QStringList{"Файл сохранён:\n" + folder.path() + "copy.png"});
    QFile copy(folder.path() + "copy.png"), original(folder.path() + "data/img/part.png");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Comparing raw bytes rather than decoded images shows the file is copied, not re-encoded.
    EXPECT_EQ(copy.readAll(), original.readAll());
}

TEST_F(ViewPic, WallpaperAndUnknownVerbs) {
    qputenv("XDG_DATA_HOME", (folder.path() + "xdg").toUtf8());
    TfrmViewPic w;
    w.ShowFile("", "data\\img\\part.png");
    w.Runtime()->RunAction("wallpaper");
    const QString bmp = WindowsFolder() + "Sailboat.bmp";
    EXPECT_EQ(rec->texts("wallpaper"), QStringList{bmp});
    EXPECT_EQ(QImageReader(bmp).size(), QSize(120, 80));
    // zoom_in is not a viewer verb, so only its name, without the argument after the star, is
    // recorded as shown.
    w.Runtime()->RunAction("zoom_in*2");
    EXPECT_EQ(rec->shown(), QStringList{"zoom_in"});
}

TEST_F(ViewPic, WithoutItsDescriptionTheWindowIsEmpty) {
    QFile::remove(folder.path() + "struct_viewpic.txt");
    TfrmViewPic w;
    // Without the description no runtime is built; ShowFile then resolves nothing and shows no
    // message.
    EXPECT_FALSE(w.Runtime());
    w.ShowFile("", "data\\img\\part.png");
    EXPECT_TRUE(w.Resolved().isEmpty());
    EXPECT_TRUE(rec->shown().isEmpty());
}

} // namespace
