// SPDX-License-Identifier: GPL-2.0-or-later
// A loan is stored whole or not at all: whatever refuses the film record or
// its log row, neither file changes and the loan can be tried again.
#include "loan.h"
#include "other_program.h"
#include "store_error.h"
#include "table.h"
#include "test_catalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The standard catalogue in a private folder made the working directory.
class LoanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        writeStandardCatalogue();
    }
    void TearDown() override { QDir::setCurrent(previousDir_); }

    QTemporaryDir folder_;
    QString previousDir_;
};

TEST_F(LoanTest, RefusedLoanStoresNothingAndCanBeTriedAgain)
{
    struct Case {
        const char* what;
        std::function<std::function<void()>()> obstruct;  // returns what removes the obstacle
        const char* fileNamed;
    };
    const Case cases[] = {
        {"log row refused by the file",
         [] {
             auto other = std::make_shared<OtherProgram>("pujcovna.db");
             other->exec("CREATE TRIGGER refuse BEFORE INSERT ON pujcovna BEGIN SELECT RAISE(ABORT, 'no'); END");
             return [other] { other->exec("DROP TRIGGER refuse"); };
         },
         "pujcovna"},
        {"log file locked by another program",
         [] {
             auto other = std::make_shared<OtherProgram>("pujcovna.db");
             other->exec("BEGIN EXCLUSIVE");
             return [other] { other->exec("COMMIT"); };
         },
         "pujcovna"},
        {"film file locked by another program",
         [] {
             auto other = std::make_shared<OtherProgram>("vidrolfm.db");
             other->exec("BEGIN EXCLUSIVE");
             return [other] { other->exec("COMMIT"); };
         },
         "vidrolfm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store::Table films("vidrolfm.db");
        store::Table loans("pujcovna.db");
        films.open();
        loans.open();
        ASSERT_TRUE(films.locate("CisloCD", 7));
        const StoredFilm before = storedFilm(7);
        const QList<LoanRow> logBefore = storedLoans();
        films.edit();
        films.field("Pujcenokomu").setAsString("Novák");
        films.field("Pujcenokdy").setAsString("1.2.2024");

        const std::function<void()> clear = c.obstruct();
        try {
            lending::postLoan(films, loans);
            ADD_FAILURE() << "the loan was stored";
        } catch (const store::StoreError& error) {
            EXPECT_TRUE(error.message().contains(c.fileNamed)) << error.message().toStdString();
        }
        clear();
        EXPECT_EQ(storedFilm(7), before);
        EXPECT_EQ(storedLoans(), logBefore);
        EXPECT_EQ(films.state(), store::DataSetState::Edit);
        EXPECT_EQ(films.field("Pujcenokomu").asString(), "Novák");
        EXPECT_EQ(loans.state(), store::DataSetState::Browse);
        EXPECT_EQ(loans.recordCount(), logBefore.size());

        lending::postLoan(films, loans);
        EXPECT_EQ(storedField(7, "Pujcenokomu"), "Novák");
        EXPECT_EQ(storedLoans().size(), logBefore.size() + 1);
        lending::returnCd(films);
    }
}

TEST_F(LoanTest, WriteProtectedLogFileRefusesTheLoanBeforeAnyWrite)
{
    ASSERT_TRUE(QFile::setPermissions("pujcovna.db", QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    store::Table films("vidrolfm.db");
    store::Table loans("pujcovna.db");
    films.open();
    loans.open();
    ASSERT_TRUE(films.locate("CisloCD", 7));
    const StoredFilm before = storedFilm(7);
    films.edit();
    films.field("Pujcenokomu").setAsString("Novák");
    try {
        lending::postLoan(films, loans);
        ADD_FAILURE() << "the loan was stored";
    } catch (const store::StoreError& error) {
        EXPECT_TRUE(error.message().contains("pujcovna")) << error.message().toStdString();
    }
    EXPECT_EQ(storedFilm(7), before);
    EXPECT_EQ(storedLoans().size(), 1);
    EXPECT_EQ(films.state(), store::DataSetState::Edit);
}

} // namespace
