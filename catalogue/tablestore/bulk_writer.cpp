// Bulk loading through one prepared INSERT inside a transaction.
#include "bulk_writer.h"

#include "field_text.h"
#include "sqlite_db.h"
#include "store_error.h"

#include <QFileInfo>

namespace store {

struct BulkWriter::Impl {
    SqliteDb db;
    QList<FieldDef> fields;  // writable fields, in INSERT order
    std::unique_ptr<Statement> insert;
    bool open = false;
};

BulkWriter::BulkWriter(const QString& filePath) : d(std::make_unique<Impl>()) {
    const QFileInfo file(filePath);
    if (!file.exists())
        throw StoreError(QStringLiteral("Soubor tabulky „%1“ nebyl nalezen.").arg(file.fileName()));
    const QString table = file.completeBaseName();
    d->db.open(file.absoluteFilePath(), false, false, file.fileName());
    Statement info(d->db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    QStringList columns, marks;
    while (info.step()) {
        const QString type = info.column(2).toString();
        const bool rowidAlias = info.columnInt64(5) == 1 && type.trimmed().toUpper() == QLatin1String("INTEGER");
        if (rowidAlias)
            continue;
        d->fields.push_back({info.column(1).toString(), kindFromDeclaredType(type, false)});
        columns << QLatin1Char('"') + d->fields.last().name + QLatin1Char('"');
        marks << QStringLiteral("?%1").arg(d->fields.size());
    }
    if (d->fields.isEmpty())
        throw StoreError(QStringLiteral("Soubor „%1“ neobsahuje tabulku „%2“.").arg(file.fileName(), table));
    d->db.exec(QStringLiteral("BEGIN"));
    d->open = true;
    d->insert = std::make_unique<Statement>(
        d->db, QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                   .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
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

void BulkWriter::add(const QVariantMap& values) {
    d->insert->reset();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        int index = -1;
        for (int i = 0; i < d->fields.size() && index < 0; ++i)
            if (d->fields[i].name.compare(it.key(), Qt::CaseInsensitive) == 0)
                index = i;
        if (index < 0)
            throw StoreError(QStringLiteral("Pole „%1“ neexistuje nebo do něj nelze zapisovat.").arg(it.key()));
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
