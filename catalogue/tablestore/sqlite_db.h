// SPDX-License-Identifier: GPL-2.0-or-later
// Thin RAII layer over SQLite's C interface: a connection, prepared
// statements with QVariant binding, and SQLite errors turned into StoreError.
#pragma once

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QString>
#include <QVariant>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

// Called about every 20 ms on the program's main thread while a statement
// waits (up to 3 s) for a file that another program holds locked; `file`
// names it. The user interface uses it to keep painting and show the wait.
using LockWait = std::function<void(const QString& file)>;
void setLockWait(LockWait wait);
// Whether a wait for a locked file is showing itself right now (its event loop is running).
bool lockWaitShowing();

// A table, column or database name as an SQL identifier in double quotes.
QString quoteIdentifier(const QString& name);

class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Opens an existing file (never creates one) or, with `create`, makes it.
    // `label` names the file in messages ("vidrolfm.db").
    void open(const QString& path, bool readOnly, bool create, const QString& label);
    // Opens an existing file to read it. Where the store may write the file,
    // the connection is read-write with writes refused (query_only), so that
    // SQLite rolls back a transaction a killed writer left half done (a hot
    // journal) before anything is read; a write-protected file is opened
    // read-only, and a hot journal there is reported.
    void openToRead(const QString& path, const QString& label);
    void openMemory(const QString& label);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    bool isReadOnly() const;
    sqlite3* handle() const { return db_; }
    const QString& label() const { return label_; }
    // The file that messages name from now on (a statement on an attached file).
    void setLabel(const QString& label) { label_ = label; }

    void exec(const QString& sql);
    qint64 lastInsertRowid() const;
    int changes() const;

    // Throws StoreError for SQLite result `rc` with a clear message about the file.
    [[noreturn]] void fail(int rc, const QString& action = {}) const;

    // Whether a statement waits for another program's lock (the default) or fails at once
    // as busy, for looks that are simply taken again later.
    void setWaitsForLocks(bool waits) { waitsForLocks_ = waits; }

private:
    static int waitForLock(void* self, int attempt);

    sqlite3* db_ = nullptr;
    QElapsedTimer lockWaited_;
    bool waitsForLocks_ = true;
    QString label_;
    QString path_;  // empty for an in-memory database
};

// One column of a row made by Statement::encodeRow, as SQLite stored it.
struct StoredColumn {
    enum Class : char { Null, Integer, Float, Text, Blob };
    Class storage = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView bytes;  // Text (UTF-8) and Blob
    // As Statement::decodeColumn gives it.
    QVariant value() const;
};

class Statement {
public:
    Statement(SqliteDb& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds a storage value (invalid = NULL, integers, doubles, text).
    void bind(int index, const QVariant& value); // 1-based
    int parameterCount() const;
    QString parameterName(int index) const;

    // True while a row is available; throws on errors.
    bool step();
    void reset();   // back to the start, bindings cleared
    void rewind();  // back to the start, bindings kept

    int columnCount() const;
    QString columnName(int column) const;
    QString columnDeclaredType(int column) const;
    QVariant column(int column) const;   // qint64, double, QString, QByteArray or invalid
    qint64 columnInt64(int column) const;
    QByteArrayView columnUtf8(int column) const;  // valid until the next step; NULL gives empty
    int columnType(int column) const;             // SQLITE_INTEGER, SQLITE_TEXT, SQLITE_NULL...

    // A column of the current row as stored; its bytes are valid until the next step.
    StoredColumn stored(int column) const;
    // The current row in a compact byte form (see decodeColumn).
    QByteArray encodeRow() const;
    // The same, appended to `out`.
    void appendRow(QByteArray& out) const;
    // Storage value of `column` from a row made by encodeRow.
    static QVariant decodeColumn(const QByteArray& row, int column);
    // Every column of such a row as stored, in one walk; the views point into `row`.
    static void splitRow(const QByteArray& row, QList<StoredColumn>& columns);

private:
    SqliteDb& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace store
