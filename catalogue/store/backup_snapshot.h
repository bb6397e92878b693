// SPDX-License-Identifier: GPL-2.0-or-later
// One moment of a whole catalogue: its four table files attached to one
// connection and locked for reading together, so that another program's loan
// (film and log row in one transaction) is in a copy whole or not at all.
#pragma once

#include "sqlite_db.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace store::backup {

// Schema names of the four table files on a connection: prefix + table name.
QStringList catalogueSchemas(const QString& prefix);

// Attaches the table files of `folder` to `db` as prefix + table name, in the
// order vidrolfm, pujcovna, quality, zanr. A missing file throws StoreError
// naming it (SQLite would make an empty one).
void attachCatalogue(SqliteDb& db, const QString& folder, const QString& prefix);

// Inside a transaction of `db`: takes the read lock of each attached file in
// the order above, the order in which every writer of the catalogue locks
// them, so a writer holding one of them never waits for this reader.
void lockForReading(SqliteDb& db, const QString& prefix);

class CatalogueSnapshot {
public:
    // Opens the catalogue in `folder`, locks it for reading and reads lang.lst.
    // The lock holds until the snapshot is destroyed: other programs' changes
    // wait for it (as for any reader), this program's windows go on reading.
    explicit CatalogueSnapshot(const QString& folder);
    ~CatalogueSnapshot();
    CatalogueSnapshot(const CatalogueSnapshot&) = delete;
    CatalogueSnapshot& operator=(const CatalogueSnapshot&) = delete;

    // Bytes of the five files, as much as a copy takes.
    qint64 bytes() const { return bytes_; }

    // Writes the four table files through SQLite's online backup, and
    // lang.lst, into the existing folder `target`. May run on another thread
    // than the one that made the snapshot (never on two at once).
    void copyTo(const QString& target);

private:
    QString folder_;
    SqliteDb db_;
    QByteArray languages_;
    qint64 bytes_ = 0;
};

} // namespace store::backup
