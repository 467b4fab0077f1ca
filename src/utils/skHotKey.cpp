/*
 * Converts between shortcut texts such as "Ctrl+F5", Qt's combined key values and pressed keys,
 * and keeps a window's list of hot keys. All three conversions share the same key tables, so only
 * keys that nameOfKey can name give a non-zero value: letters, digits, F1–F12 and the listed
 * names. This lets a value converted to text be read back unchanged. TSkHotKey keeps its entries
 * in the order AddHotKey added them, and Match returns the first fitting one, so an earlier
 * registration shadows a later duplicate.
 */
#include "utils/skHotKey.h"

#include "utils/uUtils.h"

#include <QKeyCombination>
#include <QRegularExpression>

namespace {

struct KeyName {
    const char* name;
    Qt::Key key;
};

// Input names are compared case-insensitively, while output uses these exact spellings. A plain
// "+" cannot be a key, because "Ctrl++" leaves "+" alone, which keyFromName rejects, so the key
// must be written "Plus".
const KeyName keyNames[] = {
    {"BkSp", Qt::Key_Backspace}, {"Tab", Qt::Key_Tab},     {"Esc", Qt::Key_Escape},
    {"Enter", Qt::Key_Return},   {"Space", Qt::Key_Space}, {"PgUp", Qt::Key_PageUp},
    {"PgDn", Qt::Key_PageDown},  {"End", Qt::Key_End},     {"Home", Qt::Key_Home},
    {"Left", Qt::Key_Left},      {"Up", Qt::Key_Up},       {"Right", Qt::Key_Right},
    {"Down", Qt::Key_Down},      {"Ins", Qt::Key_Insert},  {"Del", Qt::Key_Delete},
    {"Plus", Qt::Key_Plus},      {"Minus", Qt::Key_Minus},
};

struct ModifierName {
    const char* prefix;
    Qt::KeyboardModifier modifier;
};

// Also the order in which ShortCutToText writes them.
const ModifierName modifierNames[] = {
    {"Shift+", Qt::ShiftModifier}, {"Ctrl+", Qt::ControlModifier}, {"Alt+", Qt::AltModifier}};

constexpr Qt::KeyboardModifiers shortcutModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

int keyFromName(const QString& name) {
    if (name.size() == 1) {
        // A single character is upper-cased first, so "a" gives Key_A; any other single character,
        // such as "-", gives 0.
        const char16_t c = name[0].toUpper().unicode();
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c; // Qt::Key_A.. and Key_0.. are ASCII
        return 0;
    }
    // Only F1 to F12 match here; "F13" or "F0" fall through to the name table and give 0.
    static const QRegularExpression function(QStringLiteral("^[Ff]([1-9]|1[0-2])$"));
    if (const QRegularExpressionMatch m = function.match(name); m.hasMatch())
        return Qt::Key_F1 + m.captured(1).toInt() - 1;
    for (const KeyName& k : keyNames)
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) return k.key;
    return 0;
}

QString nameOfKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return QChar(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    for (const KeyName& k : keyNames)
        if (k.key == key) return QLatin1String(k.name);
    return {};
}

} // namespace

int ShortCutFromText(const QString& text) {
    QString rest = text.trimmed();
    Qt::KeyboardModifiers modifiers;
    // Each pass tests Shift, Ctrl and Alt, and the loop repeats until a pass finds none, so
    // modifiers may come in any order. For example, "ctrl+shift+x" loses "ctrl+" on the first pass
    // and "shift+" on the second, and ShortCutToText later writes the result as "Shift+Ctrl+X".
    for (bool found = true; found;) {
        found = false;
        for (const ModifierName& m : modifierNames) {
            const QLatin1String prefix(m.prefix);
            // "Ctrl+" alone is not a modifier of nothing: a key must follow.
            if (rest.size() > prefix.size() && rest.startsWith(prefix, Qt::CaseInsensitive)) {
                modifiers |= m.modifier;
                rest.remove(0, prefix.size());
                found = true;
            }
        }
    }
    const int key = keyFromName(rest);
    // An unknown key gives 0 even when modifiers were parsed; text with no modifiers, such as
    // "F5", gives the plain key.
    if (key == 0) return 0;
    return QKeyCombination(modifiers, Qt::Key(key)).toCombined();
}

QString ShortCutToText(int shortcut) {
    if (shortcut == 0) return {};
    const QKeyCombination combination = QKeyCombination::fromCombined(shortcut);
    const QString name = nameOfKey(combination.key());
    // A key that has no name gives empty text, and its modifiers are not written either.
    if (name.isEmpty()) return {};
    QString out;
    for (const ModifierName& m : modifierNames)
        if (combination.keyboardModifiers() & m.modifier) out += QLatin1String(m.prefix);
    return out + name;
}

int ShortCutOfKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
        modifiers |= Qt::ShiftModifier;
    }
    // Lower-case ASCII codes are not Qt letter keys, so they are shifted to the upper-case key
    // values that ShortCutFromText produces.
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    if (nameOfKey(key).isEmpty()) return 0;
    // Masking keeps only Shift, Ctrl and Alt, which drops the keypad flag and Meta.
    return QKeyCombination(modifiers & shortcutModifiers, Qt::Key(key)).toCombined();
}

int TSkHotKey::page(int i) const {
    // Negative indexes are handled the same way as indexes beyond the last.
    return i >= 0 && i < count() ? entries[size_t(i)].page : 0;
}

int TSkHotKey::shortcut(int i) const {
    return i >= 0 && i < count() ? entries[size_t(i)].shortcut : 0;
}

QString TSkHotKey::action(int i) const {
    return i >= 0 && i < count() ? entries[size_t(i)].action : QString();
}

void TSkHotKey::AddHotKey(const QString& text, int page) {
    QString rest = text;
    const QString shortcutText = SplitHead(rest, QStringLiteral("*"));
    // Text without "*" is taken entirely as the shortcut and leaves the action empty. An
    // unparsable shortcut is stored as 0, and Match never matches 0.
    entries.push_back({page, rest, ShortCutFromText(shortcutText)});
}

int TSkHotKey::Match(int shortcut, int shownPage) const {
    if (shortcut == 0) return -1;
    for (int i = 0; i < count(); ++i) {
        const Entry& e = entries[size_t(i)];
        // An entry with page -1 matches whatever page is shown.
        if (e.shortcut == shortcut && (e.page == -1 || e.page == shownPage)) return i;
    }
    return -1;
}
