// SPDX-License-Identifier: GPL-2.0-or-later
// Counting and comparing two catalogues attached to one connection.
#include "backup_compare.h"

#include "backup_snapshot.h"
#include "catalogue_files.h"
#include "field_captions.h"
#include "field_text.h"
#include "sqlite_db.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>

#include <sqlite3.h>

namespace store::backup {
namespace {

// Counts one catalogue or compares two by attaching them to a single in-memory SQLite connection,
// the current one under the prefix c_ and the backup under b_, so that one query can reach both.
// TwoCatalogues keeps a transaction open while it lives, and compareWithBackup runs its queries
// within it. Films are matched by ID, loans by how often equal rows occur, genres and quality
// grades as sets of rows, languages as the bytes of a file. Each direction of added and removed is
// the same helper with its arguments swapped.
const QString kNow = QStringLiteral("c_");
const QString kThen = QStringLiteral("b_");

// Folders and prefixes belong together by position, so both lists must be equally long; a single
// pair serves countCatalogue.
class TwoCatalogues {
public:
    explicit TwoCatalogues(const QStringList& folders, const QStringList& prefixes) {
        db_.openMemory(QString::fromLatin1(catalogue::kFilmFile));
        for (int i = 0; i < folders.size(); ++i)
            attachCatalogue(db_, folders[i], prefixes[i]);
        // A plain BEGIN takes no lock in SQLite until something is read, so each catalogue is
        // locked explicitly right after it.
        db_.exec(QStringLiteral("BEGIN"));
        for (const QString& prefix : prefixes)
            lockForReading(db_, prefix);
    }
    // Nothing was written, so a rollback merely ends the reading. The raw call ignores its result,
    // which keeps the destructor from throwing.
    ~TwoCatalogues() { sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr); }
    SqliteDb& db() { return db_; }

private:
    SqliteDb db_;
};

// Meant for queries that yield exactly one row, since only the first is read.
int count(SqliteDb& db, const QString& sql) {
    Statement statement(db, sql);
    statement.step();
    return int(statement.columnInt64(0));
}

CatalogueCounts countsOf(SqliteDb& db, const QString& prefix) {
    return {count(db, QStringLiteral("SELECT count(*) FROM %1vidrolfm.vidrolfm").arg(prefix)),
            count(db, QStringLiteral("SELECT count(*) FROM %1vidrolfm.vidrolfm WHERE coalesce(Pujcenokomu, '') <> ''")
                          .arg(prefix)),
            count(db, QStringLiteral("SELECT count(*) FROM %1pujcovna.pujcovna").arg(prefix))};
}

// Called with (now, then) it gives the added films, with (then, now) the removed ones. The ID
// settles the order of films that share a CD number.
QList<FilmRef> filmsOnlyIn(SqliteDb& db, const QString& in, const QString& other) {
    QList<FilmRef> films;
    Statement list(db, QStringLiteral("SELECT CisloCD, TitulCZ FROM %1vidrolfm.vidrolfm f WHERE NOT EXISTS "
                                      "(SELECT 1 FROM %2vidrolfm.vidrolfm g WHERE g.ID = f.ID) ORDER BY CisloCD, ID")
                           .arg(in, other));
    while (list.step())
        films.append({list.column(0).toString(), list.column(1).toString()});
    return films;
}

QList<FilmChange> filmsChanged(SqliteDb& db) {
    QStringList fields, differs;
    const auto films = std::find_if(catalogue::tableDefs().begin(), catalogue::tableDefs().end(),
                                    [](const TableDef& def) { return def.name == QLatin1String("vidrolfm"); });
    for (const FieldDef& field : films->fields)
        if (field.name != QLatin1String("ID")) {
            fields << field.name;
            // IS NOT compares NULL like a value: NULL against "x" is 1 and NULL against NULL is 0.
            // With <> both would be NULL and a field filled in since would go unnoticed.
            differs << QStringLiteral("c.%1 IS NOT b.%1").arg(field.name);
        }
    // The comparisons appear twice: joined by OR they select the changed films, and as output
    // columns they tell which fields differ. Column 2 + i belongs to fields[i], after the CD
    // number and the title.
    Statement list(db, QStringLiteral("SELECT c.CisloCD, c.TitulCZ, %1 FROM %2vidrolfm.vidrolfm c "
                                      "JOIN %3vidrolfm.vidrolfm b ON b.ID = c.ID WHERE %4 ORDER BY c.CisloCD, c.ID")
                           .arg(differs.join(QStringLiteral(", ")), kNow, kThen,
                                differs.join(QStringLiteral(" OR "))));
    QList<FilmChange> changes;
    while (list.step()) {
        FilmChange change{{list.column(0).toString(), list.column(1).toString()}, {}};
        for (int i = 0; i < fields.size(); ++i)
            if (list.columnInt64(2 + i))
                change.fields << catalogue::fieldCaption(QStringLiteral("vidrolfm"), fields[i]);
        changes.append(change);
    }
    return changes;
}

// Log rows as a count per (CD, date, borrower): the log has no key.
QHash<QStringList, int> loansOf(SqliteDb& db, const QString& prefix) {
    QHash<QStringList, int> loans;
    Statement list(db, QStringLiteral("SELECT CisloCD, DatumPujceni, Pujcenokomu, count(*) FROM %1pujcovna.pujcovna "
                                      "GROUP BY 1, 2, 3").arg(prefix));
    while (list.step())
        loans.insert({list.column(0).toString(), list.column(1).toString(), list.column(2).toString()},
                     int(list.columnInt64(3)));
    return loans;
}

// A row found 3 times here and once there is listed twice; a key missing there counts as 0, so all
// its rows are listed. A surplus on the other side gives nothing and needs the swapped call.
QList<LoanRef> loansBeyond(const QHash<QStringList, int>& these, const QHash<QStringList, int>& those) {
    QList<QStringList> beyond;
    for (auto it = these.constBegin(); it != these.constEnd(); ++it)
        for (int n = those.value(it.key()); n < it.value(); ++n)
            beyond.append(it.key());
    // By CD number, then by the stored (ISO) date.
    std::sort(beyond.begin(), beyond.end(), [](const QStringList& a, const QStringList& b) {
        // CD numbers are text here and are compared as numbers, or "10" would come before "9".
        return a[0].toLongLong() != b[0].toLongLong() ? a[0].toLongLong() < b[0].toLongLong() : a[1] < b[1];
    });
    QList<LoanRef> loans;
    // Dates turn into display text only after the sort, because "5.3.2024" wouldn't sort by time.
    for (const QStringList& row : beyond)
        loans.append({row[0], fieldtext::display(FieldKind::Date, fieldtext::fromStorage(FieldKind::Date, row[1])), row[2]});
    return loans;
}

bool listsDiffer(SqliteDb& db, const QString& nowFolder, const QString& thenFolder) {
    // EXCEPT finds only the rows that the first side has beyond the second, so each query runs
    // both ways: a genre deleted since shows up in the second run alone.
    for (const char* sql : {"SELECT count(*) FROM (SELECT Zanr, Barva FROM %1zanr.zanr EXCEPT SELECT Zanr, Barva FROM %2zanr.zanr)",
                            "SELECT count(*) FROM (SELECT IDkvalita, Popis FROM %1quality.quality EXCEPT "
                            "SELECT IDkvalita, Popis FROM %2quality.quality)"})
        if (count(db, QString::fromLatin1(sql).arg(kNow, kThen)) || count(db, QString::fromLatin1(sql).arg(kThen, kNow)))
            return true;
    // A file that can't be opened reads as empty, so a catalogue and a backup that both lack it
    // count as equal.
    const auto languages = [](const QString& folder) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(catalogue::kLanguageFile)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    return languages(nowFolder) != languages(thenFolder);
}

} // namespace

// The two sets of counts take no part; they are there for display.
bool CatalogueDifferences::isEmpty() const {
    return filmsAdded.isEmpty() && filmsRemoved.isEmpty() && filmsChanged.isEmpty() && loansAdded.isEmpty()
        && loansRemoved.isEmpty() && !listsChanged;
}

CatalogueCounts countCatalogue(const QString& folder) {
    TwoCatalogues one({folder}, {kThen});
    return countsOf(one.db(), kThen);
}

CatalogueDifferences compareWithBackup(const QString& catalogueFolder, const QString& backupFolder) {
    // The order matters: the catalogue gets c_ and the backup b_, as the queries below expect.
    TwoCatalogues both({catalogueFolder, backupFolder}, {kNow, kThen});
    SqliteDb& db = both.db();
    CatalogueDifferences d;
    d.now = countsOf(db, kNow);
    d.backup = countsOf(db, kThen);
    d.filmsAdded = filmsOnlyIn(db, kNow, kThen);
    d.filmsRemoved = filmsOnlyIn(db, kThen, kNow);
    d.filmsChanged = filmsChanged(db);
    const QHash<QStringList, int> loansNow = loansOf(db, kNow);
    const QHash<QStringList, int> loansThen = loansOf(db, kThen);
    d.loansAdded = loansBeyond(loansNow, loansThen);
    d.loansRemoved = loansBeyond(loansThen, loansNow);
    d.listsChanged = listsDiffer(db, catalogueFolder, backupFolder);
    return d;
}

} // namespace store::backup
