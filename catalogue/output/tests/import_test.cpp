// The CSV import: every kind of faulty line, duplicates, both character sets,
// empty files, the command line's report and exit codes, the preview behind
// "Import dat…", a kill in the middle of the write and the round trip on the
// sample catalogue.
#include "output_fixture.h"

#include "csv_import.h"
#include "datamodule.h"
#include "form1.h"
#include "generated_csv.h"
#include "import_command.h"
#include "table.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStringEncoder>
#include <QThread>
#include <QTimer>
#include <csignal>

namespace {

const QString kHeader = QStringLiteral(
    "Číslo CD;Český název filmu;Originální název filmu;Žánr;Délka;Počet CD;Jazyk filmu;Produkce;"
    "Rok natočení;Kvalita nahrávky;Titulky;Dubbing;Stereo;Dolby Surround;");
const QString kSecond = QStringLiteral(";;;;;;;;;;;;;");
const QString kGood = QStringLiteral("7;Ábel a žluťoučký kůň;Abel;Komedie;1:35:00;1;Čeština;ČR;1999;2;Ano;Ne;Ano;Ne;");

QByteArray cp1250Lines(const QStringList& lines)
{
    QStringEncoder encoder("windows-1250");
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += encoder.encode(line) + "\r\n";
    return bytes;
}

QByteArray utf8(const QStringList& lines, bool bom)
{
    QByteArray bytes = bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

class ImportTest : public OutputFixture {
protected:
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Runs a program of the build in the catalogue folder; returns its exit code.
    int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
    {
        QProcess process;
        process.setWorkingDirectory(folder_.path());
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        if (output)
            *output = process.readAllStandardOutput() + process.readAllStandardError();
        return process.exitCode();
    }
    int vidrola(const QStringList& arguments, QByteArray* output = nullptr)
    {
        return run(VIDROLA_PROGRAM, arguments, output);
    }
    // The catalogue as the CSV export writes it.
    QByteArray exported()
    {
        EXPECT_EQ(vidrola({"--export-csv", path("state.csv")}), 0);
        return readFile(path("state.csv"));
    }
};

TEST_F(ImportTest, EachKindOfFaultyLineIsReportedWithItsLineAndReason)
{
    const struct {
        QString line;
        const char* reason;
    } cases[] = {
        {"8;Bez konce;;;;;;;;Ne;Ne;Ne;Ne", "má 13 hodnot místo 14"},
        {"8;Název; se středníkem;;;;;;;;;Ne;Ne;Ne;Ne;", "má 15 hodnot místo 14"},
        {"8;A;;;;;;;;;Ne;Ne;Ne;Ne", "poslední hodnota není ukončena středníkem"},
        {";Bez čísla;;;;;;;;;Ne;Ne;Ne;Ne;", "chybí číslo CD"},
        {"8a;A;;;;;;;;;Ne;Ne;Ne;Ne;", "číslo CD „8a“ není celé číslo"},
        {"9223372036854775808;A;;;;;;;;;Ne;Ne;Ne;Ne;", "číslo CD „9223372036854775808“ není celé číslo"},
        {"8;A;;;1:35;;;;;;Ne;Ne;Ne;Ne;", "délka „1:35“ není ve tvaru H:mm:ss"},
        {"8;A;;;24:00:00;;;;;;Ne;Ne;Ne;Ne;", "délka „24:00:00“ není ve tvaru H:mm:ss"},
        {"8;A;;;1:5:00;;;;;;Ne;Ne;Ne;Ne;", "délka „1:5:00“ není ve tvaru H:mm:ss"},
        {"8;A;;;;dva;;;;;Ne;Ne;Ne;Ne;", "Počet CD: „dva“ není celé číslo"},
        {"8;A;;;;;;;;1.5;Ne;Ne;Ne;Ne;", "Kvalita nahrávky: „1.5“ není celé číslo"},
        {"8;A;;;;;;;;;ano;Ne;Ne;Ne;", "Titulky: „ano“ není Ano ani Ne"},
        {"8;A;;;;;;;;;Ne;Ne;Ne;;", "Dolby Surround: chybí Ano nebo Ne"},
        {"8;Ωmega;;;;;;;;;Ne;Ne;Ne;Ne;", "znak „Ω“ nelze zapsat ve Windows-1250"},
    };
    for (const auto& c : cases) {
        const ImportPlan plan = checkCsvImport(utf8({kHeader, kSecond, kGood, c.line}, false), {});
        ASSERT_EQ(plan.faults.size(), 1) << c.line.toStdString();
        EXPECT_EQ(plan.faults[0].line, 4) << c.line.toStdString();
        EXPECT_EQ(plan.faults[0].reasons, QStringList{QString::fromUtf8(c.reason)}) << c.line.toStdString();
        EXPECT_EQ(plan.films.size(), 1);
    }

    // Several faults of one line are all named; a wrong header stops at line 1.
    const ImportPlan several = checkCsvImport(cp1250Lines({kHeader, "x;A;;;9:99:99;;;;;;Ne;Ne;Ne;Ne;"}), {});
    ASSERT_EQ(several.faults.size(), 1);
    EXPECT_EQ(several.faults[0].line, 2);
    EXPECT_EQ(several.faults[0].reasons.size(), 2);
    const ImportPlan header = checkCsvImport(cp1250Lines({"CD;Název;", kGood}), {});
    ASSERT_EQ(header.faults.size(), 1);
    EXPECT_EQ(header.faults[0].line, 1);
    EXPECT_TRUE(header.films.isEmpty());
}

TEST_F(ImportTest, ValuesOfAGoodLineAndTheLargestCdNumber)
{
    const ImportPlan plan = checkCsvImport(
        cp1250Lines({kHeader, kSecond, kGood, "9223372036854775807;;;;;;;;;;Ne;Ne;Ne;Ne;"}), {});
    ASSERT_TRUE(plan.faults.isEmpty());
    ASSERT_EQ(plan.films.size(), 2);
    const QList<QVariant>& v = plan.films[0].values;
    EXPECT_EQ(v[0].toLongLong(), 7);
    EXPECT_EQ(v[1].toString(), "Ábel a žluťoučký kůň");
    EXPECT_EQ(v[4].toTime(), QTime(1, 35));
    EXPECT_EQ(v[5].toLongLong(), 1);
    EXPECT_EQ(v[9].toLongLong(), 2);
    EXPECT_EQ((QList<bool>{v[10].toBool(), v[11].toBool(), v[12].toBool(), v[13].toBool()}),
              (QList<bool>{true, false, true, false}));
    EXPECT_EQ(plan.films[1].cd, std::numeric_limits<qint64>::max());
    EXPECT_TRUE(plan.films[1].values[2].isNull()) << "an empty value is NULL";
}

TEST_F(ImportTest, Windows1250AndUtf8WithOrWithoutBomReadTheSame)
{
    const QStringList lines{kHeader, kSecond, kGood, "8;Čertí brko;;Pohádka;;;;;;;Ne;Ne;Ne;Ne;"};
    const ImportPlan reference = checkCsvImport(cp1250Lines(lines), {});
    EXPECT_EQ(reference.encoding, "Windows-1250");
    ASSERT_EQ(reference.films.size(), 2);
    for (const bool bom : {false, true}) {
        const ImportPlan plan = checkCsvImport(utf8(lines, bom), {});
        EXPECT_EQ(plan.encoding, "UTF-8");
        ASSERT_EQ(plan.films.size(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(plan.films[i].values, reference.films[i].values);
    }
    // Plain ASCII with LF line ends is taken as the export's own character set.
    const ImportPlan ascii = checkCsvImport(QByteArray("x\n").replace("x", utf8({kHeader}, false).trimmed())
                                                + "1;A;;;;;;;;;Ne;Ne;Ne;Ne;\n", {});
    EXPECT_TRUE(ascii.faults.isEmpty());
    EXPECT_EQ(ascii.films.size(), 1);
}

TEST_F(ImportTest, FilmsAlreadyThereAndRepeatedLinesAreSkippedAndListed)
{
    writeCatalogue({{7, "Ábel a žluťoučký kůň", "", ""}});
    store::Table films("vidrolfm.db");
    films.open();
    const ImportPlan plan = checkCsvImport(
        cp1250Lines({kHeader, kSecond, kGood, "7;Jiný film;;;;;;;;;Ne;Ne;Ne;Ne;", "9;B;;;;;;;;;Ne;Ne;Ne;Ne;",
                "9;B;;;;;;;;;Ano;Ano;Ano;Ano;"}),
        filmKeysOf(films));
    ASSERT_TRUE(plan.faults.isEmpty());
    // Same CD number with another title is a new film.
    ASSERT_EQ(plan.films.size(), 2);
    EXPECT_EQ(plan.films[0].titleCz, "Jiný film");
    EXPECT_EQ(plan.films[1].line, 5);
    ASSERT_EQ(plan.duplicates.size(), 2);
    EXPECT_EQ(plan.duplicates[0].line, 3);
    EXPECT_EQ(plan.duplicates[1].line, 6);
    const QString report = importReport(plan);
    EXPECT_TRUE(report.contains("Nové filmy: 2")) << report.toStdString();
    EXPECT_TRUE(report.contains("řádek 3: CD 7 „Ábel a žluťoučký kůň“")) << report.toStdString();
}

TEST_F(ImportTest, EmptyAndHeaderOnlyFiles)
{
    writeCatalogue({{1, "Jediný", "", ""}});
    const QByteArray before = exported();

    writeFile("empty.csv", "");
    QByteArray output;
    EXPECT_EQ(vidrola({"--import-csv", path("empty.csv")}, &output), 1);
    EXPECT_TRUE(output.contains("soubor je pr\xC3\xA1zdn\xC3\xBD")) << output.toStdString();

    for (const QByteArray& bytes : {cp1250Lines({kHeader}), cp1250Lines({kHeader, kSecond}), cp1250Lines({kHeader, kSecond, ""})}) {
        writeFile("header.csv", bytes);
        EXPECT_EQ(vidrola({"--import-csv", path("header.csv")}, &output), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("Nov\xC3\xA9 filmy: 0")) << output.toStdString();
    }
    EXPECT_EQ(exported(), before);
}

TEST_F(ImportTest, CommandLineWritesOnlyAFileWithoutFaultsAndNotOnADryRun)
{
    writeCatalogue({{7, "Ábel a žluťoučký kůň", "", ""}});
    const QByteArray before = exported();
    writeFile("new.csv", cp1250Lines({kHeader, kSecond, kGood, "8;Nový;;;;;;;;;Ne;Ne;Ne;Ne;"}));
    writeFile("faulty.csv", cp1250Lines({kHeader, kSecond, "8;Nový;;;;;;;;;Ne;Ne;Ne;Ne;", "9;Vadný;;;;;;;;;Ne;Ne;Ne;"}));

    QByteArray output;
    EXPECT_EQ(vidrola({"--import-csv", path("faulty.csv")}, &output), 1);
    EXPECT_TRUE(output.contains("\xC5\x99\xC3\xA1" "dek 4: m\xC3\xA1 13 hodnot")) << output.toStdString();
    EXPECT_EQ(exported(), before);

    EXPECT_EQ(vidrola({"--import-csv", path("new.csv"), "--dry-run"}, &output), 0);
    EXPECT_TRUE(output.contains("Nov\xC3\xA9 filmy: 1")) << output.toStdString();
    EXPECT_EQ(exported(), before);

    EXPECT_EQ(vidrola({"--import-csv", path("missing.csv")}, &output), 1);
    EXPECT_TRUE(output.contains("soubor neexistuje")) << output.toStdString();
    EXPECT_EQ(vidrola({"--dry-run"}), 2);
    EXPECT_EQ(vidrola({"--import-csv", path("new.csv"), "--export-csv", path("x.csv")}), 2);
    EXPECT_EQ(exported(), before);

    EXPECT_EQ(vidrola({"--import-csv", path("new.csv")}, &output), 0) << output.toStdString();
    store::Table films("vidrolfm.db");
    films.open();
    ASSERT_EQ(films.recordCount(), 2);
    films.last();
    EXPECT_EQ(films.field("TitulCZ").asString(), "Nový");
    EXPECT_EQ(films.field("Stav").asString(), "");
    // Running it again finds the film there and adds nothing.
    EXPECT_EQ(vidrola({"--import-csv", path("new.csv")}, &output), 0);
    EXPECT_TRUE(output.contains("(p\xC5\x99" "esko\xC4\x8D\xC3\xAD se): 2")) << output.toStdString();
}

TEST_F(ImportTest, AFileOverTheLimitIsRefusedUnread)
{
    writeCatalogue({{7, "Kolja", "", ""}});
    const QByteArray before = exported();
    writeFile("big.csv", cp1250Lines({kHeader, kSecond, "8;Nový;;;;;;;;;Ne;Ne;Ne;Ne;"}));
    ASSERT_TRUE(QFile::resize(path("big.csv"), kLargestImportFile + 1));
    QByteArray output;
    EXPECT_EQ(vidrola({"--import-csv", path("big.csv")}, &output), 1);
    EXPECT_TRUE(output.contains("big.csv\xE2\x80\x9C je v\xC4\x9Bt\xC5\xA1\xC3\xAD ne\xC5\xBE 64 MiB")) << output.toStdString();
    EXPECT_EQ(exported(), before);
}

TEST_F(ImportTest, CommandLineRefusesACatalogueWithAWrongColumnAndWritesNothing)
{
    writeCatalogue({{7, "Kolja", "", ""}});
    rawSql("vidrolfm.db", "ALTER TABLE vidrolfm RENAME COLUMN TitulCZ TO Titul");
    writeFile("new.csv", cp1250Lines({kHeader, kSecond, "8;Nový;;;;;;;;;Ne;Ne;Ne;Ne;"}));
    QByteArray output;
    EXPECT_EQ(vidrola({"--import-csv", path("new.csv")}, &output), 1);
    const QString message = QString::fromUtf8(output);
    EXPECT_TRUE(message.contains("vidrolfm.db") && message.contains("TitulCZ") && message.contains("Soubory tabulek"))
        << output.toStdString();
    rawSql("vidrolfm.db", "ALTER TABLE vidrolfm RENAME COLUMN Titul TO TitulCZ");
    store::Table films("vidrolfm.db");
    films.open();
    EXPECT_EQ(films.recordCount(), 1);
}

TEST_F(ImportTest, MenuItemOpensThePreviewAndOnlyAConfirmedImportWrites)
{
    writeCatalogue({{7, "Ábel a žluťoučký kůň", "", ""}});
    ASSERT_TRUE(startWindows());
    QMenu* program = DM->MainMenu->findChild<QMenu*>("Program1");
    const QList<QAction*> items = program->actions();
    const auto at = [&items](const char* name) {
        return std::find_if(items.begin(), items.end(), [name](QAction* a) { return a->objectName() == name; })
               - items.begin();
    };
    EXPECT_EQ(at("Export1") + 1, at("Importdat1")) << "Import dat… stands right below Export dat";
    EXPECT_EQ(items[at("Importdat1")]->text(), "Import dat…");

    // Answers the preview: records whether import was offered, then presses it or Storno.
    const auto answer = [](bool confirm, bool* offered) {
        QTimer::singleShot(20, [confirm, offered] {
            auto* preview = qobject_cast<ImportPreview*>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            *offered = preview->importButton()->isEnabled();
            (confirm && *offered ? preview->importButton() : preview->findChild<QPushButton*>("Storno"))->click();
        });
    };
    writeFile("faulty.csv", cp1250Lines({kHeader, kSecond, "8;Nový;;;;;;;;;Ne;Ne;Ne;Ne;", "x;;;;;;;;;;Ne;Ne;Ne;Ne;"}));
    writeFile("new.csv", cp1250Lines({kHeader, kSecond, kGood, "8;Nový;;;;;;;;;Ano;Ne;Ano;Ne;"}));
    bool offered = true;
    answer(true, &offered);
    importFile(Form1, *DM->vidrolfm, path("faulty.csv"));
    EXPECT_FALSE(offered);
    EXPECT_EQ(DM->vidrolfm->recordCount(), 1);

    answer(false, &offered);
    importFile(Form1, *DM->vidrolfm, path("new.csv"));
    EXPECT_TRUE(offered);
    EXPECT_EQ(DM->vidrolfm->recordCount(), 1) << "Storno writes nothing";

    answer(true, &offered);
    importFile(Form1, *DM->vidrolfm, path("new.csv"));
    EXPECT_EQ(DM->vidrolfm->recordCount(), 2);
    ASSERT_TRUE(DM->vidrolfm->locate("CisloCD", 8));
    EXPECT_EQ(DM->vidrolfm->field("Stav").asString(), "{titulky} {stereo} ");
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

TEST_F(ImportTest, SampleCatalogueRoundTripsInBothCharacterSets)
{
    ASSERT_EQ(run(SAMPLE_PROGRAM, {path("sample")}), 0);
    ASSERT_EQ(run(NEW_CATALOGUE_PROGRAM, {path("fromcp1250")}), 0);
    ASSERT_EQ(run(NEW_CATALOGUE_PROGRAM, {path("fromutf8")}), 0);
    const auto inFolder = [this](const QString& folder, const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(path(folder));
        process.start(VIDROLA_PROGRAM, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return process.exitCode();
    };
    ASSERT_EQ(inFolder("sample", {"--export-csv", path("one.csv")}), 0);
    const QByteArray one = readFile(path("one.csv"));
    EXPECT_EQ(one.count("\r\n"), 2 + 241);
    writeFile("one-utf8.csv", "\xEF\xBB\xBF" + QStringDecoder("windows-1250").decode(one).operator QString().toUtf8());

    ASSERT_EQ(inFolder("fromcp1250", {"--import-csv", path("one.csv")}), 0);
    ASSERT_EQ(inFolder("fromcp1250", {"--export-csv", path("two.csv")}), 0);
    EXPECT_EQ(readFile(path("two.csv")), one);
    ASSERT_EQ(inFolder("fromutf8", {"--import-csv", path("one-utf8.csv")}), 0);
    ASSERT_EQ(inFolder("fromutf8", {"--export-csv", path("three.csv")}), 0);
    EXPECT_EQ(readFile(path("three.csv")), one);
}

TEST_F(ImportTest, AKillDuringTheWriteLeavesTheCatalogueAsBefore)
{
    writeCatalogue({{7, "Ábel a žluťoučký kůň", "", "Komedie"}, {8, "Zámek", "Castle", "Drama"}});
    const QByteArray before = exported();
    const QByteArray fileBefore = readFile(path("vidrolfm.db"));
    writeFile("big.csv", generatedCsv(150000, 100));

    QProcess process;
    process.setWorkingDirectory(folder_.path());
    process.start(VIDROLA_PROGRAM, {"--import-csv", path("big.csv")});
    ASSERT_TRUE(process.waitForStarted());
    // The journal exists from the first row written until the commit ends.
    const QString journal = path("vidrolfm.db-journal");
    while (!QFile::exists(journal) && process.state() == QProcess::Running)
        QThread::usleep(500);
    ASSERT_EQ(process.state(), QProcess::Running) << "the import ended before it could be killed";
    QThread::msleep(50);
    ASSERT_EQ(process.state(), QProcess::Running) << "the import ended before it could be killed";
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished();
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(exported(), before);
    EXPECT_EQ(readFile(path("vidrolfm.db")), fileBefore);
    // The catalogue takes the next import as if nothing had happened.
    writeFile("one.csv", cp1250Lines({kHeader, kSecond, "9;Po pádu;;;;;;;;;Ne;Ne;Ne;Ne;"}));
    EXPECT_EQ(vidrola({"--import-csv", path("one.csv")}), 0);
    EXPECT_EQ(exported(), before + cp1250Lines({"9;Po pádu;;;;;;;;;Ne;Ne;Ne;Ne;"}));
}

} // namespace
