// SPDX-License-Identifier: GPL-2.0-or-later
// Query: attaches the named table files for reading to a private connection,
// runs the translated text and keeps the result rows in a compact form.
#include "query.h"

#include "czech_order.h"
#include "field_text.h"
#include "file_reason.h"
#include "local_sql.h"
#include "sqlite_db.h"
#include "store_error.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <sqlite3.h>
#include <vector>

namespace store {
namespace {

constexpr auto kCollation = "czech";

void caseFunction(sqlite3_context* context, int, sqlite3_value** args, bool upper) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(args[0])),
                                           sqlite3_value_bytes(args[0]));
    const QByteArray result = (upper ? text.toUpper() : text.toLower()).toUtf8();
    sqlite3_result_text(context, result.constData(), int(result.size()), SQLITE_TRANSIENT);
}

void upperFunction(sqlite3_context* c, int n, sqlite3_value** v) { caseFunction(c, n, v, true); }
void lowerFunction(sqlite3_context* c, int n, sqlite3_value** v) { caseFunction(c, n, v, false); }

int czechCollation(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return czechCompare(QString::fromUtf8(static_cast<const char*>(a), lengthA),
                        QString::fromUtf8(static_cast<const char*>(b), lengthB));
}

// Lower-case names of the text fields of an attached table file.
QSet<QString> readTextColumns(SqliteDb& db, const QString& name, const QString& label) {
    Statement info(db, QStringLiteral("PRAGMA %1.table_info(%1)").arg(quoteIdentifier(name)));
    QSet<QString> columns;
    bool any = false;
    while (info.step()) {
        any = true;
        if (kindFromDeclaredType(info.column(2).toString(), false) == FieldKind::Text)
            columns.insert(info.column(1).toString().toLower());
    }
    if (!any)
        throw StoreError(QStringLiteral("Soubor „%1“ neobsahuje tabulku „%2“.").arg(label, name));
    return columns;
}

} // namespace

struct Query::Impl {
    QString directory;
    QString text;
    QMap<QString, QVariant> params;  // lower-case name -> value
    SqliteDb db;
    QHash<QString, QSet<QString>> textColumns;  // attached tables (lower-case) -> their text fields
    std::unique_ptr<Statement> select;  // prepared at open, run at the first read
    QString translated;                 // the text select runs, for readers
    QList<QVariant> bindings;           // its parameter values, 1-based order
    std::vector<QByteArray> rows;
};

Query::Query(QObject* parent) : DataSet(parent), d(std::make_unique<Impl>()) {}
Query::~Query() = default;

void Query::setDirectory(const QString& directory) { d->directory = directory; }

void Query::setSql(const QString& text) {
    if (isOpen())
        throw StoreError(QStringLiteral("Text otevřeného dotazu nelze změnit; dotaz nejdříve zavřete."));
    d->text = text;
}

QString Query::sql() const { return d->text; }

void Query::setParam(const QString& name, const QVariant& value) { d->params[name.toLower()] = value; }

void Query::open() {
    if (isOpen())
        return;
    if (!d->db.isOpen()) {
        d->db.openMemory(QStringLiteral("dotaz"));
        sqlite3* h = d->db.handle();
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        sqlite3_create_function(h, "upper", 1, flags, nullptr, upperFunction, nullptr, nullptr);
        sqlite3_create_function(h, "lower", 1, flags, nullptr, lowerFunction, nullptr, nullptr);
        sqlite3_create_collation(h, kCollation, SQLITE_UTF8, nullptr, czechCollation);
        d->db.exec(QStringLiteral("PRAGMA query_only=1"));
    }
    const QDir dir = d->directory.isEmpty() ? QDir::current() : QDir(d->directory);
    QSet<QString> textColumns;
    const QStringList tables = localsql::tablesOf(d->text);
    // Errors of the files read (a damaged page) name those files, not the query.
    QStringList files;
    for (const QString& table : tables)
        files << table.toLower() + QStringLiteral(".db");
    d->db.setLabel(files.join(QStringLiteral(", ")));
    for (const QString& table : tables) {
        const QString name = table.toLower();
        const QString label = name + QStringLiteral(".db");
        if (!d->textColumns.contains(name)) {
            const QFileInfo file(dir, label);
            if (!file.exists())
                throw StoreError(QStringLiteral("Soubor tabulky „%1“ nebyl nalezen (složka %2).")
                                     .arg(label, QDir::toNativeSeparators(file.absolutePath())));
            // Read-write where the store may write the file, so that SQLite rolls back what a
            // killed writer left half done; the connection itself refuses writes (query_only).
            const QString uri = QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)
                + (writeProtected(file.absoluteFilePath()) ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw"));
            Statement attach(d->db, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(quoteIdentifier(name)));
            attach.bind(1, uri);
            attach.step();
            try {
                d->textColumns.insert(name, readTextColumns(d->db, name, label));
            } catch (const StoreError&) {
                Statement detach(d->db, QStringLiteral("DETACH DATABASE %1").arg(quoteIdentifier(name)));
                detach.step();
                throw;
            }
        }
        textColumns.unite(d->textColumns.value(name));
    }
    const QString translated = localsql::translate(
        d->text, [&](const QString& word) { return textColumns.contains(word.toLower()); },
        QString::fromLatin1(kCollation));

    auto select = std::make_unique<Statement>(d->db, translated);
    QList<QVariant> bindings;
    for (int i = 1; i <= select->parameterCount(); ++i) {
        const QString name = select->parameterName(i).mid(1).toLower();
        if (!d->params.contains(name))
            throw StoreError(QStringLiteral("Parametr :%1 dotazu nemá hodnotu.").arg(name));
        select->bind(i, d->params.value(name));
        bindings << d->params.value(name);
    }
    QList<FieldDef> fields;
    for (int c = 0; c < select->columnCount(); ++c)
        fields.push_back({select->columnName(c), kindFromDeclaredType(select->columnDeclaredType(c), false)});
    // A first step tells whether there are rows; the rows themselves are read
    // at the first access, so no read lock is held while nothing reads them.
    const bool empty = !select->step();
    select->rewind();
    d->rows.clear();
    d->select = std::move(select);
    d->translated = translated;
    d->bindings = bindings;
    setFields(fields);
    setState(DataSetState::Browse);
    placeAt(empty ? -1 : 0);
    setBofEof(true, empty);
    emit rowsChanged();
    emit recordChanged();
    if (!empty)
        emit afterScroll();
}

void Query::fetchRows() {
    if (!d->select)
        return;
    std::unique_ptr<Statement> select = std::move(d->select);
    while (select->step())
        d->rows.push_back(select->encodeRow());
    if (recNo() >= int(d->rows.size())) {
        placeAt(d->rows.empty() ? -1 : 0);
        setBofEof(true, d->rows.empty());
    }
}

void Query::close() {
    if (!isOpen())
        return;
    d->select.reset();
    d->rows.clear();
    d->rows.shrink_to_fit();
    placeAt(-1);
    setBofEof(true, true);
    setState(DataSetState::Inactive);
    emit rowsChanged();
    emit recordChanged();
}

int Query::recordCount() {
    if (!isOpen())
        return 0;
    fetchRows();
    return int(d->rows.size());
}

std::unique_ptr<RowReader> Query::openReader() {
    if (!isOpen())
        throw StoreError(QStringLiteral("Dotaz není otevřen."));
    return std::make_unique<RowReader>(d->db, d->translated, d->bindings, fieldDefs());
}

int Query::countRows() {
    if (!isOpen())
        return 0;
    if (!d->select)
        return int(d->rows.size());
    Statement count(d->db, QStringLiteral("select count(*) from (%1)").arg(d->translated));
    for (int i = 0; i < d->bindings.size(); ++i)
        count.bind(i + 1, d->bindings[i]);
    return count.step() ? int(count.columnInt64(0)) : 0;
}

QVariant Query::storedValueAt(int position, int fieldIndex) {
    fetchRows();
    if (position < 0 || position >= recordCount())
        return {};
    return fieldtext::fromStorage(fieldDef(fieldIndex).kind,
                                  Statement::decodeColumn(d->rows[size_t(position)], fieldIndex));
}

QVariant Query::currentValue(int fieldIndex) {
    return isOpen() ? storedValueAt(recNo(), fieldIndex) : QVariant();
}

} // namespace store
