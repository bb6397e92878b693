// Command-line exports: the film table opened alone in the chosen order and
// written by the same format writer as the menu commands.
#include "command_line.h"

#include "catalogue_files.h"
#include "catalogue_schema.h"
#include "film_export.h"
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
    "\n"
    "Bez voleb otevře katalog filmů v pracovní složce.\n"
    "\n"
    "Volby (katalog v pracovní složce se jen přečte, žádné okno se neotevře):\n"
    "  --export-csv SOUBOR   zapíše katalog do souboru CSV (jako Soubor > Export dat)\n"
    "  --export-txt SOUBOR   zapíše katalog jako textovou tabulku\n"
    "  --order title|cd      pořadí filmů: podle názvu, nebo podle čísla CD (výchozí)\n"
    "  -h, --help            vypíše tuto nápovědu\n"
    "\n"
    "Návratový kód: 0 hotovo, 1 tabulku nebo soubor nelze otevřít či zapsat,\n"
    "2 chybná příkazová řádka.\n";

// The parser's own texts are English: the reason is told again in Czech.
QString parseFailure(const QCommandLineParser& parser, const QStringList& arguments)
{
    if (!parser.unknownOptionNames().isEmpty())
        return QStringLiteral("neznámá volba „%1“").arg(parser.unknownOptionNames().first());
    for (const char* option : {"--export-csv", "--export-txt", "--order"})
        if (arguments.last() == QLatin1String(option))
            return QStringLiteral("za volbou „%1“ chybí hodnota").arg(QLatin1String(option));
    return QStringLiteral("chybná příkazová řádka");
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
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({csv, txt, order, help});
    if (!parser.parse(app.arguments())) {
        err << "vidrola: " << parseFailure(parser, app.arguments()) << "\n" << QString::fromUtf8(kHelp);
        return 2;
    }
    if (parser.isSet(help)) {
        out << QString::fromUtf8(kHelp);
        return 0;
    }
    const QString orderName = parser.value(order);
    if (orderName != QLatin1String("title") && orderName != QLatin1String("cd")) {
        err << "vidrola: neznámé pořadí „" << orderName << "“ (title nebo cd)\n";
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
