// SPDX-License-Identifier: GPL-2.0-or-later
// The CSV import: every kind of faulty line (the film table's own limits
// included), duplicates, both character sets, quoted values, empty files, the
// command line's report, refusals and exit codes, the preview behind "Import
// dat…", kills during the write, two imports at once and the round trips.
#include "output_fixture.h"

#include "csv_import.h"
#include "datamodule.h"
#include "form1.h"
#include "generated_csv.h"
#include "import_command.h"
#include "kill_points.h"
#include "modal_helpers.h"
#include "startup.h"
#include "table.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTimer>
#include <csignal>
#include <tuple>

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
        {"8;Tři;hodnoty;", "má 3 hodnoty místo 14"},
        {"8;", "má 1 hodnotu místo 14"},
        {"8;A;;;;;;;;;Ne;Ne;Ne;Ne", "poslední hodnota není ukončena středníkem"},
        {";Bez čísla;;;;;;;;;Ne;Ne;Ne;Ne;", "chybí číslo CD"},
        {"8a;A;;;;;;;;;Ne;Ne;Ne;Ne;", "číslo CD „8a“ není celé číslo"},
        {"9223372036854775808;A;;;;;;;;;Ne;Ne;Ne;Ne;", "číslo CD „9223372036854775808“ není celé číslo"},
        // Whole numbers beyond what the film table takes.
        {"2147483648;A;;;;;;;;;Ne;Ne;Ne;Ne;", "„2147483648“ není platné celé číslo (pole „Číslo CD“)"},
        {"8;A;;;;99999999999;;;;;Ne;Ne;Ne;Ne;", "„99999999999“ není platné celé číslo (pole „Počet CD“)"},
        {"8;A;;;1:35;;;;;;Ne;Ne;Ne;Ne;", "délka „1:35“ není ve tvaru H:mm:ss"},
        {"8;A;;;24:00:00;;;;;;Ne;Ne;Ne;Ne;", "délka „24:00:00“ není ve tvaru H:mm:ss"},
        {"8;A;;;1:5:00;;;;;;Ne;Ne;Ne;Ne;", "délka „1:5:00“ není ve tvaru H:mm:ss"},
        {"8;A;;;;dva;;;;;Ne;Ne;Ne;Ne;", "Počet CD: „dva“ není celé číslo"},
        {"8;A;;;;;;;;1.5;Ne;Ne;Ne;Ne;", "Kvalita nahrávky: „1.5“ není celé číslo"},
        {"8;A;;;;;;;;;ano;Ne;Ne;Ne;", "Titulky: „ano“ není Ano ani Ne"},
        {"8;A;;;;;;;;;Ne;Ne;Ne;;", "Dolby Surround: chybí Ano nebo Ne"},
        {"8;Ωmega;;;;;;;;;Ne;Ne;Ne;Ne;",
         "Text pole „Český název filmu“ obsahuje znak „Ω“, který nelze uložit (tabulky používají kódování Windows-1250)"},
        {"8;\"Uvozovky\"navíc;;;;;;;;;Ne;Ne;Ne;Ne;", "za uzavírací uvozovkou hodnoty 2 chybí středník"},
        {"8;\"Neuzavřené;;;;;;;;;Ne;Ne;Ne;Ne;", "hodnota v uvozovkách není uzavřena"},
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
    // A file saved as UTF-16 is told apart, with or without its byte-order mark.
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    for (const QByteArray& start : {QByteArray("\xFF\xFE"), QByteArray()}) {
        const ImportPlan wide = checkCsvImport(start + QByteArray(utf16.encode(kHeader + "\r\n" + kGood + "\r\n")), {});
        ASSERT_EQ(wide.faults.size(), 1);
        EXPECT_EQ(wide.faults[0].line, 1);
        EXPECT_TRUE(wide.faults[0].reasons.value(0).contains("UTF-16")) << wide.faults[0].reasons.join(' ').toStdString();
    }
}

TEST_F(ImportTest, ValuesOfAGoodLineAndTheLargestCdNumberTheTableTakes)
{
    const ImportPlan plan = checkCsvImport(
        cp1250Lines({kHeader, kSecond, kGood, "2147483647;;;;;;;;;;Ne;Ne;Ne;Ne;"}), {});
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
    EXPECT_EQ(plan.films[1].cd, std::numeric_limits<qint32>::max());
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
    EXPECT_TRUE(report.contains("Nové filmy: 2\n  řádek 4: CD 7 „Jiný film“\n  řádek 5: CD 9 „B“\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("řádek 3: CD 7 „Ábel a žluťoučký kůň“")) << report.toStdString();
}

TEST_F(ImportTest, ALongImportReportsItsProgressWhileCheckingAndWriting)
{
    writeCatalogue({});
    const QByteArray bytes = generatedCsv(10000);
    for (const bool writing : {false, true}) {
        QList<qint64> done;
        qint64 total = 0;
        const ImportProgress progress = [&](qint64 d, qint64 t) {
            done << d;
            total = t;
        };
        const ImportPlan plan = checkCsvImport(bytes, {}, writing ? ImportProgress() : progress);
        if (writing) {
            EXPECT_EQ(writeImport(path("vidrolfm.db"), plan, progress).written, 10000);
        }
        ASSERT_GE(done.size(), 3) << writing;
        EXPECT_TRUE(std::is_sorted(done.begin(), done.end())) << writing;
        EXPECT_LE(done.last(), total) << writing;
        EXPECT_GE(total, 10000) << writing;
    }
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
    EXPECT_TRUE(output.contains("Zaps\xC3\xA1no nov\xC3\xBD" "ch film\xC5\xAF: 1\n")) << output.toStdString();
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
    const QString says = QStringLiteral("big.csv“ je větší než %1 MiB; import čte soubory do této velikosti.")
                             .arg(kLargestImportFile >> 20);
    EXPECT_TRUE(QString::fromUtf8(output).contains(says)) << output.toStdString();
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

TEST_F(ImportTest, CommandLineRefusesWhatCannotBeImportedAndWritesNothing)
{
    writeCatalogue({{7, "Kolja", "", ""}});
    const QByteArray before = exported();
    writeFile("good.csv", cp1250Lines({kHeader, kSecond, "8;Nový;;;;;;;;;Ne;Ne;Ne;Ne;"}));
    writeFile("large.csv", cp1250Lines({kHeader, kSecond, "2147483648;Velké číslo;;;;;;;;;Ne;Ne;Ne;Ne;"}));
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    writeFile("wide.csv", "\xFF\xFE" + QByteArray(utf16.encode(kHeader + "\r\n")));
    QDir(folder_.path()).mkdir("folder.csv");
    const auto protectTable = [this](bool on) {
        QFile::setPermissions(path("vidrolfm.db"), on ? QFileDevice::ReadOwner : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    const struct {
        const char* file;
        bool protectedTable;
        const char* says;
    } cases[] = {
        {"large.csv", false, "řádek 3: „2147483648“ není platné celé číslo (pole „Číslo CD“)"},
        {"wide.csv", false, "řádek 1: soubor je v kódování UTF-16"},
        {"folder.csv", false, "folder.csv“ je složka, ne soubor"},
        {"good.csv", true, "Tabulku „vidrolfm“ nelze měnit: soubor „vidrolfm.db“ je jen pro čtení."},
    };
    for (const auto& c : cases) {
        protectTable(c.protectedTable);
        QByteArray output;
        EXPECT_EQ(vidrola({"--import-csv", path(c.file)}, &output), 1) << c.file;
        EXPECT_TRUE(QString::fromUtf8(output).contains(QString::fromUtf8(c.says))) << c.file << ": " << output.toStdString();
        protectTable(false);
        EXPECT_EQ(exported(), before) << c.file;
    }
}

TEST_F(ImportTest, QuotedValuesRoundTripAndNothingElseIsQuoted)
{
    writeCatalogue({{1, "Pelíšky", "Cosy Dens", "Komedie"},
                    {2, "Název; se středníkem", "\"Quoted\" title", "Drama"},
                    {3, "Dva\nřádky", "Two\r\nlines", "Drama", {}, 0, "", "Praha; Brno"}});
    const QByteArray one = exported();
    const QList<QByteArray> lines = one.split('\n');
    // Only the values holding ";", a quote or a line break are quoted, quotes doubled.
    EXPECT_EQ(lines.value(2), "1;Pel\xED\x9Aky;Cosy Dens;Komedie;;;;;;;Ne;Ne;Ne;Ne;\r");
    EXPECT_EQ(lines.value(3), "2;\"N\xE1zev; se st\xF8" "edn\xEDkem\";\"\"\"Quoted\"\" title\";Drama;;;;;;;Ne;Ne;Ne;Ne;\r");
    EXPECT_TRUE(one.contains("3;\"Dva\n\xF8\xE1" "dky\";\"Two\r\nlines\";Drama;;;;\"Praha; Brno\";;;Ne;Ne;Ne;Ne;\r\n"))
        << one.toStdString();

    const ImportPlan plan = checkCsvImport(one, {});
    ASSERT_TRUE(plan.faults.isEmpty()) << importReport(plan).toStdString();
    ASSERT_EQ(plan.films.size(), 3);
    EXPECT_EQ(plan.films[1].values[1].toString(), "Název; se středníkem");
    EXPECT_EQ(plan.films[1].values[2].toString(), "\"Quoted\" title");
    EXPECT_EQ(plan.films[2].values[1].toString(), "Dva\nřádky");
    EXPECT_EQ(plan.films[2].values[2].toString(), "Two\r\nlines");
    EXPECT_EQ(plan.films[2].line, 5) << "the third film starts on line 5, after the line break of the second";

    // Imported into an empty catalogue, the films come out as the same bytes.
    writeFile("one.csv", one);
    for (const char* file : {"vidrolfm.db", "pujcovna.db", "quality.db", "zanr.db", "lang.lst"})
        QFile::remove(path(file));
    writeCatalogue({});
    EXPECT_EQ(vidrola({"--import-csv", path("one.csv")}), 0);
    EXPECT_EQ(exported(), one);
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

    // Answers the preview: records what it offered and said, then presses
    // "Importovat" and "Zavřít", or "Storno".
    struct Seen {
        bool offered = false;
        QString verdict, report, done;
    };
    const auto answer = [](bool confirm, Seen* seen) {
        QTimer::singleShot(20, [confirm, seen] {
            auto* preview = qobject_cast<ImportPreview*>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            seen->offered = preview->importButton()->isEnabled();
            seen->verdict = preview->verdict()->text();
            seen->report = preview->report()->toPlainText();
            if (confirm && seen->offered) {
                preview->importButton()->click();
                seen->done = preview->verdict()->text();
                EXPECT_FALSE(preview->importButton()->isVisible());
                EXPECT_EQ(preview->closeButton()->text(), "Zavřít");
            }
            preview->closeButton()->click();
        });
    };
    writeFile("faulty.csv", cp1250Lines({kHeader, kSecond, "8;Nový;;;;;;;;;Ne;Ne;Ne;Ne;", "x;;;;;;;;;;Ne;Ne;Ne;Ne;"}));
    writeFile("new.csv", cp1250Lines({kHeader, kSecond, kGood, "8;Nový;;;;;;;;;Ano;Ne;Ano;Ne;"}));
    Seen seen;
    answer(true, &seen);
    importFile(Form1, *DM->vidrolfm, path("faulty.csv"));
    EXPECT_FALSE(seen.offered);
    EXPECT_EQ(DM->vidrolfm->recordCount(), 1);

    answer(false, &seen);
    importFile(Form1, *DM->vidrolfm, path("new.csv"));
    EXPECT_TRUE(seen.offered);
    EXPECT_TRUE(seen.report.contains("Nové filmy: 1\n  řádek 4: CD 8 „Nový“")) << seen.report.toStdString();
    EXPECT_EQ(DM->vidrolfm->recordCount(), 1) << "Storno writes nothing";

    answer(true, &seen);
    importFile(Form1, *DM->vidrolfm, path("new.csv"));
    EXPECT_EQ(seen.verdict, "Přidá se 1 nový film.");
    EXPECT_EQ(seen.done, "Zapsán 1 nový film.");
    EXPECT_EQ(DM->vidrolfm->recordCount(), 2);
    ASSERT_TRUE(DM->vidrolfm->locate("CisloCD", 8));
    EXPECT_EQ(DM->vidrolfm->field("Stav").asString(), "{titulky} {stereo} ");

    // The counts read in Czech.
    for (const auto& [films, verdict, done] : {std::tuple{2, "Přidají se 2 nové filmy.", "Zapsány 2 nové filmy."},
                                              std::tuple{5, "Přidá se 5 nových filmů.", "Zapsáno 5 nových filmů."}}) {
        writeFile("more.csv", generatedCsv(films, 100 * films));
        answer(true, &seen);
        importFile(Form1, *DM->vidrolfm, path("more.csv"));
        EXPECT_EQ(seen.verdict, QString::fromUtf8(verdict));
        EXPECT_EQ(seen.done, QString::fromUtf8(done));
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();

    // A write-protected film table is refused before the file is read, as an edit is.
    QFile::setPermissions(path("vidrolfm.db"), QFileDevice::ReadOwner);
    destroyCatalogueWindows();
    ASSERT_TRUE(startWindows());
    seen = {};
    QPointer<QTimer> none = whenModal<ImportPreview>([](ImportPreview* preview) { preview->reject(); });
    importFile(Form1, *DM->vidrolfm, path("new.csv"));
    delete none;
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors().first(), "Tabulku „vidrolfm“ nelze měnit: soubor „vidrolfm.db“ je jen pro čtení.");
    QFile::setPermissions(path("vidrolfm.db"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
    // Large enough that the new rows reach the table file before the commit.
    writeFile("big.csv", generatedCsv(20000, 100));
    const QStringList calls = runToKillPoint(VIDROLA_PROGRAM, {"--import-csv", path("big.csv"), "--dry-run"},
                                             folder_.path(), 0).calls;
    EXPECT_TRUE(calls.isEmpty()) << "a dry run changes no file: " << calls.join(", ").toStdString();
    const QString pristine = path("pristine.db");
    ASSERT_TRUE(QFile::copy(path("vidrolfm.db"), pristine));
    const QStringList importCalls = runToKillPoint(VIDROLA_PROGRAM, {"--import-csv", path("big.csv")}, folder_.path(), 0).calls;
    // Killed where the write is under way (the journal synced, pages going into
    // the file) and right before the commit (the journal's removal).
    const int intoTheFile = int(importCalls.indexOf(QRegularExpression("^pwrite64? vidrolfm\\.db$"))) + 1;
    const int beforeCommit = int(importCalls.lastIndexOf(QRegularExpression("^unlink vidrolfm\\.db-journal$"))) + 1;
    ASSERT_GT(intoTheFile, 0) << importCalls.join(", ").toStdString();
    ASSERT_GT(beforeCommit, intoTheFile);
    for (const int at : {intoTheFile, beforeCommit}) {
        QFile::remove(path("vidrolfm.db"));
        ASSERT_TRUE(QFile::copy(pristine, path("vidrolfm.db")));
        const KillPointRun killed = runToKillPoint(VIDROLA_PROGRAM, {"--import-csv", path("big.csv")}, folder_.path(), at);
        ASSERT_TRUE(killed.killed) << importCalls[at - 1].toStdString();
        EXPECT_TRUE(QFile::exists(path("vidrolfm.db-journal"))) << "a hot journal waits";
        EXPECT_EQ(exported(), before) << importCalls[at - 1].toStdString();
        EXPECT_EQ(readFile(path("vidrolfm.db")), fileBefore) << importCalls[at - 1].toStdString();
    }
    // The catalogue takes the next import as if nothing had happened.
    writeFile("one.csv", cp1250Lines({kHeader, kSecond, "9;Po pádu;;;;;;;;;Ne;Ne;Ne;Ne;"}));
    EXPECT_EQ(vidrola({"--import-csv", path("one.csv")}), 0);
    EXPECT_EQ(exported(), before + cp1250Lines({"9;Po pádu;;;;;;;;;Ne;Ne;Ne;Ne;"}));
}

TEST_F(ImportTest, TwoImportsOfOneFileAtOnceAddEachFilmOnce)
{
    writeCatalogue({});
    writeFile("films.csv", generatedCsv(241));
    // The first import is held inside its writing transaction, before its first write ...
    QProcess first;
    first.setProcessEnvironment(killPointEnvironment(folder_.path(), 1, true));
    first.setWorkingDirectory(folder_.path());
    first.start(VIDROLA_PROGRAM, {"--import-csv", path("films.csv")});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(waitUntilStopped(first.processId()));
    // ... until the second one, started meanwhile, waits for the file.
    const QString waiting = path("second-waits");
    QProcess second;
    second.setProcessEnvironment(killPointEnvironment(folder_.path(), 0, false, waiting));
    second.setWorkingDirectory(folder_.path());
    second.start(VIDROLA_PROGRAM, {"--import-csv", path("films.csv")});
    ASSERT_TRUE(second.waitForStarted());
    while (!QFile::exists(waiting) && second.state() == QProcess::Running)
        second.waitForFinished(5);
    ::kill(pid_t(first.processId()), SIGCONT);
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_TRUE(second.waitForFinished(60000));
    const QByteArray firstSaid = first.readAll(), secondSaid = second.readAll();
    EXPECT_EQ(first.exitCode(), 0) << firstSaid.toStdString();
    EXPECT_EQ(second.exitCode(), 0) << secondSaid.toStdString();
    EXPECT_TRUE(QFile::exists(waiting)) << "the second import found the file locked";
    EXPECT_TRUE(secondSaid.contains("Zaps\xC3\xA1no nov\xC3\xBD" "ch film\xC5\xAF: 0\n")) << secondSaid.toStdString();
    EXPECT_TRUE(secondSaid.contains("(p\xC5\x99" "esko\xC4\x8D" "eno): 241")) << secondSaid.toStdString();
    EXPECT_EQ(exported().count("\r\n"), 2 + 241);
}

} // namespace
