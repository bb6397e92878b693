// SPDX-License-Identifier: GPL-2.0-or-later
// Comparing a table file's declared columns with the catalogue's definitions.
#include "catalogue_schema.h"

#include "catalogue_files.h"
#include "field_kind.h"
#include "sqlite_db.h"
#include "store_error.h"
#include "table.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace store::catalogue {
namespace {

struct Column {
    QString declared;
    FieldKind kind;
};

// Fields that older files declare otherwise and that are still read as defined.
bool acceptedVariant(const QString& table, const QString& field, FieldKind found) {
    return table.compare(QLatin1String("vidrolfm"), Qt::CaseInsensitive) == 0
        && field == QLatin1String("Roknatoceni") && found == FieldKind::Integer;
}

bool sameKind(FieldKind expected, FieldKind found) {
    const auto integral = [](FieldKind k) { return k == FieldKind::Integer || k == FieldKind::AutoInc; };
    return expected == found || (integral(expected) && integral(found));
}

QString kindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::AutoInc:
    case FieldKind::Integer: return QStringLiteral("celé číslo");
    case FieldKind::Text: return QStringLiteral("text");
    case FieldKind::Logical: return QStringLiteral("logická hodnota");
    case FieldKind::Date: return QStringLiteral("datum");
    case FieldKind::Time: return QStringLiteral("čas");
    }
    return {};
}

QString expectedText(FieldKind kind) {
    return QStringLiteral("%1 (%2)").arg(kindName(kind), declaredType(kind));
}

const QString kSeeReadme = QStringLiteral(" Tabulku lze opravit podle README, část „Soubory tabulek“.");

const TableDef* definitionOf(const QString& tableName) {
    for (const TableDef& def : tableDefs())
        if (def.name.compare(tableName, Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

} // namespace

void checkTableFile(const QString& path) {
    const QFileInfo file(QDir::current(), path);
    const TableDef* def = definitionOf(file.completeBaseName());
    if (!def || !file.exists())
        return;
    const QString label = file.fileName();
    SqliteDb db;
    db.openToRead(file.absoluteFilePath(), label);
    Statement find(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"));
    find.bind(1, def->name);
    if (!find.step())
        return;
    const QString tableName = find.column(0).toString();
    find.reset();

    QHash<QString, Column> columns;  // lower-case name -> declaration
    Statement info(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(tableName).replace('"', "\"\"")));
    while (info.step()) {
        const QString declared = info.column(2).toString().trimmed();
        const bool rowidAlias = info.columnInt64(5) == 1 && declared.toUpper() == QLatin1String("INTEGER");
        columns.insert(info.column(1).toString().toLower(), {declared, kindFromDeclaredType(declared, rowidAlias)});
    }
    for (const FieldDef& field : def->fields) {
        const auto it = columns.constFind(field.name.toLower());
        if (it == columns.constEnd())
            throw StoreError(QStringLiteral("Soubor „%1“: v tabulce „%2“ chybí sloupec „%3“ (očekáván typ %4).")
                                 .arg(label, tableName, field.name, expectedText(field.kind))
                             + kSeeReadme);
        if (sameKind(field.kind, it->kind) || acceptedVariant(def->name, field.name, it->kind))
            continue;
        const QString found = it->declared.isEmpty() ? QStringLiteral("%1 (bez udaného typu)").arg(kindName(it->kind))
                                                     : QStringLiteral("%1 (%2)").arg(kindName(it->kind), it->declared);
        throw StoreError(QStringLiteral("Soubor „%1“: sloupec „%2“ je typu %3, katalog potřebuje typ %4.")
                             .arg(label, field.name, found, expectedText(field.kind))
                         + kSeeReadme);
    }
}

QHash<QString, FieldKind> definedKinds(const QString& tableName) {
    QHash<QString, FieldKind> kinds;
    if (const TableDef* def = definitionOf(tableName))
        for (const FieldDef& field : def->fields)
            if (field.kind != FieldKind::AutoInc)
                kinds.insert(field.name.toLower(), field.kind);
    return kinds;
}

void openCatalogueTable(Table& table) {
    checkTableFile(table.filePath());
    const QHash<QString, FieldKind> kinds = definedKinds(QFileInfo(table.filePath()).completeBaseName());
    for (auto it = kinds.constBegin(); it != kinds.constEnd(); ++it)
        table.setFieldKind(it.key(), it.value());
    table.open();
}

} // namespace store::catalogue
