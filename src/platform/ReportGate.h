#pragma once
// Keeps a flood of reports from burying the user: while a gate is open, the
// first few message boxes, error boxes and general errors are shown as
// usual; the rest are counted by kind (the operation a message names) and
// told in one closing message when the outermost gate closes.

#include <QString>

class TReportGate {
public:
    // Reports shown before the rest are gathered.
    static constexpr int Shown = 5;
    // source heads the closing message (the description file, say).
    explicit TReportGate(const QString& source);
    ~TReportGate();
    TReportGate(const TReportGate&) = delete;
    TReportGate& operator=(const TReportGate&) = delete;
};

// The kind a report counts under: the operation it names ("MakeObject" of
// "file\r\nMakeObject. Объект ..."), else its text up to a colon.
QString ReportKind(const QString& text);
