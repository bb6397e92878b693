// SPDX-License-Identifier: GPL-2.0-or-later
// Bulk loading through one prepared INSERT inside a transaction.
#include "bulk_writer.h"

#include "field_text.h"
#include "file_reason.h"
#include "row_change.h"
#include "sqlite_db.h"
#include "store_error.h"

#include <QFileInfo>
#include <QTime>
#include <utility>

namespace store {

namespace {

// Binds a value as fieldtext::coerce gives it in its storage form: a time's
// "HH:mm:ss" built directly (the format parser of QTime::toString costs more
// than the text); numbers, flags and texts bind as they are.
void bindStored(Statement& insert, int index, FieldKind kind, const QVariant& value) {
    if (kind == FieldKind::Date || value.isNull()) {
        insert.bind(index, fieldtext::toStorage(kind, value));
    } else if (kind == FieldKind::Time) {
        const QTime time = value.toTime();
        const int parts[] = {time.hour(), time.minute(), time.second()};
        char16_t text[8];
        for (int i = 0; i < 3; ++i) {
            text[3 * i] = char16_t(u'0' + parts[i] / 10);
            text[3 * i + 1] = char16_t(u'0' + parts[i] % 10);
            if (i < 2)
                text[3 * i + 2] = u':';
        }
        insert.bind(index, QString(reinterpret_cast<const QChar*>(text), 8));
    } else {
        insert.bind(index, value);
    }
}

} // namespace

struct BulkWriter::Impl {
    SqliteDb db;
    QString table;
    QList<FieldDef> fields;  // writable fields, in INSERT order
    std::unique_ptr<Statement> insert;
    QList<int> bound;  // the fields the insert's bindings are for
    bool open = false;
    QString path;
    QStringList columns;
    QList<RowChange> added;  // while changes are listened for
    std::unique_ptr<RowImageReader> images;
};

BulkWriter::BulkWriter(const QString& filePath, const QHash<QString, FieldKind>& kinds) : d(std::make_unique<Impl>()) {
    const QFileInfo file(filePath);
    if (!file.exists())
        throw StoreError(QStringLiteral("Soubor tabulky „%1“ nebyl nalezen.").arg(file.fileName()));
    d->table = file.completeBaseName();
    if (writeProtected(file.absoluteFilePath()))
        throw writeProtectedError(d->table, file.absoluteFilePath());
    d->db.open(file.absoluteFilePath(), false, false, file.fileName());
    d->path = file.absoluteFilePath();
    Statement info(d->db, QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(d->table)));
    QStringList columns, marks;
    while (info.step()) {
        const QString type = info.column(2).toString();
        const bool rowidAlias = info.columnInt64(5) == 1 && type.trimmed().toUpper() == QLatin1String("INTEGER");
        if (rowidAlias)
            continue;
        const QString name = info.column(1).toString();
        d->fields.push_back({name, kinds.value(name.toLower(), kindFromDeclaredType(type, false))});
        d->columns << name;
        columns << quoteIdentifier(name);
        marks << QStringLiteral("?%1").arg(d->fields.size());
    }
    if (d->fields.isEmpty())
        throw StoreError(QStringLiteral("Soubor „%1“ neobsahuje tabulku „%2“.").arg(file.fileName(), d->table));
    d->db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    d->open = true;
    d->insert = std::make_unique<Statement>(
        d->db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(quoteIdentifier(d->table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
}

BulkWriter::~BulkWriter() {
    d->insert.reset();
    d->images.reset();
    if (!d->open)
        return;
    try {
        d->db.exec(QStringLiteral("ROLLBACK"));
    } catch (const StoreError&) {
        // Closing the connection drops the transaction anyway.
    }
}

int BulkWriter::fieldIndex(const QString& name) const {
    for (int i = 0; i < d->fields.size(); ++i)
        if (d->fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw StoreError(QStringLiteral("Pole „%1“ neexistuje nebo do něj nelze zapisovat.").arg(name));
}

void BulkWriter::forEachRecord(const QStringList& fieldNames, const std::function<void(const QList<QVariant>& values)>& visit) {
    QList<int> indexes;
    QStringList columns;
    for (const QString& name : fieldNames) {
        indexes << fieldIndex(name);
        columns << quoteIdentifier(d->fields[indexes.last()].name);
    }
    Statement scan(d->db, QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')), quoteIdentifier(d->table)));
    QList<QVariant> values(indexes.size());
    while (scan.step()) {
        for (int i = 0; i < indexes.size(); ++i)
            values[i] = fieldtext::fromStorage(d->fields[indexes[i]].kind, scan.column(i));
        visit(values);
    }
}

QList<int> BulkWriter::fieldIndexes(const QStringList& names) const {
    QList<int> indexes;
    for (const QString& name : names)
        indexes << fieldIndex(name);
    return indexes;
}

void BulkWriter::add(const QVariantMap& values) {
    QList<int> fields;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        fields << fieldIndex(it.key());
    add(fields, values.values());
}

void BulkWriter::add(const QList<int>& fields, const QList<QVariant>& values) { insert(fields, values, true); }

void BulkWriter::addChecked(const QList<int>& fields, const QList<QVariant>& values) { insert(fields, values, false); }

void BulkWriter::insert(const QList<int>& fields, const QList<QVariant>& values, bool check) {
    // Bindings of the same fields as before are all replaced: only others must be cleared.
    if (fields == d->bound) {
        d->insert->rewind();
    } else {
        d->insert->reset();
        d->bound = fields;
    }
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const FieldDef& f = d->fields[fields[i]];
        if (check)
            bindStored(*d->insert, fields[i] + 1, f.kind, fieldtext::coerce(f.kind, values[i], f.name));
        else
            bindStored(*d->insert, fields[i] + 1, f.kind, values[i]);
    }
    d->insert->step();
    if (changesListened()) {
        const qint64 rowid = d->db.lastInsertRowid();
        if (!d->images)
            d->images = std::make_unique<RowImageReader>(d->db, QStringLiteral("main"), d->table, d->columns);
        d->added << RowChange{d->path, d->table, d->columns, rowid, std::nullopt, d->images->read(rowid)};
    }
}

void BulkWriter::commit() {
    d->insert.reset();
    d->images.reset();
    d->db.exec(QStringLiteral("COMMIT"));
    d->open = false;
    reportChanges(std::exchange(d->added, {}));
}

} // namespace store
