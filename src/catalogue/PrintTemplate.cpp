/*
 * Fills a print template's placeholders and reads the template file, refusing the work when sizes
 * or counts pass the bounds, and marks caption rows of tables as repeating header rows.
 * FillTemplate first finds every placeholder, checks the counts, makes each needed value once,
 * checks the filled size and only then builds the text in one pass. FillPrintTemplate only
 * supplies the three print marks to it. ReadPrintTemplate checks the file's size before loading
 * it. RepeatCaptionRows works on a laid-out document independently of the other functions.
 */
#include "catalogue/PrintTemplate.h"

#include "archive/gPack.h"
#include "archive/gPackUtils.h"

#include <QFileInfo>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <vector>

namespace {

// Rounds up to whole kilobytes: 1 and 1024 both give "1", 1025 gives "2".
QString kilobytes(qint64 chars) {
    return QString::number((chars + 1023) / 1024);
}

} // namespace

TFilledTemplate FillTemplate(const QString& templateText, const QString& templateName,
                             const std::vector<TTemplateMark>& marks, const TTemplateBounds& bounds) {
    TFilledTemplate out;
    // The refusal leaves Text empty, so a refused template never yields part of a text.
    const auto refuse = [&](const QString& why) {
        out.Refusal = "Шаблон печати " + templateName + " не заполнен: " + why;
        return out;
    };
    if (templateText.size() > bounds.TemplateBytes)
        return refuse(QString("он больше %1 КБ.").arg(kilobytes(bounds.TemplateBytes)));
    // The placeholders, left to right, as the filling meets them.
    struct Found {
        qsizetype at;
        size_t kind;
    };
    std::vector<Found> found;
    const QStringView whole(templateText);
    // At each '%' the marks are tried in vector order and the first match wins. Without a match
    // the scan moves on by one character. After a match it resumes past the mark, so in "%%name%"
    // the second '%' starts the match.
    for (qsizetype at = whole.indexOf('%'); at >= 0; at = whole.indexOf('%', at)) {
        const QStringView rest = whole.mid(at);
        size_t kind = 0;
        while (kind < marks.size() && !rest.startsWith(marks[kind].Mark, Qt::CaseInsensitive))
            ++kind;
        if (kind == marks.size()) {
            ++at;
            continue;
        }
        found.push_back({at, kind});
        at += marks[kind].Mark.size();
    }
    std::vector<qint64> count(marks.size(), 0);
    for (const Found& f : found)
        ++count[f.kind];
    for (size_t k = 0; k < marks.size(); ++k)
        if (count[k] > marks[k].MaxCount)
            return refuse(QString("%1 (%2) встречается в нём %3 раз, допустимо не больше %4.")
                              .arg(marks[k].What, marks[k].Mark)
                              .arg(count[k])
                              .arg(marks[k].MaxCount));
    // Each value is made once, only when the template asks for it.
    std::vector<QString> values(marks.size());
    for (size_t k = 0; k < marks.size(); ++k)
        if (count[k] > 0 && marks[k].Value) values[k] = marks[k].Value();
    // The filled size, counted before anything is put in.
    qint64 filled = templateText.size();
    // Each occurrence changes the size by the value's length minus the mark's. For a 100-character
    // template with two "%name%" (6 characters) and a name of 5 characters, the filled size is 100
    // + 2·(5−6) = 98.
    for (size_t k = 0; k < marks.size(); ++k)
        filled += count[k] * (qint64(values[k].size()) - marks[k].Mark.size());
    if (filled > bounds.FilledChars)
        return refuse(QString("заполненный, он был бы больше %1 КБ (около %2 КБ).")
                          .arg(kilobytes(bounds.FilledChars))
                          .arg(kilobytes(filled)));
    // One pass: a value that holds a placeholder itself (a group named
    // "%table%") is put in as it stands, so the text is as large as counted.
    out.Text.reserve(qsizetype(filled));
    qsizetype from = 0;
    // found is in ascending position order and its matches never overlap, so each copied gap has a
    // length of zero or more.
    for (const Found& f : found) {
        out.Text += whole.mid(from, f.at - from);
        out.Text += values[f.kind];
        from = f.at + marks[f.kind].Mark.size();
    }
    out.Text += whole.mid(from);
    return out;
}

TFilledTemplate FillPrintTemplate(const QString& templateText, const QString& templateName,
                                  const QString& name, const QString& jpg,
                                  const std::function<QString()>& table, const TTemplateBounds& bounds) {
    return FillTemplate(templateText, templateName,
                        {{QStringLiteral("%name%"), "название группы", bounds.Names, [&] { return name; }},
                         {QStringLiteral("%jpg%"), "рисунок группы", bounds.Pictures, [&] { return jpg; }},
                         {QStringLiteral("%table%"), "таблица деталей", bounds.Tables, table}},
                        bounds);
}

TFilledTemplate ReadPrintTemplate(const QString& templateName, const TTemplateBounds& bounds) {
    TFilledTemplate out;
    const TFileLocation where = ProgramArchive().Locate(templateName);
    qint64 size = where.size;
    // A negative size from the archive means the size is not known there, so it is taken from the
    // file on disk.
    if (where.Found() && size < 0) size = QFileInfo(where.path).size();
    if (size > bounds.TemplateBytes) {
        out.Refusal = "Шаблон печати " + templateName + " не заполнен: он больше " +
                      QString::number(bounds.TemplateBytes / 1024) + " КБ.";
        return out;
    }
    // Lines are joined with CR LF.
    out.Text = LoadTextList(templateName).join("\r\n");
    return out;
}

void RepeatCaptionRows(QTextDocument& document, const QStringList& captions) {
    if (captions.isEmpty()) return;
    QStringList wanted;
    // Captions may be HTML. They are compared as trimmed plain text, as the table cells are.
    for (const QString& c : captions)
        wanted << QTextDocumentFragment::fromHtml(c).toPlainText().trimmed();
    // The frames are walked depth-first with an explicit stack, so tables nested in frames or in
    // other tables are also reached.
    std::vector<QTextFrame*> pending{document.rootFrame()};
    while (!pending.empty()) {
        QTextFrame* frame = pending.back();
        pending.pop_back();
        for (QTextFrame* child : frame->childFrames())
            pending.push_back(child);
        auto* table = qobject_cast<QTextTable*>(frame);
        // A table of only one row is left alone. Its columns must match the number of captions.
        if (!table || table->columns() != wanted.size() || table->rows() < 2) continue;
        bool same = true;
        // Each first-row cell must span one row and one column and hold exactly its caption. The
        // loop stops at the first mismatch.
        for (int c = 0; c < table->columns() && same; ++c) {
            const QTextTableCell cell = table->cellAt(0, c);
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            same =
                cell.rowSpan() == 1 && cell.columnSpan() == 1 && cursor.selectedText().trimmed() == wanted[c];
        }
        if (!same) continue;
        QTextTableFormat format = table->format();
        format.setHeaderRowCount(1);
        table->setFormat(format);
    }
}
