// Bookmarks appended to a PDF file Qt wrote: every title (Cyrillic too)
// opens its page, the pages stay, and a file whose structure cannot be read
// is refused rather than damaged.

#include "catalogue/PdfOutline.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes the given number of pages through QPdfWriter into a temporary directory, each page
// carrying Cyrillic text, and returns the file's bytes.
QByteArray pdfOfPages(int pages) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/p.pdf";
    {
        // The writer and painter live in an inner scope so that destroying them finishes the file
        // before it is opened for reading.
        QPdfWriter writer(file);
        QPainter painter(&writer);
        for (int i = 0; i < pages; ++i) {
            // The writer starts with one page, so a new page is added only before the second and
            // later ones: 5 gives 5 pages.
            if (i) writer.newPage();
            painter.drawText(100, 100, QString("Страница %1").arg(i + 1));
        }
    }
    QFile f(file);
    // An EXPECT rather than an ASSERT, since ASSERT macros only compile in functions returning
    // void.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

TEST(PdfOutline, BookmarksOpenTheirPagesAndThePagesStay) {
    const QByteArray pdf = pdfOfPages(5);
    ASSERT_EQ(PdfPageObjects(pdf).size(), 5u);
    // Pages are counted from zero: 4 is the last of the five.
    const std::vector<TPdfBookmark> marks = {{"Блок цилиндров (1002)", 0}, {"Головка «8V»", 2}, {"Last", 4}};
    const QByteArray marked = AddPdfOutline(pdf, marks);
    ASSERT_FALSE(marked.isEmpty());
    EXPECT_TRUE(marked.startsWith(pdf)) << "an incremental update keeps the bytes written";
    EXPECT_EQ(PdfPageObjects(marked), PdfPageObjects(pdf));
    const std::vector<TPdfBookmark> read = ReadPdfOutline(marked);
    ASSERT_EQ(read.size(), marks.size());
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(read[i].Title, marks[i].Title);
        EXPECT_EQ(read[i].Page, marks[i].Page);
    }
}

TEST(PdfOutline, RefusesWhatItCannotRead) {
    const QByteArray pdf = pdfOfPages(2);
    const struct {
        const char* name;
        QByteArray bytes;
        std::vector<TPdfBookmark> marks;
    } rows[] = {
        {"empty", QByteArray(), {{"a", 0}}},
        {"not a PDF", "hello", {{"a", 0}}},
        {"cut before the trailer", pdf.left(pdf.size() / 2), {{"a", 0}}},
        {"start of cross references out of the file",
         pdf.left(pdf.lastIndexOf("startxref")) + "startxref\n99999999\n%%EOF",
         {{"a", 0}}},
        {"page beyond the last", pdf, {{"a", 2}}},
        {"no bookmarks", pdf, {}},
    };
    // Each row must come back as empty bytes: the offset 99999999 lies past the file's end, page 2
    // of a two-page file is out of range, and an empty bookmark list is refused too.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(AddPdfOutline(r.bytes, r.marks).isEmpty());
    }
}
