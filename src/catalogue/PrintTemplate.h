#pragma once
// The print template filled for a group: its name, picture and parts table
// put in for the placeholders "%name%", "%jpg%" and "%table%" (any letter
// case). Bounds keep a careless or hostile template from exhausting memory
// or freezing the preview: they are checked on the template's size before
// it is read, and on the filled text's size before it is made.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct TTemplateBounds {
    qint64 TemplateBytes = 1 << 20;  // the template file
    qsizetype FilledChars = 4 << 20; // the text the preview lays out
    int Names = 1000;                // "%name%" occurrences
    int Pictures = 16;               // "%jpg%": each lays the group's picture out once more
    int Tables = 4;                  // "%table%": each a copy of the whole parts table
};

struct TFilledTemplate {
    QString Text;
    QString Refusal; // why the template was not filled; empty when it was
    bool Ok() const { return Refusal.isEmpty(); }
};

// One placeholder of a template: its text (matched in any letter case),
// what it stands for in a refusal, how often it may stand in the template,
// and its value, made once and only when the template holds it.
struct TTemplateMark {
    QString Mark;
    QString What;
    qint64 MaxCount = 0;
    std::function<QString()> Value;
};

// A template's placeholders filled, or the refusal when the template, the
// count of a placeholder or the filled text is over the bounds (the counts
// of TTemplateBounds are not used: each mark carries its own).
TFilledTemplate FillTemplate(const QString& templateText, const QString& templateName,
                             const std::vector<TTemplateMark>& marks, const TTemplateBounds& bounds = {});

// The template text with the placeholders filled, or the refusal. table is
// made only when the template asks for it and the counts are within bounds.
// templateName names the template in the refusal.
TFilledTemplate FillPrintTemplate(const QString& templateText, const QString& templateName,
                                  const QString& name, const QString& jpg,
                                  const std::function<QString()>& table, const TTemplateBounds& bounds = {});

// The template file read as one text (lines joined by CR LF), or the refusal
// when the file is larger than the bounds allow. A missing file is reported
// by the loader and reads as empty text.
TFilledTemplate ReadPrintTemplate(const QString& templateName, const TTemplateBounds& bounds = {});

class QTextDocument;

// Makes the first row of every table in the document whose first row holds
// exactly these captions (and only them) a header row, which printing
// repeats at the top of each page the table continues on.
void RepeatCaptionRows(QTextDocument& document, const QStringList& captions);
