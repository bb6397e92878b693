// Test fixture of the catalogue file tests.
#include "catalogue_fixture.h"

#include "catalogue_files.h"

#include <sqlite3.h>

void CatalogueFixture::SetUp() {
    ASSERT_TRUE(dir.isValid());
    store::catalogue::createCatalogue(dir.path());
}

std::unique_ptr<store::Table> CatalogueFixture::filmTable(const std::vector<std::pair<int, QString>>& films) {
    auto table = std::make_unique<store::Table>(path(QStringLiteral("vidrolfm.db")));
    table->setIndexName(QString::fromLatin1(store::catalogue::kIndexCD));
    table->open();
    for (const auto& [cd, title] : films) {
        table->append();
        table->field(QStringLiteral("CisloCD")).setAsInteger(cd);
        table->field(QStringLiteral("TitulCZ")).setAsString(title);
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
