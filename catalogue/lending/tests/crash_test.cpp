// SPDX-License-Identifier: GPL-2.0-or-later
// A program killed right before any of the calls that change the catalogue's
// files (each write, sync, rename and removal) of a loan, a return, an edit, a
// delete or an import leaves a catalogue that opens without a word and holds
// its data either all as before that change or all as after it.
#include "lending_fixture.h"

#include "catalogue_files.h"
#include "kill_points.h"
#include "modal_helpers.h"
#include "startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct Change {
    const char* name;
    QString program;
    QStringList arguments;  // "FOLDER" stands for the catalogue's folder
    const char* afterHolds; // a value the data holds after the change
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class CrashTest : public LendingFixture, public ::testing::WithParamInterface<Change> {
protected:
    void SetUp() override
    {
        LendingFixture::SetUp();
        // The writer's own settings (Qt keeps dialog state there) stay out of the counted folder.
        qputenv("XDG_CONFIG_HOME", settings_.path().toUtf8());
        writeStandardCatalogue();
        QFile csv("new.csv");
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("\xC8\xEDslo CD;\xC8" "esk\xFD n\xE1zev filmu;Origin\xE1ln\xED n\xE1zev filmu;\x8E\xE1nr;D\xE9lka;Po\xE8" "et CD;"
                  "Jazyk filmu;Produkce;Rok nato\xE8" "en\xED;Kvalita nahr\xE1vky;Titulky;Dubbing;Stereo;Dolby Surround;\r\n"
                  ";;;;;;;;;;;;;\r\n"
                  "8;Nov\xFD;;;1:30:00;1;;;;;Ano;Ne;Ne;Ano;\r\n"
                  "9;Dal\x9A\xED;;;;;;;;;Ne;Ne;Ne;Ne;\r\n");
        csv.close();
        for (const QString& file : catalogueFiles())
            ASSERT_TRUE(QFile::copy(file, pristine_.filePath(file)));
    }

    static QStringList catalogueFiles()
    {
        QStringList files;
        for (const char* file : {store::catalogue::kFilmFile, store::catalogue::kLoanFile, store::catalogue::kQualityFile,
                                 store::catalogue::kGenreFile, store::catalogue::kLanguageFile})
            files << file;
        return files << "new.csv";
    }

    // Back to the catalogue as the test wrote it, with nothing else in the folder.
    void restore() const
    {
        QDir folder(folder_.path());
        for (const QString& file : folder.entryList(QDir::Files | QDir::Hidden))
            folder.remove(file);
        for (const QString& file : catalogueFiles())
            QFile::copy(pristine_.filePath(file), folder.filePath(file));
    }

    // Starts the catalogue's windows, which must open without a message, and
    // reads every film and loan row as the files then hold them.
    QStringList startedData()
    {
        errors().clear();
        if (!startWindows()) {
            ADD_FAILURE() << "the catalogue did not open: " << errors().join('\n').toStdString();
            return {};
        }
        EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
        QStringList columns;
        for (const store::FieldDef& field : store::catalogue::tableDefs().first().fields)
            columns << QString("quote(%1)").arg(field.name);
        QStringList data = rawColumn("vidrolfm.db", "SELECT " + columns.join("||','||") + " FROM vidrolfm ORDER BY ID");
        data << rawColumn("pujcovna.db",
                          "SELECT quote(CisloCD)||','||quote(DatumPujceni)||','||quote(Pujcenokomu) FROM pujcovna ORDER BY rowid");
        destroyCatalogueWindows();
        return data;
    }

    QStringList arguments() const
    {
        QStringList arguments = GetParam().arguments;
        arguments.replaceInStrings("FOLDER", folder_.path());
        return arguments;
    }

    QTemporaryDir pristine_, settings_;
};

TEST_P(CrashTest, AKillBeforeAnyFileChangeLeavesTheCatalogueAllBeforeOrAllAfter)
{
    const QStringList before = startedData();
    const KillPointRun whole = runToKillPoint(GetParam().program, arguments(), folder_.path(), 0);
    ASSERT_FALSE(whole.killed);
    ASSERT_EQ(whole.exitCode, 0) << whole.output.toStdString();
    ASSERT_FALSE(whole.output.contains("refused")) << whole.output.toStdString();
    const QStringList after = startedData();
    ASSERT_NE(after, before);
    ASSERT_TRUE(after.join('\n').contains(QString::fromUtf8(GetParam().afterHolds))) << after.join('\n').toStdString();
    ASSERT_FALSE(whole.calls.isEmpty());

    // The commit point comes last unless the change spans two files, so most
    // kills, often all, leave the data as before.
    int asBefore = 0;
    for (int at = 1; at <= whole.calls.size(); ++at) {
        const std::string point = std::to_string(at) + " " + whole.calls[at - 1].toStdString();
        restore();
        const KillPointRun killed = runToKillPoint(GetParam().program, arguments(), folder_.path(), at);
        ASSERT_TRUE(killed.killed) << "not killed before " << point << ": " << killed.output.toStdString();
        const QStringList now = startedData();
        EXPECT_TRUE(now == before || now == after) << "killed before " << point << ":\n"
                                                    << now.join('\n').toStdString();
        asBefore += now == before;
    }
    EXPECT_GT(asBefore, 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, CrashTest,
    ::testing::Values(Change{"Loan", SECOND_PROGRAM, {"FOLDER", "lend", "1", "Alena Nová"}, "'Alena Nová'"},
                      Change{"Return", SECOND_PROGRAM, {"FOLDER", "return", "2"}, "'Mountain Hut'"},
                      Change{"Edit", SECOND_PROGRAM, {"FOLDER", "dolby", "7"}, "'{dolby} '"},
                      Change{"Delete", SECOND_PROGRAM, {"FOLDER", "delete", "7"}, "'Golden Treasure'"},
                      Change{"Import", VIDROLA_PROGRAM, {"--import-csv", "FOLDER/new.csv"}, "'Nový'"}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

} // namespace
