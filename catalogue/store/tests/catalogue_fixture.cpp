// SPDX-License-Identifier: GPL-2.0-or-later
// Test fixture of the catalogue file tests.
#include "catalogue_fixture.h"

#include "catalogue_files.h"
#include "raw_column.h"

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
    return readRawColumn(path(file), sql);
}
