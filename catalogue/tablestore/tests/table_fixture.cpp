// SPDX-License-Identifier: GPL-2.0-or-later
// Test fixture of the table store tests: its own table definitions and rows.
#include "table_fixture.h"

#include "raw_column.h"
#include "sqlite_db.h"
#include "table_def.h"

namespace {

using K = store::FieldKind;

const store::TableDef kFilms{
    QStringLiteral("vidrolfm"),
    {{QStringLiteral("ID"), K::AutoInc},          {QStringLiteral("CisloCD"), K::Integer},
     {QStringLiteral("TitulCZ"), K::Text},        {QStringLiteral("TitulEN"), K::Text},
     {QStringLiteral("Delka"), K::Time},          {QStringLiteral("Zanr"), K::Text},
     {QStringLiteral("Jazykfilmu"), K::Text},     {QStringLiteral("Roknatoceni"), K::Integer},
     {QStringLiteral("Produkce"), K::Text},       {QStringLiteral("Kvalitafilmu"), K::Integer},
     {QStringLiteral("PocetCD"), K::Integer},     {QStringLiteral("TitulkyCZ"), K::Logical},
     {QStringLiteral("DubbingCZ"), K::Logical},   {QStringLiteral("Stereo"), K::Logical},
     {QStringLiteral("Dolby"), K::Logical},       {QStringLiteral("Stav"), K::Text},
     {QStringLiteral("Pozn"), K::Text},           {QStringLiteral("Pujcenokomu"), K::Text},
     {QStringLiteral("Pujcenokdy"), K::Date}},
    {{QStringLiteral("Index_CD"), {QStringLiteral("CisloCD")}, false},
     {QStringLiteral("Index_Titul"), {QStringLiteral("TitulCZ")}, false}}};

const store::TableDef kLoans{
    QStringLiteral("pujcovna"),
    {{QStringLiteral("CisloCD"), K::Integer}, {QStringLiteral("DatumPujceni"), K::Date},
     {QStringLiteral("Pujcenokomu"), K::Text}},
    {{QStringLiteral("Index_CD"), {QStringLiteral("CisloCD")}, false}}};

const store::TableDef kGenres{
    QStringLiteral("zanr"),
    {{QStringLiteral("Zanr"), K::Text}, {QStringLiteral("Barva"), K::Integer}},
    {{QStringLiteral("Index_Zanr"), {QStringLiteral("Zanr")}, true}}};

void fillGenres(store::SqliteDb& db) {
    store::Statement insert(db, QStringLiteral("INSERT INTO zanr (Zanr, Barva) VALUES (?1, ?2)"));
    for (const char* name : {"Komedie", "Životopisný", "Drama", "Akční", "Horor", "Čtenářský"}) {
        insert.reset();
        insert.bind(1, QString::fromUtf8(name));
        insert.bind(2, 0);
        insert.step();
    }
}

} // namespace

void TableFixture::SetUp() {
    ASSERT_TRUE(dir.isValid());
    store::createTableFile(path(QStringLiteral("vidrolfm.db")), kFilms);
    store::createTableFile(path(QStringLiteral("pujcovna.db")), kLoans);
    store::createTableFile(path(QStringLiteral("zanr.db")), kGenres, fillGenres);
}

std::unique_ptr<store::Table> TableFixture::filmTable(const std::vector<FilmRow>& films) {
    auto table = std::make_unique<store::Table>(path(QStringLiteral("vidrolfm.db")));
    table->setIndexName(QStringLiteral("index_CD"));
    table->open();
    for (const FilmRow& film : films) {
        table->append();
        table->field(QStringLiteral("CisloCD")).setAsInteger(film.cd);
        table->field(QStringLiteral("TitulCZ")).setAsString(film.titleCZ);
        table->field(QStringLiteral("TitulEN")).setAsString(film.titleEN);
        table->field(QStringLiteral("Zanr")).setAsString(film.genre);
        table->field(QStringLiteral("Pujcenokomu")).setAsString(film.lentTo);
        table->post();
    }
    table->first();
    return table;
}

QStringList TableFixture::rawColumn(const QString& file, const QString& sql) const {
    return readRawColumn(path(file), sql);
}

EventCounter::EventCounter(store::DataSet& dataSet) {
    QObject::connect(&dataSet, &store::DataSet::afterScroll, &context, [this] { ++scrolls; });
    QObject::connect(&dataSet, &store::DataSet::afterPost, &context, [this] { ++posts; });
    QObject::connect(&dataSet, &store::DataSet::rowsChanged, &context, [this] { ++rowChanges; });
}

std::vector<int> cdOrder(store::Table& table) {
    std::vector<int> cds;
    const int field = table.fieldIndex(QStringLiteral("CisloCD"));
    for (int i = 0; i < table.recordCount(); ++i)
        cds.push_back(int(table.valueAt(i, field).toLongLong()));
    return cds;
}
