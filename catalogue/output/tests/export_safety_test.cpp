// SPDX-License-Identifier: GPL-2.0-or-later
// Exports never destroy the previous file: killed, refused or failing exports
// leave it byte for byte with no file of their own; values that other programs
// stored (64-bit numbers, invalid UTF-8, characters Windows-1250 lacks) come
// out readable and aligned.
#include "output_fixture.h"

#include "datamodule.h"
#include "film_export.h"
#include "form1.h"
#include "kill_points.h"
#include "store_error.h"
#include "table.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <sys/resource.h>

namespace {

const QByteArray kOldExport = QByteArray("the previous export\r\n").repeated(100);

class ExportSafety : public OutputFixture {
protected:
    void writeOldExport(const QString& name)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOldExport);
    }
    // Every file of the folder: the catalogue's and the exports, nothing else.
    QStringList folderFiles() const
    {
        return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QStringList catalogueFilesAnd(const QString& exportName) const
    {
        QStringList files{"lang.lst", "pujcovna.db", "quality.db", "vidrolfm.db", "zanr.db", exportName};
        files.sort();
        return files;
    }
    void addFilms(int count)
    {
        rawSql("vidrolfm.db", QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO vidrolfm (CisloCD, TitulCZ, TitulEN, Zanr, Delka, TitulkyCZ) "
            "SELECT i, 'Český film číslo ' || i, 'Film number ' || i, 'Drama', '01:30:00', i % 2 FROM n").arg(count));
    }
    // The CSV line of one film from an export.
    static QByteArray csvLineOf(const QByteArray& exported, const QByteArray& start)
    {
        for (const QByteArray& line : exported.split('\n'))
            if (line.startsWith(start))
                return line.chopped(1);
        return "<no line " + start + ">";
    }
};

TEST_F(ExportSafety, KilledExportLeavesTheOldFileOrTheWholeNewOne)
{
    writeCatalogue({});
    addFilms(3000);
    ASSERT_EQ(runProgram({"--export-csv", "complete.csv"}), 0);
    const QByteArray complete = readFile(path("complete.csv"));
    QFile::remove(path("complete.csv"));

    writeOldExport("films.csv");
    const QStringList calls = runToKillPoint(VIDROLA_PROGRAM, {"--export-csv", "films.csv"}, folder_.path(), 0).calls;
    ASSERT_EQ(readFile(path("films.csv")), complete);
    ASSERT_GE(calls.size(), 4) << "writes, a sync, a link and the rename";
    int keptOld = 0;
    for (int at = 1; at <= calls.size(); ++at) {
        const std::string point = std::to_string(at) + " " + calls[at - 1].toStdString();
        writeOldExport("films.csv");
        ASSERT_TRUE(runToKillPoint(VIDROLA_PROGRAM, {"--export-csv", "films.csv"}, folder_.path(), at).killed) << point;
        const QByteArray now = readFile(path("films.csv"));
        EXPECT_TRUE(now == kOldExport || now == complete) << "killed before " << point << ": " << now.size() << " bytes";
        keptOld += now == kOldExport;
        // Killed between giving the new file a name and the rename, that file
        // waits; the next export of the same file takes it away.
        if (folderFiles() != catalogueFilesAnd("films.csv")) {
            EXPECT_TRUE(calls[at - 1].startsWith("rename")) << "killed before " << point << ": "
                                                           << folderFiles().join(' ').toStdString();
            ASSERT_EQ(runProgram({"--export-csv", "films.csv"}), 0);
            EXPECT_EQ(folderFiles(), catalogueFilesAnd("films.csv")) << point;
        }
    }
    EXPECT_GT(keptOld, 0);
}

TEST_F(ExportSafety, RefusedOrFailingExportKeepsTheOldFileAndNamesTheRightFile)
{
    writeCatalogue({{1, "Pelíšky", "Cosy Dens", "Komedie"}});
    writeOldExport("films.txt");

    // A column the export needs is missing in the film table.
    rawSql("vidrolfm.db", "ALTER TABLE vidrolfm RENAME COLUMN Produkce TO Vyroba");
    QByteArray message;
    EXPECT_EQ(runProgram({"--export-txt", "films.txt"}, &message), 1);
    const QString text = QString::fromUtf8(message);
    EXPECT_TRUE(text.contains("„vidrolfm.db“") && text.contains("„Produkce“")) << text.toStdString();
    EXPECT_FALSE(text.contains("films.txt")) << text.toStdString();
    EXPECT_EQ(readFile(path("films.txt")), kOldExport);
    EXPECT_EQ(folderFiles(), catalogueFilesAnd("films.txt"));
    rawSql("vidrolfm.db", "ALTER TABLE vidrolfm RENAME COLUMN Vyroba TO Produkce");

    // The disk takes no more than a few bytes (a file-size limit): the write fails.
    addFilms(2000);
    for (const char* format : {"txt", "csv"}) {
        const QString name = QString("films.") + format;
        writeOldExport(name);
        QProcess program;
        program.setWorkingDirectory(folder_.path());
        program.setChildProcessModifier([] {
            const rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        program.start(VIDROLA_PROGRAM, {QString("--export-") + format, name});
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        const QString full = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(full.contains(name) && full.contains("soubor by byl větší") && full.contains("zůstal beze změny"))
            << full.toStdString();
        EXPECT_FALSE(full.contains("File too large")) << full.toStdString();
        EXPECT_EQ(readFile(path(name)), kOldExport);
        QFile::remove(path(format == QString("txt") ? "films.csv" : "films.txt"));
        EXPECT_EQ(folderFiles(), catalogueFilesAnd(name));
    }
}

TEST_F(ExportSafety, MenuExportIntoAReadOnlyFolderKeepsTheOldFile)
{
    writeCatalogue({{1, "Pelíšky", "Cosy Dens", "Komedie"}});
    QDir(folder_.path()).mkdir("out");
    const QString target = path("out/films.csv");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(kOldExport);
    old.close();
    QFile::setPermissions(path("out"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(startWindows());
    try {
        exportFilmsToFile(target, *DM->vidrolfm, ExportFormat::Csv);
        ADD_FAILURE() << "the export was written";
    } catch (const store::StoreError& error) {
        EXPECT_TRUE(error.message().contains("films.csv") && error.message().contains("jen pro čtení"))
            << error.message().toStdString();
    }
    QFile::setPermissions(path("out"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readFile(target), kOldExport);
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"films.csv"});
}

TEST_F(ExportSafety, CommandLineMessagesAreCzech)
{
    writeCatalogue({});
    QByteArray message;
    EXPECT_EQ(runProgram({"--export-csv"}, &message), 2);
    EXPECT_TRUE(message.startsWith("vidrola: za volbou „--export-csv“ chybí hodnota")) << message.toStdString();
    EXPECT_EQ(runProgram({"--exprt-csv", "x.csv"}, &message), 2);
    EXPECT_TRUE(message.startsWith("vidrola: neznámá volba „exprt-csv“")) << message.toStdString();
    for (const char* english : {"Missing", "Unknown", "option"})
        EXPECT_FALSE(message.contains(english)) << message.toStdString();
}

TEST_F(ExportSafety, ValuesOfOtherProgramsComeOutWholeAndAligned)
{
    writeCatalogue({});
    rawSql("vidrolfm.db",
           "INSERT INTO vidrolfm (CisloCD, TitulCZ, TitulEN) VALUES (9223372036854775807, 'Největší', 'Largest');"
           "INSERT INTO vidrolfm (CisloCD, TitulCZ, TitulEN) VALUES (-9223372036854775808, 'Nejmenší', 'Smallest');"
           // Bytes that are no UTF-8, a snowflake and an emoji Windows-1250 cannot hold.
           "INSERT INTO vidrolfm (CisloCD, TitulCZ, TitulEN) VALUES (5, CAST(X'41FF42' AS TEXT), 'Vločka ❄');"
           "INSERT INTO vidrolfm (CisloCD, TitulCZ, TitulEN) VALUES (6, 'Smajlík 😀', 'Smile');");
    ASSERT_EQ(runProgram({"--export-csv", "films.csv"}), 0);
    const QByteArray csv = readFile(path("films.csv"));
    EXPECT_EQ(csvLineOf(csv, "9223372036854775807;"), "9223372036854775807;Nejv\xect\x9a\xed;Largest;;;;;;;;Ne;Ne;Ne;Ne;");
    EXPECT_EQ(csvLineOf(csv, "-9223372036854775808;").left(30), "-9223372036854775808;Nejmen\x9a\xed;");
    EXPECT_EQ(csvLineOf(csv, "5;"), "5;A?B;Vlo\xe8ka ?;;;;;;;;Ne;Ne;Ne;Ne;");
    EXPECT_EQ(csvLineOf(csv, "6;"), "6;Smajl\xedk ?;Smile;;;;;;;;Ne;Ne;Ne;Ne;");
    EXPECT_FALSE(csv.contains('\x1a'));

    ASSERT_EQ(runProgram({"--export-txt", "films.txt"}), 0);
    const QList<QByteArray> txt = readFile(path("films.txt")).split('\n');
    // The rows with replaced characters keep every column in its place.
    int checked = 0;
    for (const QByteArray& line : txt)
        if (line.startsWith("       5") || line.startsWith("       6")) {
            EXPECT_EQ(line.size(), txt[0].size()) << line.toStdString();
            ++checked;
        }
    EXPECT_EQ(checked, 2);
    EXPECT_TRUE(readFile(path("films.txt")).contains(QByteArray(50 - 9, ' ') + "Smajl\xedk ?"));
}

TEST_F(ExportSafety, WindowsShowOtherProgramsValuesWithoutAMessage)
{
    writeCatalogue({});
    rawSql("vidrolfm.db",
           "INSERT INTO vidrolfm (CisloCD, TitulCZ, TitulEN) VALUES (9223372036854775807, 'Největší', 'Largest');"
           "INSERT INTO vidrolfm (CisloCD, TitulCZ, TitulEN, Pujcenokomu) "
           "VALUES (5, CAST(X'41FF42' AS TEXT), CAST(X'C328' AS TEXT), CAST(X'4AFF' AS TEXT));");
    ASSERT_TRUE(startWindows());
    Form1->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(DM->vidrolfm->field("TitulCZ").asString(), QString("A\uFFFDB"));
    DM->vidrolfm->last();
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asString(), "9223372036854775807");
    Form1->grab();  // paints the grid with both rows
    QCoreApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

} // namespace
