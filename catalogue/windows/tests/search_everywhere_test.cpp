// SPDX-License-Identifier: GPL-2.0-or-later
// "Hledat všude" driven by real key events: folding of case and diacritics,
// several words, no match, films posted or deleted while the window is open,
// Enter and a double-click moving the main window, Esc clearing then closing.
#include "dialog_fixture.h"

#include "datamodule.h"
#include "dbgrid.h"
#include "form1.h"
#include "searchwindow.h"
#include "table.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

class SearchEverywhereTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        start({{3, "Obecná škola", "The Elementary School", "Komedie", {}},
               {1, "Čelisti", "Jaws", "Horor", "Karel Čapek"},
               {2, "Škola základ života", "", "Komedie", {}},
               {4, "Pelíšky", "Cosy Dens", "Komedie", {}}});
        pressShortcut(Qt::Key_F, Qt::ControlModifier);
        window = SearchWindow;
        ASSERT_TRUE(window && window->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        settle();
    }

    // Waits while the word index is still being read.
    void settle() const
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->LabelPocet->text().startsWith("Připravuji"); }));
        QApplication::processEvents();
    }

    void type(const QString& text) const
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, window->Edit1, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        settle();
    }

    void retype(const QString& text) const
    {
        window->Edit1->selectAll();
        QTest::keyClick(window->Edit1, Qt::Key_Backspace);
        type(text);
    }

    std::vector<int> listed() const
    {
        std::vector<int> cds;
        const QAbstractItemModel* model = window->Grid1->model();
        for (int r = 0; r < model->rowCount(); ++r)
            cds.push_back(model->index(r, 0).data().toInt());
        return cds;
    }

    SearchEverywhereWindow* window = nullptr;
};

TEST_F(SearchEverywhereTest, TypedWordsFoldCaseAndDiacriticsAndAllMustMatch)
{
    EXPECT_EQ(window->focusWidget(), window->Edit1);
    EXPECT_EQ(window->LabelPocet->text(), "4 z 4");
    const std::tuple<QString, std::vector<int>, QString> cases[] = {
        {"cel", {1}, "1 z 4"},
        {"CELISTI", {1}, "1 z 4"},
        {"skola obecna", {3}, "1 z 4"},
        {"Škola", {2, 3}, "2 z 4"},
        {"komedie škola", {2, 3}, "2 z 4"},
        {"čapek", {1}, "1 z 4"},  // the borrower
        {"lis", {1, 4}, "2 z 4"},  // inside words
        {"skola horor", {}, "0 z 4"},
        {"xyz", {}, "0 z 4"},
    };
    for (const auto& [text, cds, count] : cases) {
        retype(text);
        EXPECT_EQ(listed(), cds) << text.toStdString();
        EXPECT_EQ(window->LabelPocet->text(), count) << text.toStdString();
    }
    DM->ditpodleNzvufilnu1Click();
    retype("skola");
    EXPECT_EQ(listed(), (std::vector<int>{3, 2})) << "the current order: by title";
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(SearchEverywhereTest, FilmsPostedOrDeletedWhileOpenAppearAndGoAtOnce)
{
    type("pelisky");
    EXPECT_EQ(listed(), (std::vector<int>{4}));
    films()->append();
    films()->field("CisloCD").setAsInteger(9);
    films()->field("TitulCZ").setAsString("Pelíšky II");
    films()->post();
    QApplication::processEvents();
    EXPECT_EQ(listed(), (std::vector<int>{4, 9}));
    EXPECT_EQ(window->LabelPocet->text(), "2 z 5");

    ASSERT_TRUE(films()->locate("CisloCD", 4));
    films()->edit();
    films()->field("TitulCZ").setAsString("Kolja");
    films()->post();
    QApplication::processEvents();
    EXPECT_EQ(listed(), (std::vector<int>{9}));

    ASSERT_TRUE(films()->locate("CisloCD", 9));
    films()->deleteRecord();
    QApplication::processEvents();
    EXPECT_EQ(listed(), (std::vector<int>{}));
    EXPECT_EQ(window->LabelPocet->text(), "0 z 4");
}

TEST_F(SearchEverywhereTest, EnterAndDoubleClickMakeTheFilmCurrentInTheMainWindow)
{
    type("skola");
    ASSERT_EQ(listed(), (std::vector<int>{2, 3}));
    QTest::keyClick(window->Edit1, Qt::Key_Return);
    EXPECT_EQ(films()->field("CisloCD").asInteger(), 2) << "Enter in the box: the first found";

    QTest::keyClick(window->Edit1, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), window->Grid1);
    QTest::keyClick(window->Grid1, Qt::Key_Down);
    QTest::keyClick(window->Grid1, Qt::Key_Return);
    EXPECT_EQ(films()->field("CisloCD").asInteger(), 3) << "Enter in the grid: its current row";
    EXPECT_EQ(Form1->DBGrid2->currentIndex().row(), films()->recNo()) << "the main window follows";

    retype("čelisti");
    const QModelIndex first = window->Grid1->model()->index(0, 1);
    const QPoint at = window->Grid1->visualRect(first).center();
    // As a user double-clicks: a click first, then the double click.
    QTest::mouseClick(window->Grid1->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(window->Grid1->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(films()->field("CisloCD").asInteger(), 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SearchEverywhereTest, EscapeClearsTheBoxThenCloses)
{
    type("cel");
    QTest::keyClick(window->Edit1, Qt::Key_Escape);
    EXPECT_TRUE(window->Edit1->text().isEmpty());
    EXPECT_TRUE(window->isVisible());
    settle();
    EXPECT_EQ(listed().size(), 4u);
    QTest::keyClick(window->Edit1, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
