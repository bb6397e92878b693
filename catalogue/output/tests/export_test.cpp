// SPDX-License-Identifier: GPL-2.0-or-later
// Byte-exact CSV and TXT exports through the menu commands and the command
// line, on a small catalogue; dialogs, order, failures and the current film.
#include "output_fixture.h"

#include "datamodule.h"
#include "film_export.h"
#include "form1.h"
#include "table.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QStringEncoder>
#include <QTimer>

namespace {

QByteArray cp1250(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}

QByteArray lines(const QStringList& texts)
{
    QByteArray bytes;
    for (const QString& text : texts)
        bytes += cp1250(text) + "\r\n";
    return bytes;
}

QString right(const QString& text, int width) { return text.rightJustified(width, ' ', false); }

const QString kCsvHeader = QStringLiteral(
    "Číslo CD;Český název filmu;Originální název filmu;Žánr;Délka;Počet CD;Jazyk filmu;Produkce;"
    "Rok natočení;Kvalita nahrávky;Titulky;Dubbing;Stereo;Dolby Surround;");
const QString kCsvSecond = QStringLiteral(";;;;;;;;;;;;;");
const QString kTxtHeader = QStringLiteral("Číslo CD") + right("Český název filmu", 50)
    + right("Originální název filmu", 50) + right("Źánr filmu", 15) + right("Délka", 9) + right("CD", 4)
    + right("Jazyk filmu", 13) + right("Produkce", 16) + right("Rok", 7) + right("Kvalita", 9)
    + right("Titulky", 9) + right("Dubbing", 9) + right("Stereo", 8) + right("Dolby", 7);
const QString kTxtSecond = QStringLiteral("--------") + right("-----------------", 50)
    + right("----------------------", 50) + right("----------", 15) + right("-----", 9) + right("--", 4)
    + right("-----------", 13) + right("--------", 16) + right("---", 7) + right("-------", 9)
    + right("-------", 9) + right("-------", 9) + right("------", 8) + right("-----", 7);

// 60 characters.
const QString kLongTitle = QStringLiteral("Velmi dlouhý název filmu, který se do sloupce nevejde celý!!");

// CD 3 has everything set and Czech letters; CD 1 only its number, a long
// title and an original title, the rest empty; CD 2 has all flags false.
QList<Film> smallCatalogue()
{
    Film full{3, "Ábel a žluťoučký kůň", "", "Komedie", QTime(1, 35), 1, "Čeština", "ČR", 1999, 2,
              true, true, true, true};
    Film sparse{1, kLongTitle, "Long One", {}};
    Film noFlags{2, "Zámek", "Castle", "Drama", QTime(2, 5), 2, "Angličtina", "USA", 2001, 1,
                 false, false, false, false};
    return {full, sparse, noFlags};
}

const QString kCsvFull = QStringLiteral("3;Ábel a žluťoučký kůň;;Komedie;1:35:00;1;Čeština;ČR;1999;2;Ano;Ano;Ano;Ano;");
const QString kCsvSparse = "1;" + kLongTitle + ";Long One;;;;;;;;Ne;Ne;Ne;Ne;";
const QString kCsvNoFlags = QStringLiteral("2;Zámek;Castle;Drama;2:05:00;2;Angličtina;USA;2001;1;Ne;Ne;Ne;Ne;");

const QString kTxtFull = QStringLiteral("       3") + right("Ábel a žluťoučký kůň", 50) + QString(50, ' ')
    + right("Komedie", 15) + "  1:35:00" + "   1" + right("Čeština", 13) + right("ČR", 16) + "   1999"
    + "        2" + "      Ano" + "      Ano" + "     Ano" + "    Ano";
const QString kTxtSparse = QStringLiteral("       1") + kLongTitle + right("Long One", 50) + QString(15, ' ')
    + QString(9 + 4 + 13 + 16 + 7 + 9, ' ') + "       Ne" + "       Ne" + "      Ne" + "     Ne";
const QString kTxtNoFlags = QStringLiteral("       2") + right("Zámek", 50) + right("Castle", 50)
    + right("Drama", 15) + "  2:05:00" + "   2" + right("Angličtina", 13) + right("USA", 16) + "   2001"
    + "        1" + "       Ne" + "       Ne" + "      Ne" + "     Ne";

class ExportTest : public OutputFixture {
protected:
    // Runs a menu export, answering its save dialog with `name` (empty: cancel).
    void exportFromMenu(ExportFormat format, const QString& name)
    {
        QFileDialog* dialog = format == ExportFormat::Csv ? DM->SaveDialog1 : DM->SaveDialog2;
        answerWhenShown(dialog, name);
        if (format == ExportFormat::Csv)
            DM->ExportdoCVS1Click();
        else
            DM->ExportdoTXT1Click();
    }

    void answerWhenShown(QFileDialog* dialog, const QString& name)
    {
        QTimer::singleShot(10, dialog, [dialog, name, this] {
            if (!dialog->isVisible())
                return answerWhenShown(dialog, name);
            dialogTitle_ = dialog->windowTitle();
            dialogFilters_ = dialog->nameFilters();
            if (name.isEmpty()) {
                dialog->reject();
            } else {
                // Typed as a user would: the folder, then the name in the name field.
                const QFileInfo file(name);
                dialog->setDirectory(file.absolutePath());
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(file.fileName());
                static_cast<QDialog*>(dialog)->accept();
            }
        });
    }

    int exportFromCommandLine(const QStringList& arguments, QByteArray* standardError = nullptr)
    {
        return runProgram(arguments, standardError);
    }

    QString dialogTitle_;
    QStringList dialogFilters_;
};

TEST_F(ExportTest, CzechLettersAreWindows1250Bytes)
{
    const QByteArray header = cp1250(kCsvHeader);
    EXPECT_TRUE(header.startsWith("\xC8\xEDslo CD;\xC8" "esk\xFD n\xE1zev filmu;"));
    EXPECT_TRUE(header.contains(";\x8E\xE1nr;D\xE9lka;Po\xE8" "et CD;"));
    EXPECT_TRUE(cp1250(kTxtHeader).contains("\x8F\xE1nr filmu"));
    EXPECT_EQ(kTxtHeader.size(), 214);
    EXPECT_EQ(kTxtSecond.size(), 214);
    EXPECT_EQ(kTxtSparse.size(), 224);
}

TEST_F(ExportTest, EmptyCatalogueGivesTheTwoHeaderLines)
{
    writeCatalogue({});
    ASSERT_TRUE(startWindows());
    exportFromMenu(ExportFormat::Csv, path("empty.csv"));
    exportFromMenu(ExportFormat::Txt, path("empty.txt"));
    EXPECT_EQ(readFile(path("empty.csv")), lines({kCsvHeader, kCsvSecond}));
    EXPECT_EQ(readFile(path("empty.txt")), lines({kTxtHeader, kTxtSecond}));
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

TEST_F(ExportTest, MenuAndCommandLineWriteTheSameBytesInBothOrders)
{
    writeCatalogue(smallCatalogue());
    // By CD number (as the catalogue opens), then by title (Czech order: Á with A).
    const QByteArray csvByCd = lines({kCsvHeader, kCsvSecond, kCsvSparse, kCsvNoFlags, kCsvFull});
    const QByteArray txtByCd = lines({kTxtHeader, kTxtSecond, kTxtSparse, kTxtNoFlags, kTxtFull});
    const QByteArray csvByTitle = lines({kCsvHeader, kCsvSecond, kCsvFull, kCsvSparse, kCsvNoFlags});
    const QByteArray txtByTitle = lines({kTxtHeader, kTxtSecond, kTxtFull, kTxtSparse, kTxtNoFlags});

    EXPECT_EQ(exportFromCommandLine({"--export-csv", "cd.csv", "--export-txt", "cd.txt"}), 0);
    EXPECT_EQ(exportFromCommandLine({"--export-csv", "title.csv", "--order", "title"}), 0);
    EXPECT_EQ(exportFromCommandLine({"--order", "title", "--export-txt", "title.txt"}), 0);
    EXPECT_EQ(readFile(path("cd.csv")), csvByCd);
    EXPECT_EQ(readFile(path("cd.txt")), txtByCd);
    EXPECT_EQ(readFile(path("title.csv")), csvByTitle);
    EXPECT_EQ(readFile(path("title.txt")), txtByTitle);

    ASSERT_TRUE(startWindows());
    exportFromMenu(ExportFormat::Csv, path("menu-cd.csv"));
    exportFromMenu(ExportFormat::Txt, path("menu-cd.txt"));
    DM->ditpodleNzvufilnu1Click();
    exportFromMenu(ExportFormat::Csv, path("menu-title.csv"));
    exportFromMenu(ExportFormat::Txt, path("menu-title.txt"));
    EXPECT_EQ(readFile(path("menu-cd.csv")), csvByCd);
    EXPECT_EQ(readFile(path("menu-cd.txt")), txtByCd);
    EXPECT_EQ(readFile(path("menu-title.csv")), csvByTitle);
    EXPECT_EQ(readFile(path("menu-title.txt")), txtByTitle);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

TEST_F(ExportTest, DialogsCarryTheirTitlesFiltersAndExtensions)
{
    writeCatalogue(smallCatalogue());
    ASSERT_TRUE(startWindows());
    const struct {
        ExportFormat format;
        const char* title;
        const char* filter;
        const char* file;
    } cases[] = {
        {ExportFormat::Csv, "Export do souboru CSV", "Exportní soubor CSV (*.csv)", "films.csv"},
        {ExportFormat::Txt, "Export do souboru TXT", "Textové soubory (*.txt)", "films.txt"},
    };
    for (const auto& c : cases) {
        exportFromMenu(c.format, path("films"));
        EXPECT_EQ(dialogTitle_, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogFilters_, QStringList{QString::fromUtf8(c.filter)});
        EXPECT_TRUE(QFile::exists(path(c.file))) << c.file;
    }
    EXPECT_FALSE(QFile::exists(path("films")));
}

TEST_F(ExportTest, LeavesTheLastFilmCurrentAndACancelChangesNothing)
{
    writeCatalogue(smallCatalogue());
    ASSERT_TRUE(startWindows());
    exportFromMenu(ExportFormat::Txt, {});
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 1);
    EXPECT_EQ(QDir(folder_.path()).entryList({"*.txt"}), QStringList{});

    exportFromMenu(ExportFormat::Txt, path("films.txt"));
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 3);
}

TEST_F(ExportTest, OverwritesWithoutAQuestionAndShowsAFailedWrite)
{
    writeCatalogue(smallCatalogue());
    ASSERT_TRUE(startWindows());
    QFile old(path("old.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'x'));
    old.close();
    exportFromMenu(ExportFormat::Csv, path("old.csv"));
    EXPECT_EQ(readFile(path("old.csv")), lines({kCsvHeader, kCsvSecond, kCsvSparse, kCsvNoFlags, kCsvFull}));

    // A device that takes no byte: the write fails after the file was opened.
    ASSERT_TRUE(QFile::link("/dev/full", path("full.csv")));
    exportFromMenu(ExportFormat::Csv, path("full.csv"));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains("full.csv")) << errors().first().toStdString();
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 3);
}

TEST_F(ExportTest, CommandLineReportsFailuresWithExitCodes)
{
    QByteArray message;
    EXPECT_EQ(exportFromCommandLine({"--export-csv", "x.csv"}, &message), 1);  // no catalogue here
    EXPECT_TRUE(message.contains("vidrolfm.db")) << message.toStdString();
    EXPECT_FALSE(QFile::exists(path("x.csv")));

    writeCatalogue(smallCatalogue());
    EXPECT_EQ(exportFromCommandLine({"--export-txt", "missing/x.txt"}, &message), 1);
    EXPECT_TRUE(message.contains("x.txt")) << message.toStdString();
    ASSERT_TRUE(QFile::link("/dev/full", path("full.txt")));
    EXPECT_EQ(exportFromCommandLine({"--export-txt", "full.txt"}, &message), 1);
    EXPECT_TRUE(message.contains("full.txt")) << message.toStdString();
    EXPECT_EQ(exportFromCommandLine({"--export-csv", "x.csv", "--order", "genre"}, &message), 2);
    EXPECT_TRUE(message.contains("genre")) << message.toStdString();
    EXPECT_EQ(exportFromCommandLine({"--order", "cd"}, &message), 2);
    EXPECT_EQ(exportFromCommandLine({"--exprt-csv", "x.csv"}, &message), 2);  // mistyped: no window
    EXPECT_TRUE(message.contains("exprt-csv")) << message.toStdString();
    EXPECT_EQ(exportFromCommandLine({"--export-csv"}, &message), 2);

    QProcess help;
    help.start(VIDROLA_PROGRAM, {"--help"});
    ASSERT_TRUE(help.waitForFinished(30000));
    EXPECT_EQ(help.exitCode(), 0);
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    for (const char* option : {"--export-csv", "--export-txt", "--order title|cd", "--help"})
        EXPECT_TRUE(text.contains(option)) << option;
}

} // namespace
