// SPDX-License-Identifier: GPL-2.0-or-later
// Orphaned master journals beside the table files are removed, live ones kept.
#include "catalogue_fixture.h"
#include "stale_journals.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

class StaleJournals : public CatalogueFixture {
protected:
    void writeFile(const QString& name, qint64 ageSeconds) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("journal");
        file.flush();  // a later write would set the time again
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                     QFileDevice::FileModificationTime));
    }
    QStringList leftovers() const {
        return QDir(dir.path()).entryList({"*.db-mj*", "*.db-journal"}, QDir::Files, QDir::Name);
    }
};

TEST_F(StaleJournals, OldMastersGoYoungOnesAndThoseBesideAJournalStay) {
    writeFile("vidrolfm.db-mj0A1B2C3D", 3600);
    writeFile("pujcovna.db-mj11223344", 60);
    writeFile("vidrolfm.db-mjFFEEDDCC", 0);   // a commit may be writing it now
    writeFile("notes.txt-mj00000000", 3600);  // not the catalogue's
    EXPECT_EQ(store::catalogue::removeStaleJournals(dir.path()), 2);
    EXPECT_EQ(leftovers(), QStringList({"vidrolfm.db-mjFFEEDDCC"}));
    EXPECT_TRUE(QFile::exists(path("notes.txt-mj00000000")));

    // A rollback journal means a transaction runs or a crash awaits its rollback.
    writeFile("vidrolfm.db-mj0A1B2C3D", 3600);
    writeFile("pujcovna.db-journal", 3600);
    EXPECT_EQ(store::catalogue::removeStaleJournals(dir.path()), 0);
    EXPECT_EQ(leftovers(), QStringList({"pujcovna.db-journal", "vidrolfm.db-mj0A1B2C3D", "vidrolfm.db-mjFFEEDDCC"}));
}

} // namespace
