// SPDX-License-Identifier: GPL-2.0-or-later
// What the restore window shows: a backup's counts and the catalogue's
// changes since it was taken.
#include "backup_fixture.h"

#include "backup_compare.h"
#include "backup_snapshot.h"
#include "backup_write.h"

#include <QDir>
#include <QFile>

using namespace store::backup;

namespace {

// Checks what compareWithBackup tells about a catalogue folder and one backup of it. SetUp writes
// a manual backup of the fixture's catalogue and keeps only its path; each test then compares,
// mostly after changing the catalogue with raw SQL, so the backup stays the fixed side. The
// helpers films() and loans() flatten a result list into one string, so an expectation checks
// content and order together and a failure prints the whole list.
class CompareTest : public BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        CatalogueSnapshot snapshot(catalogue());
        backup_ = writeBackup(snapshot, root(), Kind::Manual, at(4))->backup.path;
    }
    static std::string films(const QList<FilmRef>& list)
    {
        QStringList lines;
        for (const FilmRef& f : list)
            lines << f.cd + " " + f.title;
        return lines.join("; ").toStdString();
    }
    static std::string loans(const QList<LoanRef>& list)
    {
        QStringList lines;
        for (const LoanRef& l : list)
            lines << l.cd + " " + l.date + " " + l.borrower;
        return lines.join("; ").toStdString();
    }

    QString backup_;
};

TEST_F(CompareTest, AnUnchangedCatalogueDiffersInNothing)
{
    const CatalogueDifferences d = compareWithBackup(catalogue(), backup_);
    EXPECT_TRUE(d.isEmpty());
    EXPECT_EQ(d.now.films, 12);
    // Twelve films, CD 3 lent to Jana, and log rows for CDs 3 and 5. The lent count comes from the
    // film table: counting the CDs named in the log would give 2.
    EXPECT_EQ(d.backup.lentCds, 1);
    EXPECT_EQ(d.backup.loans, 2);
}

TEST_F(CompareTest, FilmsAddedRemovedAndChangedAndLoansBothWays)
{
    sql(catalogue(), "vidrolfm.db",
        "DELETE FROM vidrolfm WHERE CisloCD = 2;"
        "UPDATE vidrolfm SET Pozn = 'jiná', Pujcenokomu = 'Eva', Pujcenokdy = '2027-01-03' WHERE CisloCD = 6");
    addFilms(catalogue(), 20, 1);
    // The log has no key: a second row like one of the backup's is a loan of its own.
    sql(catalogue(), "pujcovna.db",
        "DELETE FROM pujcovna WHERE Pujcenokomu = 'Petr';"
        "INSERT INTO pujcovna VALUES (6, '2027-01-03', 'Eva'), (3, '2026-12-01', 'Jana')");
    const CatalogueDifferences d = compareWithBackup(catalogue(), backup_);
    EXPECT_EQ(films(d.filmsAdded), "20 Film 20");
    EXPECT_EQ(films(d.filmsRemoved), "2 Film 2");
    ASSERT_EQ(d.filmsChanged.size(), 1);
    EXPECT_EQ(d.filmsChanged[0].film.cd.toStdString(), "6");
    EXPECT_EQ(d.filmsChanged[0].fields.join(", ").toStdString(), "Poznámky, Půjčeno komu, Půjčeno kdy");
    // The backup's log holds one row for CD 3 and Jana, the catalogue now two, so exactly one is
    // reported as added. The rows went in as 6, then 3, and are expected as 3, then 6, so the
    // result does not follow the order of insertion.
    EXPECT_EQ(loans(d.loansAdded), "3 1.12.2026 Jana; 6 3.1.2027 Eva");
    EXPECT_EQ(loans(d.loansRemoved), "5 2.11.2026 Petr");
    EXPECT_FALSE(d.listsChanged);
    EXPECT_EQ(d.now.lentCds, 2);
    EXPECT_EQ(d.now.loans, 3);
}

TEST_F(CompareTest, ChangedPresetListsAreTold)
{
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a genre's colour", [this] { sql(catalogue(), "zanr.db", "UPDATE zanr SET Barva = 1 WHERE Zanr = 'Drama'"); }},
        {"a quality grade", [this] { sql(catalogue(), "quality.db", "DELETE FROM quality WHERE IDkvalita = 5"); }},
        {"a language", [this] {
             QFile file(QDir(catalogue()).filePath("lang.lst"));
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("Esperanto\r\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case's change by putting back all five files. QFile::copy does not
        // overwrite, so each file is removed first. The comparison that follows must be empty,
        // otherwise a leftover difference could pass for the one under test.
        for (const char* file : {"lang.lst", "pujcovna.db", "quality.db", "vidrolfm.db", "zanr.db"}) {
            QFile::remove(QDir(catalogue()).filePath(file));
            ASSERT_TRUE(QFile::copy(QDir(backup_).filePath(file), QDir(catalogue()).filePath(file)));
        }
        ASSERT_TRUE(compareWithBackup(catalogue(), backup_).isEmpty());
        c.change();
        const CatalogueDifferences d = compareWithBackup(catalogue(), backup_);
        EXPECT_TRUE(d.listsChanged);
        EXPECT_FALSE(d.isEmpty());
    }
}

} // namespace
