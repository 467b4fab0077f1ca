#pragma once
// One finding of the catalogue linter: where it is and what is wrong.

#include <QString>
#include <vector>

struct TFinding {
    QString file; // as the catalogue names it, "/"-separated
    int line = 0; // from 1; 0 when the finding concerns the whole file
    QString message;
    bool operator==(const TFinding&) const = default;
};

using TFindings = std::vector<TFinding>;

// "FILE:LINE: message" (no line part when line is 0).
inline QString FindingText(const TFinding& f) {
    return f.file + (f.line > 0 ? ':' + QString::number(f.line) : QString()) + ": " + f.message;
}
