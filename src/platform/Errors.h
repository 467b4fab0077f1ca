#pragma once
// The conversion error: an integer key or argument whose text is not an
// integer. It stops the operation that read it and is shown by the general
// error report at the event-loop boundary; the program keeps running.

#include <QString>
#include <stdexcept>

class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
    QString message() const { return text; }

private:
    QString text;
};

// The conversion error's text for a text that is not an integer.
QString NotAnIntegerText(const QString& text);

// The string-to-integer conversion used for every integer key: decimal,
// optional sign, or "$" / "0x" hexadecimal; leading blanks are skipped,
// trailing ones are an error.
int StrToInt(const QString& text);
// The same, giving a default instead of raising.
int StrToIntDef(const QString& text, int def);
