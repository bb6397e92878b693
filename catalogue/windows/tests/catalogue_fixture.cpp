// Small catalogue written through the store, and the windows started on it.
#include "catalogue_fixture.h"

#include "catalogue_files.h"
#include "datamodule.h"
#include "form1.h"
#include "table.h"

#include <QDate>

void CatalogueFixture::writeCatalogue(const QList<FilmRow>& films)
{
    store::catalogue::createCatalogue(folder_.path());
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
        if (!film.borrower.isEmpty()) {
            table.field("Pujcenokomu").setAsString(film.borrower);
            table.field("Pujcenokdy").setAsDate(QDate(2024, 3, 5));
            loans.append();
            loans.field("CisloCD").setAsInteger(film.cd);
            loans.field("DatumPujceni").setAsDate(QDate(2024, 3, 5));
            loans.field("Pujcenokomu").setAsString(film.borrower);
            loans.post();
        }
        table.post();
    }
}

void CatalogueFixture::writeStandardCatalogue()
{
    writeCatalogue({
        {1, "Zlatý poklad", "Golden Treasure", "Rudý", {}, true, false, false, true},
        {2, "Chata v horách", "Mountain Hut", "Drama", "Jan Novák"},
        {7, "Anděl", "Angel", "Neznámý", {}},
    });
}

void CatalogueFixture::resizeOuter(int width, int height)
{
    Form1->resize(QSize(width, height) - (Form1->frameGeometry().size() - Form1->size()));
}
