#pragma once
// Bookmarks for a PDF file the program wrote: one outline entry per title,
// each opening its page. Qt writes no outline, so the entries are appended
// to the finished file as an incremental update (new objects, the catalogue
// object again with the outline, a cross-reference section and a trailer
// pointing back to the old one); the bytes already written stay as they are.

#include <QByteArray>
#include <QString>
#include <vector>

struct TPdfBookmark {
    QString Title;
    int Page = 0; // from 0
};

// The file with the bookmarks added; empty when its structure cannot be
// read (no trailer, catalogue or page list) or a page is out of range.
QByteArray AddPdfOutline(const QByteArray& pdf, const std::vector<TPdfBookmark>& bookmarks);
// The titles of a file's outline entries in order, and the page (from 0)
// each opens: what AddPdfOutline wrote, read back (tests).
std::vector<TPdfBookmark> ReadPdfOutline(const QByteArray& pdf);
// The page objects of a file in page order: their object numbers.
std::vector<int> PdfPageObjects(const QByteArray& pdf);
// The title of a file's document information (its metadata), decoded;
// empty when it has none.
QString PdfDocumentTitle(const QByteArray& pdf);
