// Refusals of the table store: bad files, values a field cannot take, failed
// posts. Each gives the store's message and loses nothing.
#include "table_fixture.h"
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
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path(QStringLiteral("vidrolfm.db")).toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        table->post();
        ADD_FAILURE() << "post through a lock";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("uzamčen"))) << e.message().toStdString();
    }
    EXPECT_EQ(table->state(), DataSetState::Edit);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    table->post();
    EXPECT_EQ(table->field(QStringLiteral("TitulCZ")).asString(), QStringLiteral("B"));
}

} // namespace
