// Templates filled by the program: the preview's label captions (%d, %.Nf,
// %g, %%) with numbers taken from the input, the ordinary and the extreme
// ones; and the print template with the group's name, picture and parts
// table put in for its placeholders, within the template bounds (small
// bounds here, so that an input reaching them is cheap).

#include "FuzzSupport.h"
#include "catalogue/PrintTemplate.h"
#include "runtime/PreviewForm.h"

#include <cstring>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    QList<double> args = {1.0, 2.5, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(), -1e300};
    // The first 16 bytes, when present, are two more numbers.
    size_t skip = 0;
    if (size >= 16) {
        double a = 0, b = 0;
        std::memcpy(&a, data, sizeof a);
        std::memcpy(&b, data + 8, sizeof b);
        args.prepend(b);
        args.prepend(a);
        skip = 16;
    }
    const QString templ = QString::fromUtf8(fuzz::Bytes(data + skip, size - skip));
    (void)FormatTemplate(templ, args);
    (void)FormatTemplate(templ, {});

    TTemplateBounds bounds;
    bounds.TemplateBytes = 64 * 1024;
    bounds.FilledChars = 256 * 1024;
    const QString table = QStringLiteral("<table><tr><td>%name%</td></tr></table>").repeated(8);
    const TFilledTemplate filled = FillPrintTemplate(
        templ, "data\\hablon_print.htm", "%NAME% %jpg%", "data\\img\\%table%.jpg", [&] { return table; },
        bounds);
    if (filled.Ok() && filled.Text.size() > bounds.FilledChars) std::abort();
    return 0;
}
