#pragma once
// The per-user registry stand-in: an INI file, by default the one in the
// user's config folder (XDG_CONFIG_HOME). Key paths are taken as the
// registry took them: "\" and "/" both separate, leading and trailing
// separators are dropped, key paths and value names compare without regard
// to letter case. Every value is a string and reads back as the text that
// was written.

#include <QString>
#include <QStringList>
#include <optional>

class TRegistryStore {
public:
    // A store in the INI file fileName; empty: the per-user file, looked up
    // again on every access.
    explicit TRegistryStore(const QString& fileName = QString());

    // Writes a string value, creating the key. False when the store cannot be written.
    bool WriteString(const QString& keyPath, const QString& name, const QString& value) const;
    // The value, or nothing when the key or the value does not exist.
    std::optional<QString> ReadString(const QString& keyPath, const QString& name) const;
    bool ValueExists(const QString& keyPath, const QString& name) const;
    bool KeyExists(const QString& keyPath) const;
    // Creates the key (with no values) when missing.
    void CreateKey(const QString& keyPath) const;
    void DeleteValue(const QString& keyPath, const QString& name) const;
    // Value names under a key.
    QStringList ValueNames(const QString& keyPath) const;
    // The store's file.
    QString FileName() const;
    // The per-user file.
    static QString UserFileName();

private:
    QString file;
};

// The program's one store, in the per-user file.
TRegistryStore& ProgramRegistry();

// The same operations on the program's store.
namespace RegistryStore {

bool WriteString(const QString& keyPath, const QString& name, const QString& value);
std::optional<QString> ReadString(const QString& keyPath, const QString& name);
bool ValueExists(const QString& keyPath, const QString& name);
bool KeyExists(const QString& keyPath);
void CreateKey(const QString& keyPath);
void DeleteValue(const QString& keyPath, const QString& name);
QStringList ValueNames(const QString& keyPath);
QString FileName();

} // namespace RegistryStore
