/*
 * Integer conversion for keys and arguments: parseInt does the reading, StrToInt turns a failed
 * read into an EConvertError with NotAnIntegerText's wording, and StrToIntDef returns the default
 * instead.
 */
#include "platform/Errors.h"

EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toStdString()), text(message) {}

namespace {
int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= '0' && u <= '9')
        v = u - '0';
    else if (u >= 'a' && u <= 'f')
        v = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        v = u - 'A' + 10;
    // A letter above the base, such as 'a' in decimal text, counts as a non-digit, so the whole
    // text is rejected.
    return v < base ? v : -1;
}

// Decimal with an optional sign, or hexadecimal after "$", "0x" or "x" (also
// after a sign); hexadecimal takes 32 bits and wraps (so "$FFFFFFFF" is -1).
// Leading spaces are skipped; trailing ones are an error.
bool parseInt(const QString& text, int& out) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (text.mid(i).startsWith('$')) {
        base = 16;
        i += 1;
    } else if (text.mid(i).startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        i += 2;
    } else if (text.mid(i).startsWith('x', Qt::CaseInsensitive)) {
        base = 16;
        i += 1;
    }
    // An empty text, only spaces, a lone sign or a bare prefix such as "$" has no digits and fails
    // here.
    if (i >= text.size()) return false;
    // A negative decimal may reach 2147483648 so that "-2147483648" parses; checking after every
    // digit keeps v far below 64-bit overflow.
    const quint64 limit = base == 16 ? 0xFFFFFFFFULL : (negative ? 0x80000000ULL : 0x7FFFFFFFULL);
    quint64 v = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i], base);
        if (d < 0) return false;
        v = v * base + d;
        if (v > limit) return false;
    }
    // A sign applies after the 32-bit reinterpretation, so "-$FFFFFFFF" gives 1.
    const qint64 value = base == 16 ? qint64(qint32(quint32(v))) : qint64(v);
    out = int(negative ? -value : value);
    return true;
}
} // namespace

QString NotAnIntegerText(const QString& text) {
    return QStringLiteral("'%1' не является целым числом").arg(text);
}

int StrToInt(const QString& text) {
    int v = 0;
    if (!parseInt(text, v)) throw EConvertError(NotAnIntegerText(text));
    return v;
}

int StrToIntDef(const QString& text, int def) {
    int v = 0;
    return parseInt(text, v) ? v : def;
}
