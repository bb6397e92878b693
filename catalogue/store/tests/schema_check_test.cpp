// SPDX-License-Identifier: GPL-2.0-or-later
// The schema check of the catalogue's table files: missing and renamed
// columns, each wrong kind, the accepted INTEGER year and crafted values.
#include "catalogue_fixture.h"
#include "catalogue_schema.h"
#include "store_error.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace {

const QString kReadme = QStringLiteral(" Tabulku lze opravit podle README, část „Soubory tabulek“.");

const QStringList kFilmColumns = {
    "\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT", "\"CisloCD\" INTEGER", "\"TitulCZ\" TEXT", "\"TitulEN\" TEXT",
    "\"Delka\" TIME", "\"Zanr\" TEXT", "\"Jazykfilmu\" TEXT", "\"Roknatoceni\" TEXT", "\"Produkce\" TEXT",
    "\"Kvalitafilmu\" INTEGER", "\"PocetCD\" INTEGER", "\"TitulkyCZ\" BOOLEAN", "\"DubbingCZ\" BOOLEAN",
    "\"Stereo\" BOOLEAN", "\"Dolby\" BOOLEAN", "\"Stav\" TEXT", "\"Pozn\" TEXT", "\"Pujcenokomu\" TEXT",
    "\"Pujcenokdy\" DATE"};

class SchemaCheck : public CatalogueFixture {
protected:
    // Replaces `file` by one whose table has `columns` and holds the row `values`.
    void rewrite(const QString& file, const QString& table, const QStringList& columns, const QString& values = {}) {
        ASSERT_TRUE(QFile::remove(path(file)));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path(file).toUtf8().constData(), &db), SQLITE_OK);
        QString sql = QStringLiteral("CREATE TABLE \"%1\" (%2);").arg(table, columns.join(", "));
        if (!values.isEmpty())
            sql += QStringLiteral("INSERT INTO \"%1\" VALUES (%2);").arg(table, values);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
        sqlite3_free(error);
        sqlite3_close(db);
    }
    QString checkMessage(const QString& file) {
        try {
            store::catalogue::checkTableFile(path(file));
        } catch (const store::StoreError& e) {
            return e.message();
        }
        return {};
    }
};

QStringList filmColumnsWith(const QString& field, const QString& declaration) {
    QStringList columns;
    for (const QString& c : kFilmColumns) {
        if (!c.startsWith(QStringLiteral("\"%1\"").arg(field)))
            columns << c;
        else if (!declaration.isNull())
            columns << declaration;
    }
    return columns;
}

TEST_F(SchemaCheck, EachMismatchGetsOneMessageNamingFileColumnAndKinds) {
    const auto wrongKind = [](const char* file, const char* column, const char* found, const char* expected) {
        return QStringLiteral("Soubor „%1“: sloupec „%2“ je typu %3, katalog potřebuje typ %4.")
                   .arg(file, column, QString::fromUtf8(found), QString::fromUtf8(expected)) + kReadme;
    };
    const auto missing = [](const char* column, const char* expected) {
        return QStringLiteral("Soubor „vidrolfm.db“: v tabulce „vidrolfm“ chybí sloupec „%1“ (očekáván typ %2).")
                   .arg(column, QString::fromUtf8(expected)) + kReadme;
    };
    struct Case {
        const char* field;
        QString declaration;  // null: the column is left out
        QString message;      // empty: the file passes
    };
    const Case cases[] = {
        {"TitulCZ", QString(), missing("TitulCZ", "text (TEXT)")},
        {"TitulCZ", "\"NazevCZ\" TEXT", missing("TitulCZ", "text (TEXT)")},
        {"CisloCD", "\"CisloCD\" TEXT", wrongKind("vidrolfm.db", "CisloCD", "text (TEXT)", "celé číslo (INTEGER)")},
        {"TitulCZ", "\"TitulCZ\" INTEGER", wrongKind("vidrolfm.db", "TitulCZ", "celé číslo (INTEGER)", "text (TEXT)")},
        {"TitulkyCZ", "\"TitulkyCZ\" TEXT",
         wrongKind("vidrolfm.db", "TitulkyCZ", "text (TEXT)", "logická hodnota (BOOLEAN)")},
        {"Dolby", "\"Dolby\" INTEGER",
         wrongKind("vidrolfm.db", "Dolby", "celé číslo (INTEGER)", "logická hodnota (BOOLEAN)")},
        {"Delka", "\"Delka\" DATE", wrongKind("vidrolfm.db", "Delka", "datum (DATE)", "čas (TIME)")},
        {"Pujcenokdy", "\"Pujcenokdy\" TIME", wrongKind("vidrolfm.db", "Pujcenokdy", "čas (TIME)", "datum (DATE)")},
        {"PocetCD", "\"PocetCD\" VARCHAR(3)",
         wrongKind("vidrolfm.db", "PocetCD", "text (VARCHAR(3))", "celé číslo (INTEGER)")},
        {"Pujcenokdy", "\"Pujcenokdy\"",
         wrongKind("vidrolfm.db", "Pujcenokdy", "text (bez udaného typu)", "datum (DATE)")},
        // Older files declare the year a number; it is read as text.
        {"Roknatoceni", "\"Roknatoceni\" INTEGER", QString()},
        // Letter case of names and types does not matter.
        {"TitulEN", "\"titulen\" text", QString()},
    };
    for (const Case& c : cases) {
        rewrite("vidrolfm.db", "vidrolfm", filmColumnsWith(c.field, c.declaration));
        EXPECT_EQ(checkMessage("vidrolfm.db"), c.message) << c.field << " " << c.declaration.toStdString();
    }
}

TEST_F(SchemaCheck, OtherTablesAreCheckedAgainstTheirOwnDefinitions) {
    rewrite("pujcovna.db", "pujcovna", {"CisloCD TEXT", "DatumPujceni DATE", "Pujcenokomu TEXT"});
    EXPECT_EQ(checkMessage("pujcovna.db"),
              "Soubor „pujcovna.db“: sloupec „CisloCD“ je typu text (TEXT), katalog potřebuje typ celé číslo (INTEGER)."
                  + kReadme);
    rewrite("zanr.db", "zanr", {"Zanr TEXT", "Barva TEXT"});
    EXPECT_EQ(checkMessage("zanr.db"),
              "Soubor „zanr.db“: sloupec „Barva“ je typu text (TEXT), katalog potřebuje typ celé číslo (INTEGER)." + kReadme);
    // Extra columns are no concern of the program.
    rewrite("quality.db", "quality", {"IDkvalita INTEGER", "Popis TEXT", "Poznamka BLOB"});
    EXPECT_EQ(checkMessage("quality.db"), QString());
}

TEST_F(SchemaCheck, CraftedValueInATextDeclaredNumberNeverReachesTheProgram) {
    QStringList values;
    for (int i = 0; i < kFilmColumns.size(); ++i)
        values << "NULL";
    values[1] = "'0) or (1=1'";
    rewrite("vidrolfm.db", "vidrolfm", filmColumnsWith("CisloCD", "\"CisloCD\" TEXT"), values.join(","));
    store::Table films(path("vidrolfm.db"));
    try {
        store::catalogue::openCatalogueTable(films);
        ADD_FAILURE() << "the table opened";
    } catch (const store::StoreError& e) {
        EXPECT_TRUE(e.message().contains("„CisloCD“ je typu text")) << e.message().toStdString();
    }
    EXPECT_FALSE(films.isOpen());
}

TEST_F(SchemaCheck, FieldsAreReadAsDefinedNotAsTheFileDeclares) {
    QStringList values;
    for (int i = 0; i < kFilmColumns.size(); ++i)
        values << "NULL";
    values[0] = "1";
    values[1] = "5";
    values[7] = "1990";        // Roknatoceni, declared INTEGER below
    values[11] = "1";          // TitulkyCZ
    rewrite("vidrolfm.db", "vidrolfm", filmColumnsWith("Roknatoceni", "\"Roknatoceni\" INTEGER"), values.join(","));
    store::Table films(path("vidrolfm.db"));
    store::catalogue::openCatalogueTable(films);
    EXPECT_EQ(films.field("Roknatoceni").kind(), store::FieldKind::Text);
    EXPECT_EQ(films.field("Roknatoceni").asString(), "1990");
    EXPECT_EQ(films.field("TitulkyCZ").asString(), "Ano");
    films.edit();
    films.field("Roknatoceni").setAsString("1990/91");
    films.post();
    EXPECT_EQ(rawColumn("vidrolfm.db", "SELECT Roknatoceni FROM vidrolfm"), QStringList{"1990/91"});
}

} // namespace
