/*
 * Tests the text and picture loaders: single-byte cp1251 decoding with a UTF-8 byte order mark
 * override, line splitting, and reading lists, packed entries and pictures through a TArchive. If
 * a name is not in the archive, the loaders fall back to a file in the application folder.
 * Failures are reported through the recording platform stub. The LoaderTest fixture gives each
 * test its own temporary application folder, a recorder for shown messages, and an archive opened
 * from bytes built in the test.
 */
#include "archive/gPackUtils.h"

#include "ArchiveBytes.h"
#include "archive/gPack.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Text without the mark is decoded as cp1251, and the mark switches decoding to UTF-8. A mark with
// nothing after it, or no bytes at all, both give an empty string.
TEST(DecodeText, Cp1251UnlessUtf8ByteOrderMark) {
    const QString text = QStringLiteral("Автозапчасти ёЁ №");
    EXPECT_EQ(DecodeText(ToCp1251(text)), text);
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF" + text.toUtf8()), text);
    // Without the mark UTF-8 bytes are taken as cp1251.
    EXPECT_NE(DecodeText(text.toUtf8()), text);
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF"), QString());
    EXPECT_EQ(DecodeText(QByteArray()), QString());
}

// Each row is checked three ways: splitting a string directly, decoding cp1251 bytes, and decoding
// marked UTF-8 bytes. All three must give the same lines.
TEST(SplitLines, AnyLineBreak) {
    struct Row {
        const char* name;
        QString text;
        // A break at the very end ends the last line and adds no empty one, so "\r\n\r\n" gives
        // two empty lines. CR LF counts as one break, but LF CR counts as two.
        QStringList lines;
    } rows[] = {
        {"Empty", "", {}},
        {"OneLine", "a", {"a"}},
        {"FinalBreakAddsNoLine", "a\r\n", {"a"}},
        {"CrLf", "a\r\nb", {"a", "b"}},
        {"Lf", "a\nb\n", {"a", "b"}},
        {"Cr", "a\rb", {"a", "b"}},
        {"Mixed", "a\r\n\nb\r\rc", {"a", "", "b", "", "c"}},
        {"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
        {"OnlyBreaks", "\r\n\r\n", {"", ""}},
        {"BlanksKept", " a \r\n", {" a "}},
        {"Cyrillic", QStringLiteral("Узел\r\nключ;Ё"), {QStringLiteral("Узел"), QStringLiteral("ключ;Ё")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SplitLines(row.text), row.lines);
        EXPECT_EQ(DecodeLines(ToCp1251(row.text)), row.lines);
        EXPECT_EQ(DecodeLines("\xEF\xBB\xBF" + row.text.toUtf8()), row.lines);
    }
}

// The members are built in declaration order, so the temporary folder exists before the recorder
// and the archive.
class LoaderTest : public ::testing::Test {
protected:
    TempAppFolder app;
    RecordingPlatformGuard rec;
    TArchive archive;
};

// An entry inside interface.dat is found regardless of letter case. A name missing from the
// archive is read from the application folder instead.
TEST_F(LoaderTest, PackAndTextListReadThroughTheArchive) {
    // Each byte is XORed with ArchiveKeyByte so the entry matches what the packer stores when the
    // scramble flag (the last argument, 1) is set.
    QByteArray scrambled = ToCp1251(QStringLiteral("первая\r\nвторая\r\n"));
    for (char& c : scrambled)
        c = char(c ^ ArchiveKeyByte);
    ASSERT_TRUE(OpenArchive(
        archive, app.writeBytes("interface.dat", ArchiveBytes().add("list.txt", scrambled, 1).bytes())));
    EXPECT_EQ(LoadTextList(archive, "LIST.TXT"),
              QStringList({QStringLiteral("первая"), QStringLiteral("вторая")}));

    // utf.txt exists only as a loose file beside the archive, which exercises the fallback to the
    // folder.
    app.writeBytes("utf.txt", "\xEF\xBB\xBF" + QStringLiteral("строка").toUtf8());
    EXPECT_EQ(LoadTextList(archive, "utf.txt"), QStringList{QStringLiteral("строка")});

    // OpenPack returns a device positioned at 0 whose size is the stored size. It yields the
    // unscrambled bytes, as the cp1251 first line with its CR LF shows.
    const auto pack = OpenPack(archive, "list.txt");
    EXPECT_TRUE(pack->isOpen());
    EXPECT_EQ(pack->pos(), 0);
    EXPECT_EQ(pack->size(), scrambled.size());
    EXPECT_EQ(pack->readLine(), ToCp1251(QStringLiteral("первая\r\n")));
    EXPECT_EQ(pack->fileName(), "list.txt");

    // A name found nowhere gives an empty list and shows the not-found message, with the file name
    // after a CR LF.
    EXPECT_TRUE(LoadTextList(archive, "none.txt").isEmpty());
    EXPECT_EQ(rec->shown(), QStringList{QStringLiteral("Не найден файл \r\nnone.txt")});
    // The forms without an archive read through the program's, which holds no list.txt.
    rec->clear();
    // Each of these two calls shows its own not-found message, hence the count of 2.
    EXPECT_TRUE(LoadTextList("list.txt").isEmpty());
    EXPECT_EQ(TPack("list.txt").size(), 0);
    EXPECT_EQ(rec->shown().size(), 2);
}

// Encodes an image in memory in the given Qt format, so a test can plant real image bytes under
// any file name.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The decoder is picked from the extension of the last path part, ignoring case. ".bmp" selects
// BMP, and every other ending, including none, is tried as JPEG. So BMP bytes under "noext" fail,
// JPEG bytes under "d.png" or "dir.bmp/pic" decode, and each failure is logged in the "general"
// channel.
TEST_F(LoaderTest, PictureFormatFollowsTheExtension) {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QByteArray bmp = encoded(image, "BMP");
    const QByteArray jpg = encoded(image, "JPG");
    ASSERT_FALSE(bmp.isEmpty());
    ASSERT_FALSE(jpg.isEmpty());
    struct Row {
        const char* file;
        QByteArray bytes;
        bool decodes;
    } rows[] = {
        {"a.BMP", bmp, true},  {"a.jpeg", jpg, true},      {"a.jpg", jpg, true},
        {"pic", jpg, true},    {"dir.bmp/pic", jpg, true}, {"b.bmp", jpg, false},
        {"c.jpg", bmp, false}, {"noext", bmp, false},      {"d.png", jpg, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // The recorder is cleared for each row, so a success is checked against that row's
        // messages only.
        rec->clear();
        app.writeBytes(row.file, row.bytes);
        const QImage loaded = LoadPicture(archive, row.file);
        EXPECT_EQ(!loaded.isNull(), row.decodes);
        if (row.decodes) {
            EXPECT_EQ(loaded.size(), image.size());
            EXPECT_TRUE(rec->shown().isEmpty());
        } else {
            EXPECT_EQ(rec->texts("general"),
                      QStringList{QStringLiteral("Не удалось прочитать рисунок ") + row.file});
        }
    }
}

// A large picture must load whole and without any message, not be refused for its size.
TEST_F(LoaderTest, LargeExplodedViewsDecode) {
    // 6000 x 6000 decodes to 144 MB, over the image library's default limit.
    QImage image(6000, 6000, QImage::Format_Grayscale8);
    image.fill(200);
    app.writeBytes("big.jpg", encoded(image, "JPG"));
    EXPECT_EQ(LoadPicture(archive, "big.jpg").size(), QSize(6000, 6000));
    EXPECT_TRUE(rec->shown().isEmpty());
}

// A missing picture gives a null image, a not-found text in the "message" channel, and exactly one
// entry in "general".
TEST_F(LoaderTest, MissingPictureIsReportedAndNull) {
    EXPECT_TRUE(LoadPicture("skin\\none.jpg").isNull());
    EXPECT_EQ(rec->texts("message"), QStringList{QStringLiteral("Не найден файл \r\nskin\\none.jpg")});
    EXPECT_EQ(rec->texts("general").size(), 1);
}

} // namespace
