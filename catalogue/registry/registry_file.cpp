// SPDX-License-Identifier: GPL-2.0-or-later
// Settings file in the text form of a registry export: a header line, then
// "[HKEY_CURRENT_USER\key\path]" sections with "name"=dword:xxxxxxxx and
// "name"="text" lines.
#include "registry_file.h"

#include "file_reason.h"
#include "store_error.h"
#include "whole_file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace store {
namespace {

const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kRoot = QStringLiteral("HKEY_CURRENT_USER");
constexpr qint64 kLargestFile = 1 << 20;

QString normalizedKey(const QString& path) {
    QString p = path.trimmed();
    if (!p.startsWith(QLatin1Char('\\')))
        p.prepend(QLatin1Char('\\'));
    while (p.size() > 1 && p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    return p;
}

QString escaped(const QString& text) {
    return QString(text).replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
}

// Reads a quoted text starting at `from` (at the opening quote); returns the
// index after the closing quote or -1.
qsizetype readQuoted(const QString& line, qsizetype from, QString& out) {
    out.clear();
    for (qsizetype i = from + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            out += line[++i];
        } else if (c == QLatin1Char('"')) {
            return i + 1;
        } else {
            out += c;
        }
    }
    return -1;
}

} // namespace

RegistryFile::RegistryFile(QString filePath) : path_(filePath.isEmpty() ? defaultPath() : std::move(filePath)) {}

QString RegistryFile::defaultPath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/vidrola/HKEY_CURRENT_USER.reg");
}

void RegistryFile::load() {
    keys_.clear();
    QFile file(path_);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Soubor nastavení %1 nelze přečíst: %2.").arg(path_, fileReason(path_, file.error(), false)));
    const QByteArray bytes = file.read(kLargestFile + 1);
    if (bytes.size() > kLargestFile)
        throw StoreError(QStringLiteral("Soubor nastavení %1 je větší než 1 MiB; nastavení z něj nelze načíst.").arg(path_));
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    auto damaged = [&](int number, const QString& why) {
        return StoreError(QStringLiteral("Soubor nastavení %1 je poškozený (řádek %2: %3).").arg(path_).arg(number).arg(why));
    };
    static const QRegularExpression dword(QStringLiteral("^dword:([0-9a-fA-F]{8})$"));
    bool headerSeen = false;
    Key* key = nullptr;
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (!headerSeen) {
            if (line.trimmed() != kHeader)
                throw damaged(n + 1, QStringLiteral("chybí úvodní řádek „%1“").arg(kHeader));
            headerSeen = true;
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                throw damaged(n + 1, QStringLiteral("neukončený název klíče"));
            const QString full = line.mid(1, line.size() - 2);
            if (!full.startsWith(kRoot, Qt::CaseInsensitive))
                throw damaged(n + 1, QStringLiteral("klíč mimo %1").arg(kRoot));
            const QString path = normalizedKey(full.mid(kRoot.size()));
            key = &keys_[path.toLower()];
            key->path = path;
            continue;
        }
        if (!key || !line.startsWith(QLatin1Char('"')))
            throw damaged(n + 1, line.left(60));
        Value value;
        const qsizetype end = readQuoted(line, 0, value.name);
        if (end < 0 || end >= line.size() || line[end] != QLatin1Char('='))
            throw damaged(n + 1, line.left(60));
        const QString data = line.mid(end + 1);
        if (data.startsWith(QLatin1Char('"'))) {
            const qsizetype close = readQuoted(data, 0, value.data);
            if (close != data.size())
                throw damaged(n + 1, line.left(60));
            value.type = ValueType::String;
        } else if (const auto m = dword.match(data); m.hasMatch()) {
            value.type = ValueType::DWord;
            value.data = QString::number(qint32(m.captured(1).toUInt(nullptr, 16)));
        } else if (data.contains(QLatin1Char(':'))) {
            value.type = ValueType::Other;
            value.data = data;
        } else {
            throw damaged(n + 1, line.left(60));
        }
        key->values[value.name.toLower()] = value;
    }
    if (!headerSeen && !lines.join(QString()).trimmed().isEmpty())
        throw damaged(1, QStringLiteral("chybí úvodní řádek"));
}

void RegistryFile::save() const {
    // Made as UTF-8 line by line: a large file is held once, not also as a text twice its size.
    QByteArray bytes = kHeader.toUtf8() + '\n';
    for (const Key& key : keys_) {
        bytes += QStringLiteral("\n[%1%2]\n").arg(kRoot, key.path).toUtf8();
        for (const Value& v : key.values) {
            QString line = QLatin1Char('"') + escaped(v.name) + QStringLiteral("\"=");
            switch (v.type) {
            case ValueType::DWord:
                line += QStringLiteral("dword:%1").arg(quint32(v.data.toInt()), 8, 16, QLatin1Char('0'));
                break;
            case ValueType::String: line += QLatin1Char('"') + escaped(v.data) + QLatin1Char('"'); break;
            default: line += v.data;
            }
            bytes += line.toUtf8() + '\n';
        }
    }
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder))
        throw StoreError(QStringLiteral("Nastavení nebylo uloženo: složku %1 nelze vytvořit (%2).")
                             .arg(QDir::toNativeSeparators(folder), fileReason(folder, QFileDevice::OpenError, true)));
    const QString failure = writeWholeFile(path_, bytes);
    if (!failure.isEmpty())
        throw StoreError(QStringLiteral("Nastavení nebylo uloženo. %1").arg(failure));
}

bool RegistryFile::openKey(const QString& keyPath, bool canCreate) {
    closeKey();
    try {
        load();
    } catch (const StoreError&) {
        if (!canCreate)
            throw;
        const QString kept = path_ + QStringLiteral(".damaged");
        QFile::remove(kept);
        if (!QFile::rename(path_, kept))
            throw;
        keys_.clear();
        changed_ = true;
    }
    const QString path = normalizedKey(keyPath);
    const QString id = path.toLower();
    if (!keys_.contains(id)) {
        if (!canCreate)
            return false;
        keys_[id].path = path;
        changed_ = true;
    }
    openKey_ = id;
    open_ = true;
    return true;
}

void RegistryFile::closeKey() {
    const bool write = open_ && changed_;
    open_ = false;
    openKey_.clear();
    changed_ = false;
    if (write)
        save();
}

RegistryFile::Key& RegistryFile::current() {
    if (!open_)
        throw StoreError(QStringLiteral("Klíč nastavení není otevřen."));
    return keys_[openKey_];
}

const RegistryFile::Value* RegistryFile::find(const QString& name) const {
    if (!open_)
        throw StoreError(QStringLiteral("Klíč nastavení není otevřen."));
    const auto key = keys_.constFind(openKey_);
    if (key == keys_.constEnd())
        return nullptr;
    const auto it = key->values.constFind(name.toLower());
    return it == key->values.constEnd() ? nullptr : &it.value();
}

RegistryFile::ValueType RegistryFile::valueType(const QString& name) const {
    const Value* v = find(name);
    return v ? v->type : ValueType::None;
}

qint32 RegistryFile::readInteger(const QString& name) const {
    const Value* v = find(name);
    if (!v)
        throw StoreError(QStringLiteral("V nastavení chybí hodnota „%1“.").arg(name));
    if (v->type != ValueType::DWord)
        throw StoreError(QStringLiteral("Hodnota „%1“ v nastavení má nesprávný typ (očekává se DWORD).").arg(name));
    return v->data.toInt();
}

QString RegistryFile::readString(const QString& name) const {
    const Value* v = find(name);
    if (!v)
        throw StoreError(QStringLiteral("V nastavení chybí hodnota „%1“.").arg(name));
    if (v->type != ValueType::String)
        throw StoreError(QStringLiteral("Hodnota „%1“ v nastavení má nesprávný typ (očekává se text).").arg(name));
    return v->data;
}

void RegistryFile::writeInteger(const QString& name, qint32 value) {
    current().values[name.toLower()] = Value{name, ValueType::DWord, QString::number(value)};
    changed_ = true;
}

void RegistryFile::writeString(const QString& name, const QString& value) {
    current().values[name.toLower()] = Value{name, ValueType::String, value};
    changed_ = true;
}

void RegistryFile::deleteValue(const QString& name) {
    if (current().values.remove(name.toLower()) > 0)
        changed_ = true;
}

} // namespace store
