// SPDX-License-Identifier: GPL-2.0-or-later
// Czech wording of a backup's differences.
#include "backup_report.h"

namespace store::backup {
namespace {

// Turns a set of catalogue differences into titled Czech sections. differenceReport puts the
// counts first, then either one sentence of sameness or the result of one addList call per kind of
// film or loan difference, with the preset lists last. film and loan word the single lines.
// differenceText flattens the sections of that same report, so the two forms cannot disagree.
QString film(const FilmRef& f) { return QStringLiteral("CD %1  %2").arg(f.cd, f.title); }

QString loan(const LoanRef& l) { return QStringLiteral("CD %1  %2  %3").arg(l.cd, l.date, l.borrower); }

// An empty list adds no section, so the caller may offer every kind unconditionally. With three
// films the title ends in ": 3" and three lines follow, because the number comes from the list
// itself.
template <class T, class Line>
void addList(QList<ReportSection>& report, const QString& title, const QList<T>& items, Line line) {
    if (items.isEmpty())
        return;
    ReportSection section{QStringLiteral("%1: %2").arg(title).arg(items.size()), {}};
    for (const T& item : items)
        section.lines << line(item);
    report << section;
}

} // namespace

QList<ReportSection> differenceReport(const CatalogueDifferences& d) {
    // The label goes through fromUtf8 because it arrives as a plain char string holding Czech
    // letters.
    const auto pair = [](const char* what, int now, int then) {
        return QStringLiteral("%1: nyní %2, v záloze %3").arg(QString::fromUtf8(what)).arg(now).arg(then);
    };
    QList<ReportSection> report{{QStringLiteral("Počty"),
                                 {pair("Filmy", d.now.films, d.backup.films),
                                  pair("Zapůjčená CD", d.now.lentCds, d.backup.lentCds),
                                  pair("Výpůjčky v historii", d.now.loans, d.backup.loans)}}};
    // The counts section is already in the report here, so a catalogue equal to its backup still
    // yields two sections.
    if (d.isEmpty()) {
        report << ReportSection{QStringLiteral("Katalog je stejný jako záloha."), {}};
        return report;
    }
    addList(report, QStringLiteral("Filmy přidané od zálohy (obnova je odstraní)"), d.filmsAdded, film);
    addList(report, QStringLiteral("Filmy smazané od zálohy (obnova je vrátí)"), d.filmsRemoved, film);
    addList(report, QStringLiteral("Filmy změněné od zálohy (obnova vrátí dřívější údaje)"), d.filmsChanged,
            [](const FilmChange& c) { return film(c.film) + QStringLiteral(" – ") + c.fields.join(QStringLiteral(", ")); });
    addList(report, QStringLiteral("Výpůjčky zapsané od zálohy (obnova je z historie odstraní)"), d.loansAdded, loan);
    addList(report, QStringLiteral("Výpůjčky ze zálohy, které v historii chybí (obnova je vrátí)"), d.loansRemoved, loan);
    // Only a flag is known for the preset lists, so this section has a title and no lines.
    if (d.listsChanged)
        report << ReportSection{QStringLiteral("Seznamy žánrů, kvality nebo jazyků se od zálohy změnily."), {}};
    return report;
}

QString differenceText(const CatalogueDifferences& differences) {
    QString text;
    for (const ReportSection& section : differenceReport(differences)) {
        text += section.title + QLatin1Char('\n');
        for (const QString& line : section.lines)
            text += QStringLiteral("  ") + line + QLatin1Char('\n');
    }
    return text;
}

} // namespace store::backup
