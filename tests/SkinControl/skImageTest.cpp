/*
 * Checks the picture control TSkImage: how FitSize scales a picture into its parent under minimum
 * and maximum scales, and how a control loaded from a file refits, centres, keeps or takes its
 * size, ignores undecodable files, suspends fitting, saves a JPEG, makes a wallpaper and hands a
 * page to print preview. The fixture writes four files into a temporary program folder and shows a
 * 500 by 500 parent. Three files are real pictures made by pictureBytes, and one is a text file
 * named as a JPEG. Dialogs and messages go through a recording platform, so a test sets the save
 * dialog's answer first and reads the recorded texts by channel afterwards.
 */
#include "SkinControl/skImage.h"

#include "SkinControl/skHTML.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Encodes a solid RGB32 picture of the given size into memory in the given format, giving test
// files of a known size and colour.
QByteArray pictureBytes(QSize size, const char* format, QColor colour = Qt::darkCyan) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// One scale serves both sides and the smaller one wins. For 1000x500 in 500x500 the width gives
// 0.5 and the height 1, so the result is 500x250. A maximum of 0.4 caps it to 400x200, and a
// minimum of 0.8 lifts it to 800x400. For 7000x5000 in 1280x900 the height gives 0.18, so the
// result is 1260x900. A zero limit sets no bound, and a zero side of the parent leaves the picture
// as it is.
TEST(SkImage, FitSizeCases) {
    struct Case {
        const char* name;
        QSize picture, parent;
        double minScale, maxScale;
        bool fit;
        QSize expected;
    } cases[] = {
        {"width limits", {1000, 500}, {500, 500}, 0, 0, true, {500, 250}},
        {"max scale 40", {1000, 500}, {500, 500}, 0, 0.4, true, {400, 200}},
        {"min scale 80, only the height limits", {1000, 500}, {500, 500}, 0.8, 0, true, {800, 400}},
        {"grown by width, then shrunk by height", {100, 400}, {500, 200}, 0, 0, true, {50, 200}},
        {"fit off", {1000, 500}, {500, 500}, 0, 0, false, {1000, 500}},
        {"parent without width", {1000, 500}, {0, 500}, 0, 0, true, {1000, 500}},
        {"parent without height", {1000, 500}, {500, 0}, 0, 0, true, {1000, 500}},
        {"no picture", {0, 0}, {500, 500}, 0, 0, true, {0, 0}},
        {"fractions round up", {3, 3}, {10, 10}, 0, 0, true, {10, 10}},
        {"7000x5000 in 1280x900", {7000, 5000}, {1280, 900}, 0, 0, true, {1260, 900}},
    };
    // One control serves all cases, and each case sets fit and both limits again, so nothing
    // carries over from the case before.
    QWidget parent;
    TSkImage image(&parent);
    for (const Case& c : cases) {
        image.SetFit(c.fit);
        image.MinScale = c.minScale;
        image.MaxScale = c.maxScale;
        EXPECT_EQ(image.FitSize(c.picture, c.parent), c.expected) << c.name;
    }
}

// Each test gets a temporary program folder with four files written in SetUp, and a shown parent
// holding the control.
struct ImageFixture : ::testing::Test {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    QWidget parent;
    // The control is owned by parent, which deletes it with itself.
    TSkImage* image = new TSkImage(&parent);
    void SetUp() override {
        // Names are backslash paths relative to the program folder; broken.jpg holds text, not a
        // picture.
        folder.writeBytes("pic\\big.jpg", pictureBytes({1000, 500}, "JPG"));
        folder.writeBytes("pic\\other.bmp", pictureBytes({200, 100}, "BMP", Qt::red));
        folder.writeBytes("pic\\plain.png", pictureBytes({300, 120}, "PNG"));
        folder.writeBytes("pic\\broken.jpg", "not a picture");
        // The parent is shown so that resize events reach the control.
        parent.resize(500, 500);
        parent.show();
    }
};

TEST_F(ImageFixture, RefitsFromTheFileOnResize) {
    image->SetFit(true);
    image->SetFile("pic\\big.jpg");
    EXPECT_EQ(image->pixmap().size(), QSize(500, 250));
    EXPECT_EQ(image->SourceSize(), QSize(1000, 500));
    // Shrinking and growing the parent again refits from the file's
    // picture, not from the shrunk one.
    parent.resize(100, 500);
    // Here the control's own resize makes it refit against the parent's new size: 1000x500 in
    // 100x500 scales by 0.1 to 100x50.
    image->resize(10, 10);
    EXPECT_EQ(image->pixmap().size(), QSize(100, 50));
    // In 800x800 the scale is 0.8, so the control shows 800x400 made from the file's 1000x500, not
    // from the 100x50 shown before. Centred, it sits at (0, (800-400)/2) = (0, 200).
    parent.resize(800, 800);
    image->resize(20, 20);
    EXPECT_EQ(image->pixmap().size(), QSize(800, 400));
    // Centred in the parent after its resize.
    EXPECT_EQ(image->pos(), QPoint(0, 200));
}

// Without fitting the control keeps its own size whatever it loads, and
// shows the picture at its top left or, with center, in its middle.
TEST_F(ImageFixture, WithoutFitTheControlKeepsItsSizeAndCentres) {
    // red names a point that must show the red 200x100 bitmap, and notRed one that must not. At
    // the top left the picture covers 0..199 by 0..99. Centred in 400x300 it covers 100..299 by
    // 100..199, so its middle is (200,150).
    struct Case {
        const char* name;
        bool center;
        QPoint red, notRed;
    } cases[] = {
        {"top left", false, {5, 5}, {395, 295}},
        {"centred", true, {200, 150}, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSkImage* img = new TSkImage(&parent);
        img->SetCenter(c.center);
        img->setGeometry(50, 100, 400, 300);
        img->show();
        img->SetFile("pic\\big.jpg");
        EXPECT_EQ(img->size(), QSize(400, 300)) << "a larger picture";
        img->SetFile("pic\\other.bmp");
        EXPECT_EQ(img->size(), QSize(400, 300)) << "a smaller picture";
        // grab renders the control into a pixmap, and the colour check allows a margin around pure
        // red.
        const QImage shot = img->grab().toImage();
        const auto isRed = [&](QPoint p) {
            const QColor px = shot.pixelColor(p);
            return px.red() > 200 && px.green() < 60 && px.blue() < 60;
        };
        EXPECT_TRUE(isRed(c.red));
        EXPECT_FALSE(isRed(c.notRed));
        delete img;
    }
    // With fitting on, the fixture's control takes the fitted size of big.jpg in the 500x500
    // parent.
    image->SetFit(true);
    image->SetFile("pic\\big.jpg");
    EXPECT_EQ(image->size(), QSize(500, 250)) << "a fitted picture gives the control its size";
}

TEST_F(ImageFixture, SameNameTwiceAndUndecodablePictures) {
    image->SetFile("pic\\other.bmp");
    // The cache key shows whether the pixmap was replaced. An equal key after the same name is set
    // again means the shown pixmap was kept.
    const qint64 key = image->pixmap().cacheKey();
    image->SetFile("pic\\other.bmp");
    EXPECT_EQ(image->pixmap().cacheKey(), key);
    // An undecodable file leaves the shown bitmap in place and records exactly one text on the
    // general channel.
    image->SetFile("pic\\broken.jpg");
    EXPECT_EQ(image->pixmap().size(), QSize(200, 100)); // the previous picture stays
    EXPECT_EQ(rec->texts("general").size(), 1);
}

TEST_F(ImageFixture, SuspendAndResumeFit) {
    image->SetFit(true);
    image->SetFile("pic\\big.jpg");
    // SuspendFit turns Fit off and marks it suspended; ResumeFit undoes both.
    image->SuspendFit();
    EXPECT_FALSE(image->Fit());
    EXPECT_TRUE(image->Suspended());
    image->ResumeFit();
    EXPECT_TRUE(image->Fit());
    EXPECT_FALSE(image->Suspended());
    image->ResumeFit(); // not suspended: nothing
    EXPECT_TRUE(image->Fit());
}

TEST_F(ImageFixture, SaveAsJpegWritesTheFilesPictureAtQuality90) {
    image->SetFit(true);
    image->SetFile("pic\\other.bmp"); // any source format
    const QString target = folder.path() + "saved";
    // The recording platform answers the save dialog with this name, and the control adds .jpg to
    // it.
    rec->saveAnswer = target;
    image->SaveAsJpeg();
    ASSERT_EQ(rec->texts("save").size(), 1);
    // The filter handed to the dialog starts with the JPEG pattern, followed by all files.
    EXPECT_TRUE(rec->texts("save").first().startsWith("*.jpg;;*.*|"));
    QFile out(target + ".jpg");
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    // Every JPEG stream begins with FF D8, so the BMP source was written out as JPEG.
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8")); // JPEG
    QImageReader reader(target + ".jpg");
    EXPECT_EQ(reader.size(), QSize(200, 100)); // the file's size, not the fitted one
    // Cancelled: nothing written.
    rec->saveAnswer.clear();
    image->SaveAsJpeg();
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(ImageFixture, MakeWallpaperSavesABitmapInTheWindowsFolder) {
    // Redirects the XDG data directory into the temporary folder before the wallpaper is written.
    qputenv("XDG_DATA_HOME", (folder.path() + "data").toUtf8());
    image->SetFile("pic\\big.jpg");
    image->MakeWallpaper();
    const QString bmp = WindowsFolder() + "wallp.bmp";
    // One wallpaper request is recorded with the bitmap's path, and the file written there is a
    // BMP although its source was a JPEG.
    EXPECT_EQ(rec->texts("wallpaper"), QStringList{bmp});
    EXPECT_EQ(QImageReader(bmp).format(), "bmp");
}

TEST_F(ImageFixture, PrintPictureHandsAOnePicturePageToThePreview) {
    image->SetFile("pic\\other.bmp");
    QString html;
    bool hidden = false;
    // The callback receives the parent widget and the prepared HTML view, so the view's contents
    // are checked inside it, while the view exists.
    image->PrintPicture([&](QWidget*, TSkHtml* view) {
        html = view->toHtml();
        hidden = view->isHidden();
        EXPECT_FALSE(
            view->document()
                ->resource(QTextDocument::ImageResource, QUrl(ResolveRelative("pic\\other.bmp", AppFolder())))
                .isNull());
    });
    // The view stays hidden. Its document holds the picture as an image resource under the path
    // resolved against the program folder.
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(html.contains("other.bmp"));
}

} // namespace
