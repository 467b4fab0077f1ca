// Filling the print template within its bounds, and the caption row of the
// parts table made the row that heads every printed page.

#include "catalogue/PrintTemplate.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// Each row is filled with "p.jpg" and a table maker that returns "<T>". A lone % without a closing
// pair stays as it is. Inserted values are not scanned again. In "%nam%name%" only the later
// "%name%" matches, which leaves "%nam" followed by the name.
TEST(PrintTemplate, FillsEveryPlaceholderOnceInAnyCase) {
    struct Row {
        const char* name;
        QString templ, group, expected;
    } rows[] = {
        {"each kind, any case", "<title>%NAME%</title>%Jpg%|%table%|%name%", "Фары",
         "<title>Фары</title>p.jpg|<T>|Фары"},
        {"no placeholders", "<p>100 % готово</p>", "Фары", "<p>100 % готово</p>"},
        {"a value holding a placeholder is put in as it stands", "%name%/%jpg%", "%table% и %jpg%",
         "%table% и %jpg%/p.jpg"},
        {"half a placeholder", "%nam%name%", "Ф", "%namФ"},
        {"empty template", "", "Фары", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TFilledTemplate t =
            FillPrintTemplate(row.templ, "t.htm", row.group, "p.jpg", [] { return QString("<T>"); });
        EXPECT_TRUE(t.Ok()) << t.Refusal.toStdString();
        EXPECT_EQ(t.Text, row.expected);
    }
}

// The bounds are kept small so each one can be crossed by a short template.
TEST(PrintTemplate, BoundsAreCheckedBeforeFilling) {
    TTemplateBounds small;
    small.TemplateBytes = 1000;
    small.FilledChars = 5000;
    small.Names = 10;
    small.Pictures = 2;
    small.Tables = 1;
    // Ten names of 501 characters make 5010 characters, over FilledChars (5000). The filled text
    // is therefore refused, and its size is reported in KB.
    const QString longName(501, QChar(u'Ж'));
    struct Row {
        const char* name;
        QString templ, group;
        QString refusal; // empty: filled
        bool tableMade;
    } rows[] = {
        {"within every bound", QString("%name%").repeated(9) + "%jpg%%jpg%%table%", "Ф", {}, true},
        {"template too large", QString(1001, 'x'), "Ф", "он больше 1 КБ.", false},
        {"names", QString("%name%").repeated(11), "Ф",
         "название группы (%name%) встречается в нём 11 раз, допустимо не больше 10.", false},
        {"pictures", QString("<img src=\"%jpg%\">").repeated(3), "Ф",
         "рисунок группы (%jpg%) встречается в нём 3 раз, допустимо не больше 2.", false},
        {"tables", "%table%%TABLE%", "Ф",
         "таблица деталей (%table%) встречается в нём 2 раз, допустимо не больше 1.", false},
        {"filled too large", QString("%name%").repeated(10), longName,
         "заполненный, он был бы больше 5 КБ (около 5 КБ).", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool made = false;
        const TFilledTemplate t = FillPrintTemplate(
            row.templ, "data\\hablon_print.htm", row.group, "p.jpg",
            [&] {
                made = true;
                return QString("<table></table>");
            },
            small);
        EXPECT_EQ(t.Refusal, row.refusal.isEmpty()
                                 ? QString()
                                 : "Шаблон печати data\\hablon_print.htm не заполнен: " + row.refusal);
        EXPECT_EQ(made, row.tableMade);
        // A refusal leaves the text empty rather than partly filled.
        if (!row.refusal.isEmpty()) EXPECT_TRUE(t.Text.isEmpty());
        // This holds in every row, refused or filled.
        EXPECT_LE(t.Text.size(), small.FilledChars);
    }
    // The default bounds refuse a hundred thousand tables or pictures at once,
    // without making the table.
    for (const QString& piece : {QString("%table%"), QString("<img src=\"%jpg%\">")}) {
        bool made = false;
        const TFilledTemplate t = FillPrintTemplate(piece.repeated(50000), "t", "Ф", "p.jpg", [&] {
            made = true;
            return QString(100000, 'x');
        });
        EXPECT_FALSE(t.Ok());
        // The maker never ran, so the refusal came from counting placeholders before any filling.
        EXPECT_FALSE(made);
    }
}

TEST(PrintTemplate, TheCaptionRowOfThePartsTableHeadsEveryPage) {
    QTextDocument doc;
    doc.setHtml("<table><tr><td>№</td><td>Наименование</td></tr><tr><td>1</td><td>Болт</td></tr></table>"
                "<table><tr><td>№</td><td>Другое</td></tr><tr><td>1</td><td>x</td></tr></table>"
                "<table><tr><td>№</td><td>Наименование</td></tr></table>");
    // Only the first table is marked. The second's first row differs in its second caption. The
    // third has no rows after its caption row. This gives {1, 0, 0}.
    RepeatCaptionRows(doc, {"№", "Наименование"});
    QList<int> headers;
    // Only tables that are direct children of the root frame are read.
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) headers << t->format().headerRowCount();
    // Only the table whose first row holds the captions (and more than that row).
    EXPECT_EQ(headers, (QList<int>{1, 0, 0}));
}

} // namespace
