// SPDX-License-Identifier: GPL-2.0-or-later
// Labels read from the rows a step changed: the film's title, which fields
// changed and how many films a mass lending or an import touched.
#include "undo_labels.h"

#include <QHash>
#include <QPair>

namespace store::undo {
namespace {

// Turns the rows of a step into the Czech text shown for it. stepLabel() first reduces the rows to
// one net change per film, then chooses the wording by the kind of step, the number of films, the
// language list and finally the table of the first row. recordName() names a single row for
// messages about a refused replay. Names come from the state after the change, or from the state
// before it when the row was deleted.
bool isTable(const RowChange& change, const char* name)
{
    return change.table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString quoted(const QString& text) { return QStringLiteral("„%1“").arg(text); }

QString filmName(const RowChange& film)
{
    const bool after = film.after.has_value();
    const QString title = film.value("TitulCZ", after).toString();
    if (!title.isEmpty())
        return quoted(title);
    // A film without a title is named by its number, for example "CD 7".
    return QStringLiteral("CD %1").arg(film.value("CisloCD", after).toString());
}

// The films of `rows`, each as one change from its first state to its last.
QList<RowChange> filmsOf(const QList<RowChange>& rows)
{
    QList<RowChange> films;
    QHash<qint64, qsizetype> at;
    for (const RowChange& row : rows) {
        if (!isTable(row, "vidrolfm"))
            continue;
        const auto it = at.constFind(row.rowid);
        if (it == at.constEnd()) {
            at.insert(row.rowid, films.size());
            films << row;
        } else {
            // Only the last state is replaced, so title A to B followed by B to C becomes A to C.
            // The films keep the order in which they first appear.
            films[*it].after = row.after;
        }
    }
    return films;
}

bool lent(const RowChange& film, bool after) { return !film.value("Pujcenokomu", after).toString().isEmpty(); }

QString oneFilm(const RowChange& film)
{
    const QString name = filmName(film);
    if (!film.before)
        return QStringLiteral("přidání filmu %1").arg(name);
    if (!film.after)
        return QStringLiteral("smazání filmu %1").arg(name);
    QStringList changed;
    // Names are put in lower case because the comparisons below use lower-case literals.
    for (const QString& column : film.columns)
        if (film.changed(column))
            changed << column.toLower();
    // all_of is true for an empty list, hence the separate test for at least one changed field.
    const bool lending = !changed.isEmpty() && std::all_of(changed.cbegin(), changed.cend(), [](const QString& c) {
        return c == QLatin1String("pujcenokomu") || c == QLatin1String("pujcenokdy");
    });
    // Passing a lent film from one borrower to another changes the same fields but is neither a
    // loan nor a return, so it ends up as a plain edit.
    if (lending && lent(film, false) != lent(film, true))
        return QStringLiteral("%1 filmu %2").arg(lent(film, true) ? QStringLiteral("zapůjčení") : QStringLiteral("vrácení"), name);
    static const QList<QPair<QString, QString>> flags = {{"titulkycz", "České titulky"},
                                                         {"dubbingcz", "Český dubbing"},
                                                         {"stereo", "Stereo"},
                                                         {"dolby", "Dolby Surround"}};
    QStringList flagsChanged;
    bool otherChanged = false;
    for (const QString& c : changed) {
        const auto flag = std::find_if(flags.cbegin(), flags.cend(), [&c](const auto& f) { return f.first == c; });
        // A change of "stav" does not count as another change: "stereo" together with "stav" is
        // still labelled as the Stereo flag, while "stereo" together with "dolby" is labelled as
        // an edit.
        if (flag != flags.cend())
            flagsChanged << flag->second;
        else if (c != QLatin1String("stav"))
            otherChanged = true;
    }
    if (flagsChanged.size() == 1 && !otherChanged)
        return QStringLiteral("změna příznaku %1 u filmu %2").arg(quoted(flagsChanged.first()), name);
    return QStringLiteral("úprava filmu %1").arg(name);
}

QString massLending(const QList<RowChange>& films)
{
    int loans = 0;
    int returns = 0;
    for (const RowChange& film : films) {
        // Added and deleted films lack one of the two states and cannot be compared.
        if (!film.before || !film.after)
            continue;
        if (lent(film, true) && !lent(film, false))
            ++loans;
        else if (lent(film, false) && !lent(film, true))
            ++returns;
    }
    // Three loans and two returns give "hromadné půjčování a vracení 5 CD". A film lent both
    // before and after counts as neither, and with no returns the wording is that of lending.
    const QString what = returns == 0 ? QStringLiteral("hromadné půjčování")
                       : loans == 0   ? QStringLiteral("hromadné vracení")
                                      : QStringLiteral("hromadné půjčování a vracení");
    return QStringLiteral("%1 %2 CD").arg(what).arg(loans + returns);
}

} // namespace

QString stepLabel(StepKind kind, const QList<RowChange>& rows, bool languageList)
{
    const QList<RowChange> films = filmsOf(rows);
    // The kind is tested before the number of films, so a mass lending of one film keeps its own
    // wording.
    if (kind == StepKind::MassLending)
        return massLending(films);
    if (kind == StepKind::Import)
        return films.size() == 1 ? QStringLiteral("import 1 filmu") : QStringLiteral("import %1 filmů").arg(films.size());
    if (films.size() == 1)
        return oneFilm(films.first());
    if (films.size() > 1)
        return QStringLiteral("změna %1 filmů").arg(films.size());
    if (languageList)
        return QStringLiteral("úprava seznamu jazyků");
    // No film changed if control gets here, so the first row, from some other table, decides for
    // the whole step.
    if (!rows.isEmpty() && isTable(rows.first(), "zanr"))
        return QStringLiteral("úprava seznamu žánrů");
    if (!rows.isEmpty() && isTable(rows.first(), "quality"))
        return QStringLiteral("úprava seznamu kvality");
    return QStringLiteral("změna katalogu");
}

QString recordName(const RowChange& change)
{
    // A deleted row has no later state, so its values are read from the earlier one.
    const bool after = change.after.has_value();
    if (isTable(change, "vidrolfm"))
        return QStringLiteral("film %1").arg(filmName(change));
    if (isTable(change, "pujcovna"))
        return QStringLiteral("záznam o půjčce CD %1").arg(change.value("CisloCD", after).toString());
    if (isTable(change, "zanr"))
        return QStringLiteral("žánr %1").arg(quoted(change.value("Zanr", after).toString()));
    if (isTable(change, "quality"))
        return QStringLiteral("stupeň kvality %1").arg(quoted(change.value("Popis", after).toString()));
    return QStringLiteral("záznam tabulky %1").arg(quoted(change.table));
}

} // namespace store::undo
