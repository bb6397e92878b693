// SPDX-License-Identifier: GPL-2.0-or-later
// Per-user settings file standing in for the registry: keys by path with
// typed named values (DWORD or string), kept in the text form of a registry
// export in $XDG_CONFIG_HOME/vidrola/HKEY_CURRENT_USER.reg
// (~/.config/... when XDG_CONFIG_HOME is unset), UTF-8. Lines may be of any
// length; a file over 1 MiB is not read and counts as damaged.
#pragma once

#include <QMap>
#include <QString>

namespace store {

class RegistryFile {
public:
    enum class ValueType { None, DWord, String, Other }; // Other: kept, not readable here

    // `filePath` empty: defaultPath().
    explicit RegistryFile(QString filePath = {});
    static QString defaultPath();
    QString filePath() const { return path_; }

    // Opens key `keyPath` ("\Software\Vidrola") of the current user, reading
    // the file again. Returns false when the key does not exist and
    // `canCreate` is false. A damaged file throws StoreError naming the file
    // and line; with `canCreate` the damaged file is first kept beside it as
    // "<name>.damaged" and a fresh file is started, so the store still works
    // and nothing is lost.
    bool openKey(const QString& keyPath, bool canCreate);
    // Writes the key's changes (a created key, written and deleted values) to
    // the file in one whole-file write, as a registry key reaches the disk when
    // it is closed. A failure throws StoreError naming the file and the reason;
    // the file stays as it was. A key closed again, or without changes,
    // writes nothing.
    void closeKey();
    bool hasOpenKey() const { return open_; }

    ValueType valueType(const QString& name) const;
    // Missing value or one of another type: StoreError naming the value.
    qint32 readInteger(const QString& name) const;
    QString readString(const QString& name) const;
    // Changes of the open key; they reach the file at closeKey().
    void writeInteger(const QString& name, qint32 value);
    void writeString(const QString& name, const QString& value);
    void deleteValue(const QString& name);

private:
    struct Value {
        QString name;   // spelling as written
        ValueType type = ValueType::None;
        QString data;   // text, or the DWORD as a number, or the raw text of other types
    };
    struct Key {
        QString path;   // spelling as written ("\Software\Vidrola")
        QMap<QString, Value> values;  // by lower-case name
    };

    void load();   // throws StoreError for a damaged file
    void save() const;  // throws StoreError
    const Value* find(const QString& name) const;
    Key& current();

    QString path_;
    QMap<QString, Key> keys_;  // by lower-case path
    QString openKey_;          // lower-case path of the open key
    bool open_ = false;
    bool changed_ = false;
};

} // namespace store
