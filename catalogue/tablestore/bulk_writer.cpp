// Bulk loading through one prepared INSERT inside a transaction.
#include "bulk_writer.h"

#include "field_text.h"
#include "file_reason.h"
#include "sqlite_db.h"
#include "store_error.h"

#include <QFileInfo>

namespace store {

struct BulkWriter::Impl {
    SqliteDb db;
    QString table;
    QList<FieldDef> fields;  // writable fields, in INSERT order
    std::unique_ptr<Statement> insert;
    bool open = false;
};

BulkWriter::BulkWriter(const QString& filePath, const QHash<QString, FieldKind>& kinds) : d(std::make_unique<Impl>()) {
    const QFileInfo file(filePath);
    if (!file.exists())
        throw StoreError(QStringLiteral("Soubor tabulky „%1“ nebyl nalezen.").arg(file.fileName()));
    d->table = file.completeBaseName();
    if (writeProtected(file.absoluteFilePath()))
        throw writeProtectedError(d->table, file.absoluteFilePath());
    d->db.open(file.absoluteFilePath(), false, false, file.fileName());
    Statement info(d->db, QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(d->table)));
    QStringList columns, marks;
    while (info.step()) {
        const QString type = info.column(2).toString();
        const bool rowidAlias = info.columnInt64(5) == 1 && type.trimmed().toUpper() == QLatin1String("INTEGER");
        if (rowidAlias)
            continue;
        const QString name = info.column(1).toString();
        d->fields.push_back({name, kinds.value(name.toLower(), kindFromDeclaredType(type, false))});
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

void BulkWriter::add(const QVariantMap& values) {
    d->insert->reset();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const int index = fieldIndex(it.key());
        const FieldDef& f = d->fields[index];
        d->insert->bind(index + 1, fieldtext::toStorage(f.kind, fieldtext::coerce(f.kind, it.value(), f.name)));
    }
    d->insert->step();
}

void BulkWriter::commit() {
    d->insert.reset();
    d->db.exec(QStringLiteral("COMMIT"));
    d->open = false;
}

} // namespace store
