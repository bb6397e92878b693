// SPDX-License-Identifier: GPL-2.0-or-later
// Refusals of the table store: bad files, values a field cannot take, failed
// posts. Each gives the store's message and loses nothing.
#include "table_fixture.h"
#include "bulk_writer.h"
#include "other_program.h"
#include "store_error.h"

#include <QFile>
#include <sqlite3.h>

using store::DataSetState;
using store::StoreError;

namespace {

class TableErrors : public TableFixture {};

QString openError(const QString& file) {
    store::Table table(file);
    try {
        table.open();
    } catch (const StoreError& e) {
        EXPECT_FALSE(table.isOpen());
        return e.message();
    }
    return {};
}

QByteArray contents(const QString& file) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST_F(TableErrors, MissingFileIsNamedAndNotCreated) {
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("zanr.db"))));
    const QString message = openError(path(QStringLiteral("zanr.db")));
    EXPECT_TRUE(message.contains(QStringLiteral("„zanr.db“"))) << message.toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("zanr.db"))));
}

TEST_F(TableErrors, CorruptFileIsNamedAndLeftUntouched) {
    const QString file = path(QStringLiteral("vidrolfm.db"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    const QByteArray before = contents(file);
    const QString message = openError(file);
    EXPECT_TRUE(message.contains(QStringLiteral("vidrolfm.db"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("poškozený"))) << message.toStdString();
    EXPECT_EQ(contents(file), before);
}

TEST_F(TableErrors, FileWithoutItsTableIsRefused) {
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("zanr.db")), path(QStringLiteral("jiny.db"))));
    const QString message = openError(path(QStringLiteral("jiny.db")));
    EXPECT_TRUE(message.contains(QStringLiteral("neobsahuje tabulku „jiny“"))) << message.toStdString();
}

TEST_F(TableErrors, ReadOnlyFileOpensForBrowsingAndRefusesChanges) {
    filmTable({{1, QStringLiteral("A")}});
    const QString file = path(QStringLiteral("vidrolfm.db"));
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = contents(file);
    store::Table table(file);
    table.open();
    EXPECT_TRUE(table.isReadOnly());
    EXPECT_EQ(table.field(QStringLiteral("TitulCZ")).asString(), QStringLiteral("A"));
    for (auto change : {&store::Table::edit, &store::Table::append, &store::Table::deleteRecord}) {
        try {
            (table.*change)();
            ADD_FAILURE() << "change accepted";
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("jen pro čtení"))) << e.message().toStdString();
        }
        EXPECT_EQ(table.state(), DataSetState::Browse);
    }
    table.close();
    EXPECT_EQ(contents(file), before);
}

TEST_F(TableErrors, RefusedValueKeepsTheRecordInEditWithItsOtherChanges) {
    auto table = filmTable({{1, QStringLiteral("A")}});
    table->edit();
    table->field(QStringLiteral("Delka")).setAsString(QStringLiteral("1:30"));
    table->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("Nový název"));
    for (const char* bad : {"24:00", "1:60", "x:10"}) {
        try {
            table->field(QStringLiteral("Delka")).setAsString(QString::fromLatin1(bad));
            ADD_FAILURE() << bad << " accepted";
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Delka")));
        }
    }
    EXPECT_THROW(table->field(QStringLiteral("PocetCD")).setAsString(QStringLiteral("dva")), StoreError);
    EXPECT_EQ(table->state(), DataSetState::Edit);
    EXPECT_EQ(table->field(QStringLiteral("Delka")).asString(), QStringLiteral("1:30:00"));
    table->post();
    EXPECT_EQ(rawColumn(QStringLiteral("vidrolfm.db"), QStringLiteral("SELECT Delka || '|' || TitulCZ FROM vidrolfm")),
              QStringList{QStringLiteral("01:30:00|Nový název")});
}

TEST_F(TableErrors, FailedPostWritesNothingAndStaysInInsert) {
    store::Table zanr(path(QStringLiteral("zanr.db")));
    zanr.setIndexFieldNames(QStringLiteral("Zanr"));
    zanr.open();
    const int before = zanr.recordCount();
    zanr.append();
    zanr.field(QStringLiteral("Zanr")).setAsString(QStringLiteral("Drama"));
    zanr.field(QStringLiteral("barva")).setAsInteger(255);
    try {
        zanr.post();
        FAIL() << "duplicate accepted";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Zanr"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("duplicitní"))) << e.message().toStdString();
    }
    EXPECT_EQ(zanr.state(), DataSetState::Insert);
    EXPECT_EQ(zanr.recordCount(), before);
    EXPECT_EQ(rawColumn(QStringLiteral("zanr.db"), QStringLiteral("SELECT count(*) FROM zanr WHERE Zanr='Drama'")),
              QStringList{QStringLiteral("1")});
    zanr.field(QStringLiteral("Zanr")).setAsString(QStringLiteral("Drama historické"));
    zanr.post();
    EXPECT_EQ(zanr.recordCount(), before + 1);
    EXPECT_EQ(zanr.field(QStringLiteral("Barva")).asInteger(), 255);
}

TEST_F(TableErrors, LockedFileRefusesThePostAndKeepsTheEdit) {
    auto table = filmTable({{1, QStringLiteral("A")}});
    table->edit();
    table->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("B"));
    {
        const OtherProgram other(path(QStringLiteral("vidrolfm.db")));
        ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        try {
            table->post();
            ADD_FAILURE() << "post through a lock";
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("uzamčen"))) << e.message().toStdString();
        }
        EXPECT_EQ(table->state(), DataSetState::Edit);
    }
    table->post();
    EXPECT_EQ(table->field(QStringLiteral("TitulCZ")).asString(), QStringLiteral("B"));
}

// SQL run by another program on a table file.
void otherProgram(const QString& file, const char* sql) {
    const OtherProgram other(file);
    EXPECT_EQ(other.exec(sql), SQLITE_OK) << other.lastError().toStdString();
}

TEST_F(TableErrors, EditReadsTheRecordAgainAndPostWritesOnlyItsChanges) {
    auto table = filmTable({{1, QStringLiteral("Starý název")}, {2, QStringLiteral("Druhý")}});
    otherProgram(path(QStringLiteral("vidrolfm.db")), "UPDATE vidrolfm SET TitulCZ='Nový název', Pozn='venku' WHERE CisloCD=1");
    table->edit();
    EXPECT_EQ(table->field(QStringLiteral("TitulCZ")).asString(), QStringLiteral("Nový název"));
    table->field(QStringLiteral("Stereo")).setAsBoolean(true);
    // Changed again after the edit began, in a field this edit leaves alone.
    otherProgram(path(QStringLiteral("vidrolfm.db")), "UPDATE vidrolfm SET Pozn='ještě jednou' WHERE CisloCD=1");
    table->post();
    EXPECT_EQ(rawColumn(QStringLiteral("vidrolfm.db"),
                        QStringLiteral("SELECT TitulCZ || '|' || Stereo || '|' || Pozn FROM vidrolfm WHERE CisloCD=1")),
              QStringList{QStringLiteral("Nový název|1|ještě jednou")});
    EXPECT_EQ(table->field(QStringLiteral("Pozn")).asString(), QStringLiteral("ještě jednou"));
}

TEST_F(TableErrors, PostRefusesAFieldAnotherProgramChangedSinceTheEditBegan) {
    auto table = filmTable({{1, QStringLiteral("A")}});
    table->edit();
    table->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("Můj název"));
    otherProgram(path(QStringLiteral("vidrolfm.db")), "UPDATE vidrolfm SET TitulCZ='Jejich název'");
    try {
        table->post();
        ADD_FAILURE() << "outside change overwritten";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("jiný program"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("TitulCZ"))) << e.message().toStdString();
    }
    EXPECT_EQ(table->state(), DataSetState::Edit);
    EXPECT_EQ(rawColumn(QStringLiteral("vidrolfm.db"), QStringLiteral("SELECT TitulCZ FROM vidrolfm")),
              QStringList{QStringLiteral("Jejich název")});
    table->cancel();
    table->edit();
    EXPECT_EQ(table->field(QStringLiteral("TitulCZ")).asString(), QStringLiteral("Jejich název"));
    otherProgram(path(QStringLiteral("vidrolfm.db")), "DELETE FROM vidrolfm");
    table->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("Pozdě"));
    EXPECT_THROW(table->post(), StoreError);
    EXPECT_EQ(rawColumn(QStringLiteral("vidrolfm.db"), QStringLiteral("SELECT count(*) FROM vidrolfm")),
              QStringList{QStringLiteral("0")});
}

TEST_F(TableErrors, ReadOnlyFolderIsNamedAsTheFolder) {
    filmTable({{1, QStringLiteral("A")}});
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    store::Table table(path(QStringLiteral("vidrolfm.db")));
    table.open();
    QString message;
    try {
        table.edit();
    } catch (const StoreError& e) {
        message = e.message();
    }
    table.close();
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(message.contains(QStringLiteral("složka"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("jen pro čtení"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("soubor „vidrolfm.db“ je jen pro čtení"))) << message.toStdString();
}

// Overwrites the second page of a table file (the table's first data page)
// and counts a change, as another program's write would.
void damageSecondPage(const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), 8192);
    f.seek(4096);
    f.write(QByteArray(4096, '\xA5'));
    f.seek(24);
    f.write(QByteArray::fromHex("7fffffff"));
}

TEST_F(TableErrors, DamagedPageIsADamagedFileInCzechAtOpenAndLater) {
    {
        store::BulkWriter writer(path(QStringLiteral("vidrolfm.db")));
        for (int cd = 1; cd <= 300; ++cd)
            writer.add({{QStringLiteral("CisloCD"), cd},
                        {QStringLiteral("TitulCZ"), QStringLiteral("Film číslo %1 s delším názvem").arg(cd)}});
        writer.commit();
    }
    const QString file = path(QStringLiteral("vidrolfm.db"));
    const QByteArray intact = contents(file);

    store::Table open(file);
    open.open();
    damageSecondPage(file);
    const auto expectDamaged = [](const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::DamagedFile);
        EXPECT_TRUE(e.message().contains(QStringLiteral("„vidrolfm.db“ je poškozený"))) << e.message().toStdString();
        for (const char* english : {"malformed", "database", "disk image"})
            EXPECT_FALSE(e.message().contains(QLatin1String(english))) << e.message().toStdString();
    };
    try {
        open.refresh();
        ADD_FAILURE() << "damage not noticed";
    } catch (const StoreError& e) {
        expectDamaged(e);
    }
    store::Table later(file);
    try {
        later.open();
        ADD_FAILURE() << "damaged file opened";
    } catch (const StoreError& e) {
        expectDamaged(e);
    }
    EXPECT_FALSE(later.isOpen());
    EXPECT_NE(contents(file), intact);  // left as found, not repaired or rewritten
}

} // namespace
