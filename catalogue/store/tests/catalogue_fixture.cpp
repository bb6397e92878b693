// Test fixture of the table store tests.
#include "catalogue_fixture.h"

#include "catalogue_files.h"

#include <sqlite3.h>

void CatalogueFixture::SetUp() {
    ASSERT_TRUE(dir.isValid());
    store::catalogue::createCatalogue(dir.path());
}

std::unique_ptr<store::Table> CatalogueFixture::filmTable(const std::vector<FilmRow>& films) {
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

QStringList CatalogueFixture::rawColumn(const QString& file, const QString& sql) const {
    QStringList out;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path(file).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        out << (text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QStringLiteral("<NULL>"));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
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
