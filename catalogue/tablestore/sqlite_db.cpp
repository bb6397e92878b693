// SPDX-License-Identifier: GPL-2.0-or-later
// SQLite connections and statements with the store's error messages.
#include "sqlite_db.h"

#include "file_reason.h"
#include "store_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <sqlite3.h>

#include <cstring>

namespace store {
namespace {

// Czech text for an SQLite result code.
QString resultReason(int rc) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 &
    // 0xFF gives 10, SQLITE_IOERR. The default case shows the full code, so the detail is not lost
    // there.
    switch (rc & 0xFF) {
    case SQLITE_CORRUPT: return QStringLiteral("obsah souboru je porušen");
    case SQLITE_NOTADB: return QStringLiteral("soubor není databáze");
    case SQLITE_IOERR: return QStringLiteral("chyba při čtení nebo zápisu");
    case SQLITE_CANTOPEN: return QStringLiteral("soubor nelze otevřít");
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("chybí oprávnění");
    case SQLITE_NOMEM: return QStringLiteral("nedostatek paměti");
    case SQLITE_TOOBIG: return QStringLiteral("hodnota je příliš velká");
    case SQLITE_MISMATCH: return QStringLiteral("hodnota neodpovídá druhu pole");
    default: return QStringLiteral("chyba č. %1").arg(rc);
    }
}

// Czech text for SQLite's message about a statement it could not run.
QString statementReason(const QString& detail) {
    // Takes the word SQLite stumbled on out of its message: near "FORM": syntax error gives FORM.
    // The known prefixes below are tried first and replaced, keeping the name after them, so "no
    // such column: cena" becomes "neznámé pole cena".
    static const QRegularExpression near(QStringLiteral("^near \"(.*)\": syntax error$"));
    for (const auto& [english, czech] : {std::pair{"no such column: ", "neznámé pole "},
                                         std::pair{"no such table: ", "neznámá tabulka "},
                                         std::pair{"ambiguous column name: ", "nejednoznačné pole "},
                                         std::pair{"no such function: ", "neznámá funkce "}})
        if (detail.startsWith(QLatin1String(english)))
            return QString::fromUtf8(czech) + detail.mid(int(qstrlen(english)));
    const QRegularExpressionMatch m = near.match(detail);
    if (m.hasMatch())
        return QStringLiteral("chyba zápisu u „%1“").arg(m.captured(1));
    if (detail.contains(QLatin1String("syntax error")) || detail.contains(QLatin1String("incomplete input")))
        return QStringLiteral("chyba zápisu dotazu");
    return QStringLiteral("dotaz nelze provést");
}

// A lock is polled every 20 ms for about 3 seconds. The limit is on elapsed time, not on the
// number of polls, because showing the wait takes time too.
constexpr qint64 kLockWaitMs = 3000;
constexpr int kLockPollMs = 20;

// A counter, not a flag: a wait on another connection may start from inside the event loop of the
// first, and its end must not hide that the first still shows.
int lockWaitsShowing = 0;

LockWait& lockWait() {
    static LockWait wait;
    return wait;
}

} // namespace

// Doubling the inner quotes keeps them from ending the identifier: a"b becomes "a""b".
QString quoteIdentifier(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

void setLockWait(LockWait wait) { lockWait() = std::move(wait); }

bool lockWaitShowing() { return lockWaitsShowing > 0; }

// Busy handler that SQLite calls while a lock is held by someone else. Returning 0 gives up, and
// the blocked call then fails with SQLITE_BUSY; returning 1 makes SQLite try the lock again.
int SqliteDb::waitForLock(void* self, int attempt) {
    auto* db = static_cast<SqliteDb*>(self);
    if (!db->waitsForLocks_)
        return 0;
    // SQLite counts the attempts from 0 for each new wait, so attempt 0 is where the clock starts.
    if (attempt == 0)
        db->lockWaited_.start();
    if (db->lockWaited_.elapsed() >= kLockWaitMs)
        return 0;
    // Orders built in the background wait too, unseen.
    const QCoreApplication* app = QCoreApplication::instance();
    // The callback may run an event loop, so it is called only on the application's own thread;
    // other threads just sleep and poll.
    if (lockWait() && app && QThread::currentThread() == app->thread()) {
        // The wait shows itself through the event loop; looks started from there must not
        // touch this connection, or SQLite would count this wait from its start again.
        ++lockWaitsShowing;
        lockWait()(db->label_);
        --lockWaitsShowing;
    }
    sqlite3_sleep(kLockPollMs);
    return 1;
}

SqliteDb::~SqliteDb() { close(); }

// An earlier connection is closed first, so the object can be opened again. The label names the
// file in error messages; the path serves fail() for finding out whether the folder is read-only.
void SqliteDb::open(const QString& path, bool readOnly, bool create, const QString& label) {
    close();
    label_ = label;
    path_ = path;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails, and it has to be closed all
        // the same.
        close();
        const int primary = rc & 0xFF;
        // For these two codes SQLite knows little more than that the file did not open, so the
        // reason is sought from the path instead.
        const QString reason = primary == SQLITE_CANTOPEN || primary == SQLITE_PERM
                                   ? fileReason(path, QFileDevice::OpenError, create)
                                   : resultReason(rc);
        throw StoreError(QStringLiteral("Soubor tabulky „%1“ nelze otevřít (%2).").arg(label, reason));
    }
    // fail() needs the extended codes: without them it could not tell a pending rollback or a
    // read-only folder from a read-only file, nor a duplicate key from another broken constraint.
    sqlite3_extended_result_codes(db_, 1);
    // SQLite keeps this pointer for the callback, so the object must stay at its address while the
    // connection is open.
    sqlite3_busy_handler(db_, &SqliteDb::waitForLock, this);
}

// A file that can be written is opened for writing and then limited by query_only: such a
// connection can still roll back a transaction left half done, which a read-only one cannot. A
// write-protected file gets a plain read-only connection.
void SqliteDb::openToRead(const QString& path, const QString& label) {
    const bool protectedFile = writeProtected(path);
    open(path, protectedFile, false, label);
    if (!protectedFile)
        exec(QStringLiteral("PRAGMA query_only=1"));
}

void SqliteDb::openMemory(const QString& label) {
    close();
    label_ = label;
    // With no path, fail() skips the test for a read-only folder.
    path_.clear();
    // The URI flag also applies to databases attached later, so ATTACH on this connection accepts
    // file: names with options.
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        close();
        throw StoreError(QStringLiteral("Dotaz nelze připravit: nedostatek paměti."));
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &SqliteDb::waitForLock, this);
}

void SqliteDb::close() {
    if (db_) {
        // The v2 form tolerates statements that are still alive: SQLite frees the connection once
        // the last of them is finalized.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool SqliteDb::isReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

void SqliteDb::exec(const QString& sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    // The message can go at once, since fail() reads the text from the connection itself.
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        fail(rc);
}

qint64 SqliteDb::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }
int SqliteDb::changes() const { return sqlite3_changes(db_); }

// Turns a result code into a StoreError and never returns: each branch below throws, and step()
// relies on that after its last call. Call it before anything else runs on the connection, because
// the message text belongs to the latest SQLite call. A non-empty action is put before the message
// with a colon.
void SqliteDb::fail(int rc, const QString& action) const {
    const QString detail = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
    const QString prefix = action.isEmpty() ? QString() : action + QStringLiteral(": ");
    const bool folderRefuses = !path_.isEmpty() && folderReadOnly(path_);
    switch (rc & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw StoreError(prefix + QStringLiteral("Soubor „%1“ je poškozený nebo to není tabulka katalogu (%2).")
                                      .arg(label_, resultReason(rc)),
                         StoreError::Kind::DamagedFile);
    // The order goes from the narrowest cause to the widest: an interrupted write waiting for
    // rollback, then a folder that refuses files such as the journal, and last the file itself.
    case SQLITE_READONLY:
        // A transaction that a killed program left half done waits to be rolled back.
        if (rc == SQLITE_READONLY_ROLLBACK && folderRefuses)
            throw StoreError(prefix + QStringLiteral("Soubor „%1“ nelze obnovit po přerušeném zápisu, protože je jen pro čtení "
                                                     "složka %2. Povolte do ní zápis a spusťte program znovu.")
                                          .arg(label_, QDir::toNativeSeparators(QFileInfo(path_).absolutePath())));
        if (rc == SQLITE_READONLY_ROLLBACK)
            throw StoreError(prefix + QStringLiteral("Soubor „%1“ nelze obnovit po přerušeném zápisu, protože je jen pro čtení. "
                                                     "Povolte do něj zápis a spusťte program znovu.")
                                          .arg(label_));
        if (rc == SQLITE_READONLY_DIRECTORY || folderRefuses)
            throw StoreError(prefix + QStringLiteral("Soubor „%1“ nelze změnit: složka %2 je jen pro čtení.")
                                          .arg(label_, QDir::toNativeSeparators(QFileInfo(path_).absolutePath())));
        throw StoreError(prefix + QStringLiteral("Soubor „%1“ je jen pro čtení; změnu nelze uložit.").arg(label_));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw StoreError(prefix + QStringLiteral("Soubor „%1“ je uzamčen jiným programem; zkuste to znovu.").arg(label_));
    case SQLITE_CONSTRAINT: {
        // SQLite names the field as "table.field" at the end of its message.
        const QString field = detail.section(QLatin1Char('.'), -1).trimmed();
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            throw StoreError(prefix + QStringLiteral("Záznam nelze uložit: soubor „%2“ už obsahuje stejnou hodnotu pole „%1“ (duplicitní klíč).")
                                          .arg(field, label_));
        throw StoreError(prefix + QStringLiteral("Záznam nelze uložit do souboru „%1“ (porušené omezení pole „%2“).")
                                      .arg(label_, field));
    }
    case SQLITE_FULL:
        throw StoreError(prefix + QStringLiteral("Na disku není místo pro soubor „%1“.").arg(label_));
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
        // SQLite creates its journal beside the table file, so a read-only folder can surface as a
        // failure to open or write; the folder is named then as the cause.
        if (folderRefuses)
            throw StoreError(prefix + QStringLiteral("Soubor „%1“ nelze změnit: složka %2 je jen pro čtení.")
                                          .arg(label_, QDir::toNativeSeparators(QFileInfo(path_).absolutePath())));
        throw StoreError(prefix + QStringLiteral("Soubor „%1“ nelze číst ani zapisovat (%2).").arg(label_, resultReason(rc)));
    case SQLITE_ERROR:
        throw StoreError(prefix + QStringLiteral("Chyba dotazu nad souborem „%1“: %2.").arg(label_, statementReason(detail)));
    default:
        throw StoreError(prefix + QStringLiteral("Chyba souboru „%1“: %2.").arg(label_, resultReason(rc)));
    }
}

// A text that does not compile throws from here, so a constructed Statement is ready to bind and
// step. It keeps a reference to the SqliteDb for reporting errors, so that object must outlive it.
Statement::Statement(SqliteDb& db, const QString& sql) : db_(db) {
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db.handle(), text.constData(), int(text.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK)
        db.fail(rc);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// Indexes start at 1. Invalid and null values become SQL null, booleans and integers are stored as
// 64-bit integers (true as 1), and types not listed go in as their text form.
void Statement::bind(int index, const QVariant& value) {
    int rc;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the local array is gone before
            // the statement runs.
            rc = sqlite3_bind_text(stmt_, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }
    // Binding also fails for an index out of range, or on a statement that has been stepped and
    // not yet reset.
    if (rc != SQLITE_OK)
        db_.fail(rc);
}

int Statement::parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

// The name comes with its leading sign, such as :autor; a parameter without a name gives an empty
// string.
QString Statement::parameterName(int index) const {
    const char* name = sqlite3_bind_parameter_name(stmt_, index);
    return name ? QString::fromUtf8(name) : QString();
}

// True means a row is ready to read. After false, another call would run the statement from the
// start again, so callers that must stop have to remember the end themselves.
bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The reset lets go of the failed run and its locks. It reports the same error again, so the
    // message is still there for fail().
    sqlite3_reset(stmt_);
    db_.fail(rc);
}

// Gets the statement ready for new values: parameters not bound again are null in the next run.
// rewind() is the one to use for running again with the same values.
void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void Statement::rewind() { sqlite3_reset(stmt_); }

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

QString Statement::columnDeclaredType(int column) const {
    // SQLite has a declared type only for a result column taken straight from a table column; an
    // expression gives null here and so an empty string.
    const char* type = sqlite3_column_decltype(stmt_, column);
    return type ? QString::fromUtf8(type) : QString();
}

QVariant Statement::column(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: return QVariant::fromValue(qint64(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt_, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                                 sqlite3_column_bytes(stmt_, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)),
                          sqlite3_column_bytes(stmt_, column));
    default: return {};
    }
}

qint64 Statement::columnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }

// The view points into SQLite's own memory and holds only until the next step, reset or end of the
// statement; copy it to keep it longer. An SQL null gives a null view, while empty text gives an
// empty one.
QByteArrayView Statement::columnUtf8(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(stmt_, column)) : QByteArrayView();
}

int Statement::columnType(int column) const { return sqlite3_column_type(stmt_, column); }

namespace {

// The tags share their values with StoredColumn's classes, which lets splitRow() cast a tag byte
// directly.
enum RowTag : char {
    TagNull = StoredColumn::Null,
    TagInteger = StoredColumn::Integer,
    TagFloat = StoredColumn::Float,
    TagText = StoredColumn::Text,
    TagBlob = StoredColumn::Blob
};

void appendRaw(QByteArray& out, const void* data, qsizetype size) {
    out.append(static_cast<const char*>(data), size);
}

} // namespace

QByteArray Statement::encodeRow() const {
    QByteArray row;
    appendRow(row);
    return row;
}

// Reads one column without copying: for text and blobs, bytes points into SQLite's memory and
// lasts only as long as the current row.
StoredColumn Statement::stored(int column) const {
    sqlite3_value* value = sqlite3_column_value(stmt_, column);
    StoredColumn stored;
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        stored.storage = StoredColumn::Integer;
        stored.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        stored.storage = StoredColumn::Float;
        stored.real = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT:
        stored.storage = StoredColumn::Text;
        stored.bytes = QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
        break;
    case SQLITE_BLOB:
        stored.storage = StoredColumn::Blob;
        stored.bytes = QByteArrayView(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
        break;
    default: break;
    }
    return stored;
}

// Appends each column as a tag byte and its data: 8 bytes for an integer or float, a 4-byte length
// and the bytes for text or a blob, nothing for null. The row (7, "ab", null) takes 9 + 7 + 1 = 17
// bytes. Numbers are in the machine's own byte order. splitRow() and decodeColumn() read this
// layout, so the three must change together.
void Statement::appendRow(QByteArray& row) const {
    const int columns = columnCount();
    for (int c = 0; c < columns; ++c) {
        // One call into the statement per column: each takes the connection's lock.
        sqlite3_value* value = sqlite3_column_value(stmt_, c);
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_value_int64(value);
            row += char(TagInteger);
            appendRaw(row, &v, sizeof v);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_value_double(value);
            row += char(TagFloat);
            appendRaw(row, &v, sizeof v);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const bool text = sqlite3_value_type(value) == SQLITE_TEXT;
            const void* data = text ? static_cast<const void*>(sqlite3_value_text(value)) : sqlite3_value_blob(value);
            const qint32 size = sqlite3_value_bytes(value);
            row += char(text ? TagText : TagBlob);
            appendRaw(row, &size, sizeof size);
            appendRaw(row, data, size);
            break;
        }
        default:
            row += char(TagNull);
        }
    }
}

// Expects a row in the form appendRow() writes. The bytes of text and blob columns point into that
// row, so it must outlive the columns and stay unchanged.
void Statement::splitRow(const QByteArray& row, QList<StoredColumn>& columns) {
    const char* p = row.constData();
    const char* end = p + row.size();
    qsizetype c = 0;
    for (; p < end; ++c) {
        // The list is reused from row to row and grows only when a row has more columns than it
        // holds; the resize at the end drops the surplus of a wider one.
        if (c == columns.size())
            columns.emplace_back();
        StoredColumn& column = columns[c];
        // Only the member that matches the storage class is set below; the others may still hold
        // values of an earlier row.
        column.storage = StoredColumn::Class(*p++);
        switch (column.storage) {
        case StoredColumn::Integer: std::memcpy(&column.integer, p, 8); p += 8; break;
        case StoredColumn::Float: std::memcpy(&column.real, p, 8); p += 8; break;
        case StoredColumn::Text:
        case StoredColumn::Blob: {
            qint32 size = 0;
            // Copied with memcpy because numbers follow the tags without padding and may lie at
            // any address.
            std::memcpy(&size, p, sizeof size);
            p += sizeof size;
            column.bytes = QByteArrayView(p, size);
            p += size;
            break;
        }
        case StoredColumn::Null: break;
        }
    }
    columns.resize(c);
}

// Text and blobs are copied, so the result stays good after the row that bytes points into is
// gone.
QVariant StoredColumn::value() const {
    switch (storage) {
    case Integer: return QVariant::fromValue(integer);
    case Float: return real;
    case Text: return QString::fromUtf8(bytes);
    case Blob: return bytes.toByteArray();
    case Null: break;
    }
    return {};
}

// Walks the row from its start, passing over the columns before the wanted one without decoding
// them. In (7, "ab", null), column 1 has its tag at offset 9, its length at 10 and its text at 14.
// A column the row does not have gives an invalid value, just as a stored null does.
QVariant Statement::decodeColumn(const QByteArray& row, int column) {
    const char* p = row.constData();
    const char* end = p + row.size();
    for (int c = 0; p < end; ++c) {
        const char tag = *p++;
        qint32 size = 0;
        if (tag == TagInteger || tag == TagFloat)
            size = 8;
        else if (tag == TagText || tag == TagBlob) {
            std::memcpy(&size, p, sizeof size);
            p += sizeof size;
        }
        if (c == column) {
            switch (tag) {
            case TagInteger: { qint64 v; std::memcpy(&v, p, 8); return QVariant::fromValue(v); }
            case TagFloat: { double v; std::memcpy(&v, p, 8); return v; }
            case TagText: return QString::fromUtf8(p, size);
            case TagBlob: return QByteArray(p, size);
            default: return {};
            }
        }
        // For a null, size is still 0, so the tag byte already passed was the whole column.
        p += size;
    }
    return {};
}

} // namespace store
