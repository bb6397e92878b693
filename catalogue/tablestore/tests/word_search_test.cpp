// SPDX-License-Identifier: GPL-2.0-or-later
// Word search of the film table: folding of case and diacritics, every word
// required, results in the current order, and the index kept in step with
// this cursor's posts and deletes and with another program's writes.
#include "table_fixture.h"
#include "other_program.h"
#include "store_error.h"
#include "word_index.h"

#include <QThread>
#include <sqlite3.h>

namespace {

// Tests searching films by typed words, from folding the text to keeping results right while
// records change. A test prepares the index over these four fields, types a text through found,
// and compares CD numbers in the table's current order. Preparing starts a background read, so
// edits may come before it has finished. The later tests change records through the cursor or
// another connection between searches, and the next result must show the change.
const QStringList kSearched = {"TitulCZ", "TitulEN", "Zanr", "Pujcenokomu"};

class WordSearchTest : public TableFixture {
protected:
    std::unique_ptr<store::Table> searchable(const std::vector<FilmRow>& films) {
        auto table = filmTable(films);
        table->prepareWordSearch(kSearched);
        return table;
    }
    // Positions follow the current order, so translating them one by one into CD numbers lets a
    // test check both which films match and how they are sorted.
    static std::vector<int> found(store::Table& table, const QString& typed) {
        std::vector<int> cds;
        for (const int p : table.positionsContaining(typed))
            cds.push_back(int(table.valueAt(p, table.field("CisloCD").index()).toLongLong()));
        return cds;
    }
};

TEST(FoldForSearch, LowerCaseWithoutDiacritics) {
    // Ł is covered because a stroke is not a separable accent, and ß because it has no plain form
    // and stays as it is. Digits and punctuation pass unchanged.
    const std::pair<QString, std::string> cases[] = {
        {"Čelisti", "celisti"}, {"OBECNÁ ŠKOLA", "obecna skola"}, {"Žluťoučký kůň úpěl", "zlutoucky kun upel"},
        {"Łódź Ő ß", "lodz o ß"}, {"1990/91", "1990/91"}};
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(store::foldForSearch(text), folded) << text.toStdString();
    // Leading blanks and the mixed run of space and tab yield no empty words.
    EXPECT_EQ(store::searchWords("  Škola \t obecná "), (std::vector<std::string>{"skola", "obecna"}));
}

TEST_F(WordSearchTest, EveryWordAnywhereInAnySearchedFieldInTheCurrentOrder) {
    auto table = searchable({{3, "Obecná škola", "The Elementary School", "Komedie"},
                             {1, "Čelisti", "Jaws", "Horor", "Karel Čapek"},
                             {2, "Škola základ života", "", "Komedie"},
                             {4, "Pelíšky", "Cosy Dens", "Komedie"}});
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"cel", {1}},                // diacritics and case, start of a word
        {"LIS", {1, 4}},             // inside a word ("Čelisti", "Pelíšky")
        {"skola obecna", {3}},       // every word, in any order
        {"škola", {2, 3}},
        {"komedie skola", {2, 3}},   // words from different fields
        {"capek", {1}},              // the borrower
        {"jaws horor", {1}},
        {"skola horor", {}},
        {"qqq", {}},
        {"", {1, 2, 3, 4}},
    };
    // "skola horor" finds nothing because the two words occur only in different films; an empty
    // text asks for no word, so all four films match.
    for (const auto& [typed, cds] : cases)
        EXPECT_EQ(found(*table, typed), cds) << typed;
    table->setIndexName("Index_Titul");
    // By title, Obecná škola comes before Škola základ života, so film 3 now precedes film 2.
    EXPECT_EQ(found(*table, "skola"), (std::vector<int>{3, 2})) << "title order";
}

TEST_F(WordSearchTest, TypingOnNarrowsAndBackspaceWidensAgain) {
    auto table = searchable({{1, "Obecná škola"}, {2, "Škola základ života"}, {3, "Kolja"}, {4, "Obecní dům"}});
    // The typed texts run as a sequence on one table, so each search may start from the hits of
    // the one before. Going from "obec k" back to "obec" must bring film 4 back, and "ol" after
    // "kolj" must bring back films 1 and 2.
    const std::pair<const char*, std::vector<int>> keys[] = {
        {"o", {1, 2, 3, 4}}, {"ob", {1, 4}}, {"obe", {1, 4}}, {"obec", {1, 4}}, {"obec k", {1}},
        {"obec ko", {1}}, {"obec k", {1}}, {"obec", {1, 4}}, {"ko", {1, 2, 3}}, {"kol", {1, 2, 3}},
        {"kolj", {3}}, {"ol", {1, 2, 3}}};
    for (const auto& [typed, cds] : keys)
        EXPECT_EQ(found(*table, typed), cds) << typed;
    // A post between two keys must not be hidden by the narrowing.
    table->append();
    table->field("CisloCD").setAsInteger(5);
    table->field("TitulCZ").setAsString("Koljův návrat");
    table->post();
    // "olj" extends the last text "ol", whose hits were films 1, 2 and 3. Searching only among
    // those would miss film 5.
    EXPECT_EQ(found(*table, "olj"), (std::vector<int>{3, 5}));
}

TEST_F(WordSearchTest, PostsAndDeletesOfTheCursorShowAtOnce) {
    auto table = searchable({{1, "Čelisti"}, {2, "Pelíšky"}});
    EXPECT_EQ(found(*table, "pelisky"), (std::vector<int>{2}));
    table->append();
    table->field("CisloCD").setAsInteger(3);
    table->field("TitulCZ").setAsString("Pelíšky 2");
    table->post();
    EXPECT_EQ(found(*table, "pelisky"), (std::vector<int>{2, 3}));
    ASSERT_TRUE(table->locate("CisloCD", 2));
    // Posting a new title must drop the old text as well as add the new one: film 2 leaves
    // "pelisky" and appears under "vesnicko".
    table->edit();
    table->field("TitulCZ").setAsString("Vesničko má");
    table->post();
    EXPECT_EQ(found(*table, "pelisky"), (std::vector<int>{3}));
    EXPECT_EQ(found(*table, "vesnicko"), (std::vector<int>{2}));
    ASSERT_TRUE(table->locate("CisloCD", 3));
    table->deleteRecord();
    EXPECT_EQ(found(*table, "pelisky"), (std::vector<int>{}));
}

TEST_F(WordSearchTest, PostsWhileTheIndexIsStillBeingReadAreKept) {
    auto table = filmTable({{1, "Čelisti"}});
    table->prepareWordSearch(kSearched);
    table->edit();  // may run before or after the background read: both must end the same
    table->field("TitulCZ").setAsString("Jeřáby táhnou");
    table->post();
    EXPECT_EQ(found(*table, "jeraby"), (std::vector<int>{1}));
    // The background read may have picked up the old title Čelisti, so the posted record has to
    // replace it and not merely be added.
    EXPECT_EQ(found(*table, "celisti"), (std::vector<int>{}));
}

TEST_F(WordSearchTest, AnotherProgramsWriteIsSeenAtTheNextSearch) {
    auto table = searchable({{1, "Čelisti"}});
    // This search completes the first index, so the outside write below can only be found by
    // noticing it afterwards.
    EXPECT_EQ(found(*table, "kolja"), (std::vector<int>{}));
    // A record number far beyond the others is kept apart from the dense ones.
    ASSERT_EQ(OtherProgram(path("vidrolfm.db"))
                  .exec("INSERT INTO vidrolfm (CisloCD, TitulCZ) VALUES (5, 'Kolja');"
                        "INSERT INTO vidrolfm (ID, CisloCD, TitulCZ) VALUES (5000000000, 6, 'Marečku, podejte mi pero');"
                        "DELETE FROM vidrolfm WHERE CisloCD=1"),
              SQLITE_OK);
    QThread::msleep(150);  // outside commits are looked for at most every 100 ms
    EXPECT_EQ(found(*table, "kolja"), (std::vector<int>{5}));
    EXPECT_EQ(found(*table, "celisti"), (std::vector<int>{}));
    EXPECT_EQ(found(*table, "marecku pero"), (std::vector<int>{6}));
    table->append();  // record number 5000000001
    table->field("CisloCD").setAsInteger(8);
    table->field("TitulCZ").setAsString("Pero a meč");
    table->post();
    // Both matches now have record numbers above five billion, so this search and the delete below
    // work on entries kept outside the dense range.
    EXPECT_EQ(found(*table, "pero"), (std::vector<int>{6, 8}));
    ASSERT_TRUE(table->locate("CisloCD", 6));
    table->deleteRecord();
    EXPECT_EQ(found(*table, "pero"), (std::vector<int>{8}));
}

TEST_F(WordSearchTest, SearchingWithoutPreparingIsRefused) {
    auto table = filmTable({{1, "Čelisti"}});
    EXPECT_THROW(table->positionsContaining("cel"), store::StoreError);
    // A field the table lacks is refused when preparing, before any search is made.
    EXPECT_THROW(table->prepareWordSearch({"Neexistuje"}), store::StoreError);
}

} // namespace
