// Caption templates of the preview's labels (%d, %.Nf, %g, %%) filled with
// numbers taken from the input, the ordinary and the extreme ones.

#include "FuzzSupport.h"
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
    return 0;
}
