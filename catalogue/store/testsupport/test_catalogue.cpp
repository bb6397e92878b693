// SPDX-License-Identifier: GPL-2.0-or-later
// Test catalogues written and read through table cursors of their own.
#include "test_catalogue.h"

#include "catalogue_files.h"
#include "table.h"

#include <QDir>

// Fills a catalogue in the working directory for tests and reads it back. The writer creates the
// files first, then appends a genre, the films and the loans through three cursors that stay open
// together. Each reader opens a table of its own, so a test sees what was posted and not the state
// of some other cursor. Files are named without a folder, so the working directory has to be set
// before the first call and stay the same.
void writeCatalogue(const QList<FilmRow>& films)
{
    store::catalogue::createCatalogue(QDir::currentPath());
    store::Table genres("zanr.db");
    genres.open();
    genres.append();
    genres.field("Zanr").setAsString("Rudý");
    genres.field("Barva").setAsInteger(255);
    genres.post();

    store::Table table("vidrolfm.db");
    table.open();
    store::Table loans("pujcovna.db");
    loans.open();
    for (const FilmRow& film : films) {
        table.append();
        table.field("CisloCD").setAsInteger(film.cd);
        table.field("TitulCZ").setAsString(film.titleCz);
        table.field("TitulEN").setAsString(film.titleEn);
        table.field("Zanr").setAsString(film.genre);
        table.field("TitulkyCZ").setAsBoolean(film.subtitles);
        table.field("DubbingCZ").setAsBoolean(film.dubbing);
        table.field("Stereo").setAsBoolean(film.stereo);
        table.field("Dolby").setAsBoolean(film.dolby);
        // A loan is kept in two places that must agree: name and date in the film's row, and a row
        // in the log. For a film at home neither is written.
        if (!film.borrower.isEmpty()) {
            table.field("Pujcenokomu").setAsString(film.borrower);
            table.field("Pujcenokdy").setAsDate(QDate(2024, 3, 5));
            loans.append();
            loans.field("CisloCD").setAsInteger(film.cd);
            loans.field("DatumPujceni").setAsDate(QDate(2024, 3, 5));
            loans.field("Pujcenokomu").setAsString(film.borrower);
            loans.post();
        }
        // The film's row is posted last, after the optional loan fields have been set on it.
        table.post();
    }
}

void writeStandardCatalogue()
{
    // The four trailing values are subtitles, dubbing, stereo and dolby, so film 1 has subtitles
    // and Dolby; the other two leave all four at false.
    writeCatalogue({
        {1, "Zlatý poklad", "Golden Treasure", "Rudý", {}, true, false, false, true},
        {2, "Chata v horách", "Mountain Hut", "Drama", "Jan Novák"},
        {7, "Anděl", "Angel", "Neznámý", {}},
    });
}

StoredFilm storedFilm(int cd)
{
    store::Table films("vidrolfm.db");
    films.open();
    StoredFilm values;
    if (!films.locate("CisloCD", cd))
        return values;
    for (int i = 0; i < films.fieldCount(); ++i)
        values << films.field(i).asString();
    return values;
}

QString storedField(int cd, const QString& field)
{
    store::Table films("vidrolfm.db");
    films.open();
    // The marker text keeps a missing film apart from a film whose field is empty.
    return films.locate("CisloCD", cd) ? films.field(field).asString() : QString("<no film>");
}

QList<LoanRow> storedLoans()
{
    store::Table loans("pujcovna.db");
    loans.open();
    QList<LoanRow> rows;
    for (loans.first(); !loans.eof(); loans.next())
        rows.push_back({int(loans.field("CisloCD").asInteger()), loans.field("DatumPujceni").asDate(),
                        loans.field("Pujcenokomu").asString()});
    return rows;
}

QList<LoanRow> storedLoansOf(int cd)
{
    QList<LoanRow> rows;
    for (const LoanRow& row : storedLoans())
        if (row.cd == cd)
            rows.push_back(row);
    return rows;
}
