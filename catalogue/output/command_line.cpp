// SPDX-License-Identifier: GPL-2.0-or-later
// Command-line exports and import: the film table opened alone, written by the
// same format writer as the menu commands, or filled by the same CSV import;
// backup and restore handed on.
#include "command_line.h"

#include "backup_command_line.h"
#include "catalogue_files.h"
#include "catalogue_schema.h"
#include "csv_import.h"
#include "film_export.h"
#include "program_version.h"
#include "store_error.h"
#include "table.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Options of Qt's GUI start-up, which may be written with two dashes too.
const char* const kWindowOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "display",
                                      "qwindowgeometry", "qwindowicon", "qwindowtitle", "geometry", "reverse",
                                      "session", "style", "stylesheet", "widgetcount", "sync", "nograb", "dograb"};

// Any other option with two dashes, and -h, is the command line's (a mistyped
// export option gets a message instead of a window).
bool asksForCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-h") == 0)
            return true;
        if (std::strncmp(argv[i], "--", 2) != 0)
            continue;
        const std::string name = std::string(argv[i] + 2).substr(0, std::string(argv[i] + 2).find('='));
        if (std::find(std::begin(kWindowOptions), std::end(kWindowOptions), name) == std::end(kWindowOptions))
            return true;
    }
    return false;
}

const char* const kHelp =
    "Použití: vidrola [--export-csv SOUBOR] [--export-txt SOUBOR] [--order title|cd]\n"
    "       vidrola --import-csv SOUBOR [--dry-run]\n"
    "       vidrola --backup [SLOŽKA]\n"
    "       vidrola --restore SLOŽKA [--dry-run]\n"
    "\n"
    "Bez voleb otevře katalog filmů v pracovní složce.\n"
    "\n"
    "Volby (žádné okno se neotevře; katalog v pracovní složce mění jen import\n"
    "a obnova ze zálohy):\n"
    "  --export-csv SOUBOR   zapíše katalog do souboru CSV (jako Soubor > Export dat)\n"
    "  --export-txt SOUBOR   zapíše katalog jako textovou tabulku\n"
    "  --order title|cd      pořadí filmů: podle názvu, nebo podle čísla CD (výchozí)\n"
    "  --import-csv SOUBOR   přidá do katalogu filmy ze souboru CSV (Windows-1250\n"
    "                        nebo UTF-8) ve tvaru exportu; při chybném řádku nezapíše nic\n"
    "  --dry-run             s --import-csv jen vypíše, co by import udělal,\n"
    "                        s --restore jen rozdíly proti záloze\n"
    "  --backup [SLOŽKA]     uloží zálohu celého katalogu jako složku zaloha-RRRR-MM-DD-HHMM\n"
    "                        ve SLOŽCE, bez ní ve složce záloh katalogu\n"
    "  --restore SLOŽKA      vypíše rozdíly proti záloze ve SLOŽCE a katalog z ní obnoví;\n"
    "                        předchozí stav se nejdřív zálohuje\n"
    "  -h, --help            vypíše tuto nápovědu\n"
    "      --version         vypíše verzi programu\n"
    "\n"
    "Zálohy se ukládají do $XDG_DATA_HOME/vidrola/zalohy/<katalog> (~/.local/share/...),\n"
    "nebo do složky z hodnoty „Složka záloh“ v nastavení.\n"
    "\n"
    "Návratový kód: 0 hotovo, 1 tabulku nebo soubor nelze otevřít či zapsat\n"
    "nebo soubor k importu obsahuje chybné řádky, 2 chybná příkazová řádka.\n";

// Checks the file against the catalogue, prints the report and, unless it is
// a dry run or a line is faulty, adds the new films in one transaction.
int importFromCommandLine(const QString& path, bool dryRun, QTextStream& out)
{
    const QByteArray bytes = readImportFile(path);
    const QString filmFile = QString::fromLatin1(store::catalogue::kFilmFile);
    QSet<QString> keys;
    {
        store::Table films(filmFile);
        store::catalogue::openCatalogueTable(films);
        keys = filmKeysOf(films);
    }
    const ImportPlan plan = checkCsvImport(bytes, keys);
    out << importReport(plan);
    if (!plan.faults.isEmpty()) {
        out << "Nic nebylo zapsáno: soubor obsahuje chybné řádky.\n";
        return 1;
    }
    if (dryRun) {
        out << "Zkouška nanečisto: nic nebylo zapsáno.\n";
        return 0;
    }
    const ImportResult result = writeImport(filmFile, plan);
    out << "Zapsáno nových filmů: " << result.written << "\n";
    if (!result.skipped.isEmpty()) {
        out << "Mezitím je do katalogu přidal jiný program (přeskočeno): " << result.skipped.size() << "\n";
        for (const ImportLine& film : result.skipped)
            out << "  řádek " << film.line << ": CD " << film.cd << " „" << film.titleCz << "“\n";
    }
    return 0;
}

// The parser's own texts are English: the reason is told again in Czech.
QString parseFailure(const QCommandLineParser& parser, const QStringList& arguments)
{
    if (!parser.unknownOptionNames().isEmpty())
        return QStringLiteral("neznámá volba „%1“").arg(parser.unknownOptionNames().first());
    for (const char* option : {"--export-csv", "--export-txt", "--order", "--import-csv", "--restore"})
        if (arguments.last() == QLatin1String(option))
            return QStringLiteral("za volbou „%1“ chybí hodnota").arg(QLatin1String(option));
    return QStringLiteral("chybná příkazová řádka");
}

// "--backup=FOLDER" as "--backup FOLDER": the folder is optional, so the
// option itself takes no value.
QStringList withBackupFolderApart(QStringList arguments)
{
    for (int i = 1; i < arguments.size(); ++i)
        if (arguments[i].startsWith(QLatin1String("--backup="))) {
            const QString folder = arguments[i].mid(9);
            arguments[i] = QStringLiteral("--backup");
            arguments.insert(i + 1, folder);
        }
    return arguments;
}

int backupOrRestore(const QCommandLineParser& parser, bool backup, bool restore, const QString& restoreFolder,
                    bool dryRun, QTextStream& out, QTextStream& err)
{
    const QStringList names = parser.positionalArguments();
    const bool alone = !parser.isSet(QStringLiteral("export-csv")) && !parser.isSet(QStringLiteral("export-txt"))
                    && !parser.isSet(QStringLiteral("import-csv"));
    if (backup && (restore || !alone || dryRun || names.size() > 1)) {
        err << "vidrola: --backup bere nejvýš jednu složku a nelze jej spojit s jinou volbou\n";
        return 2;
    }
    if (backup)
        return backupFromCommandLine(names.value(0), out, err);
    if (!alone || !names.isEmpty()) {
        err << "vidrola: --restore nelze spojit s exportem, importem ani s dalšími jmény souborů\n";
        return 2;
    }
    return restoreFromCommandLine(restoreFolder, dryRun, out, err);
}

} // namespace

std::optional<int> runCommandLine(int argc, char** argv)
{
    if (!asksForCommandLine(argc, argv))
        return std::nullopt;
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QTextStream out(stdout);

    QCommandLineParser parser;
    const QCommandLineOption csv(QStringLiteral("export-csv"), {}, QStringLiteral("SOUBOR"));
    const QCommandLineOption txt(QStringLiteral("export-txt"), {}, QStringLiteral("SOUBOR"));
    const QCommandLineOption order(QStringLiteral("order"), {}, QStringLiteral("title|cd"), QStringLiteral("cd"));
    const QCommandLineOption import(QStringLiteral("import-csv"), {}, QStringLiteral("SOUBOR"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption backup(QStringLiteral("backup"));
    const QCommandLineOption restore(QStringLiteral("restore"), {}, QStringLiteral("SLOŽKA"));
    parser.addOptions({csv, txt, order, import, dryRun, help, version, backup, restore});
    const QStringList arguments = withBackupFolderApart(app.arguments());
    if (!parser.parse(arguments)) {
        err << "vidrola: " << parseFailure(parser, arguments) << "\n" << QString::fromUtf8(kHelp);
        return 2;
    }
    if (parser.isSet(help)) {
        out << QString::fromUtf8(kHelp);
        return 0;
    }
    if (parser.isSet(version)) {
        out << QString::fromStdString(version_text("vidrola", Text_language::czech));
        return 0;
    }
    const QString orderName = parser.value(order);
    if (orderName != QLatin1String("title") && orderName != QLatin1String("cd")) {
        err << "vidrola: neznámé pořadí „" << orderName << "“ (title nebo cd)\n";
        return 2;
    }
    if (parser.isSet(backup) || parser.isSet(restore))
        return backupOrRestore(parser, parser.isSet(backup), parser.isSet(restore), parser.value(restore),
                               parser.isSet(dryRun), out, err);
    if (parser.isSet(import)) {
        if (!parser.positionalArguments().isEmpty() || parser.isSet(csv) || parser.isSet(txt)) {
            err << "vidrola: --import-csv nelze spojit s exportem ani s dalšími jmény souborů\n";
            return 2;
        }
        try {
            return importFromCommandLine(parser.value(import), parser.isSet(dryRun), out);
        } catch (const store::StoreError& error) {
            err << "vidrola: " << error.message() << "\n";
            return 1;
        }
    }
    if (parser.isSet(dryRun)) {
        err << "vidrola: --dry-run patří k --import-csv\n";
        return 2;
    }
    if (!parser.positionalArguments().isEmpty() || (!parser.isSet(csv) && !parser.isSet(txt))) {
        err << "vidrola: zadejte --export-csv nebo --export-txt se jménem souboru\n" << QString::fromUtf8(kHelp);
        return 2;
    }

    try {
        store::Table films(QString::fromLatin1(store::catalogue::kFilmFile));
        films.setIndexName(QString::fromLatin1(orderName == QLatin1String("title") ? store::catalogue::kIndexTitle
                                                                                  : store::catalogue::kIndexCD));
        store::catalogue::openCatalogueTable(films);
        if (parser.isSet(csv))
            exportFilmsToFile(parser.value(csv), films, ExportFormat::Csv);
        if (parser.isSet(txt))
            exportFilmsToFile(parser.value(txt), films, ExportFormat::Txt);
    } catch (const store::StoreError& error) {
        err << "vidrola: " << error.message() << "\n";
        return 1;
    }
    return 0;
}
