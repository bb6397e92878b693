// SPDX-License-Identifier: GPL-2.0-or-later
// The film list window: column and genre colours, lent rows, its selection
// moving the main window, the one instance shown by F10, and its first showing.
#include "catalogue_fixture.h"
#include "modal_helpers.h"

#include "bgrcolor.h"
#include "datamodule.h"
#include "dbgrid.h"
#include "form1.h"
#include "form15.h"
#include "form15colours.h"
#include "form1colours.h"
#include "panel.h"
#include "table.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

namespace {
using namespace form15colour;

class FilmListTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        // Row 0: CD 1 in "Rudý" (255), at home; row 1: CD 2, lent; row 2: CD 7, genre not in the table.
        writeStandardCatalogue();
        ASSERT_TRUE(startWindows()) << errors().join("\n").toStdString();
        ASSERT_NE(Form15, nullptr);
        grid = Form15->DBGrid2;
    }

    static bool isTitle(const QString& field) { return field == "TitulCZ" || field == "TitulEN"; }

    DBGrid* grid = nullptr;
};

TEST_F(FilmListTest, ColumnsAlternateAndOnlyTitlesTakeTheGenreColour)
{
    DM->vidrolfm->setRecNo(1);
    const int columns = grid->model()->columnCount();
    ASSERT_EQ(columns, 15);
    for (int c = 0; c < columns; ++c) {
        const bool odd = c % 2 == 0;
        const DBGrid::CellLook look = grid->cellLook(0, c);
        EXPECT_EQ(look.background, bgrColor(odd ? oddCell : evenCell)) << c;
        EXPECT_EQ(look.font, isTitle(grid->columnField(c)) ? QColor(255, 0, 0) : QColor(Qt::black)) << c;
        EXPECT_EQ(grid->cellLook(2, c).font, QColor(Qt::black)) << "genre not in the table, column " << c;

        const QAbstractItemModel* m = grid->model();
        EXPECT_EQ(m->headerData(c, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
                  bgrColor(odd ? oddTitle : evenTitle)) << c;
        EXPECT_EQ(m->headerData(c, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        EXPECT_TRUE(m->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    }
}

TEST_F(FilmListTest, LentFilmIsLightRedInEveryCellSelectedOrNot)
{
    // Lend film 1 too: its titles keep the genre colour on the light red.
    DM->vidrolfm->setRecNo(0);
    DM->vidrolfm->edit();
    DM->vidrolfm->field("Pujcenokomu").setAsString("Eva");
    DM->vidrolfm->post();
    for (int current : {0, 1, 2}) {
        DM->vidrolfm->setRecNo(current);
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            EXPECT_EQ(grid->cellLook(1, c).background, bgrColor(lentRow)) << current << "," << c;
            EXPECT_EQ(grid->cellLook(0, c).background, bgrColor(lentRow)) << current << "," << c;
            EXPECT_EQ(grid->cellLook(0, c).font, isTitle(grid->columnField(c)) ? QColor(255, 0, 0) : QColor(Qt::black));
        }
    }
    EXPECT_NE(grid->cellLook(2, 0).background, bgrColor(lentRow));
}

TEST_F(FilmListTest, MovingInTheListMovesTheMainWindow)
{
    Form15->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form15));
    for (int row : {1, 2, 0}) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(DM->vidrolfm->recNo(), row);
        EXPECT_EQ(Form1->DBGrid2->currentIndex().row(), row);
        const bool lent = row == 1;
        EXPECT_EQ(Form1->Panel9->color(), lent ? form1colour::lent : form1colour::atHome) << row;
        EXPECT_EQ(Form1->Label29->text(), lent ? "Vrátit" : "Zapůjčit") << row;
    }
    // And the other way: the main window's moves show in the list.
    DM->Skoknaposlednzznam1Click();
    EXPECT_EQ(grid->currentIndex().row(), 2);
    Form15->hide();
}

TEST_F(FilmListTest, F10ShowsTheSameWindowModallyEachTime)
{
    QAction* command = DM->MainMenu->findChild<QAction*>("Seznamfilm1");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->shortcut(), QKeySequence(Qt::Key_F10));
    TForm15* const made = Form15;
    for (int time = 0; time < 2; ++time) {
        QWidget* shown = nullptr;
        whenModal<QDialog>([&shown](QDialog* window) {
            shown = window;
            window->close();
        });
        command->trigger();
        EXPECT_EQ(shown, made) << time;
        EXPECT_FALSE(made->isVisible());
    }
    EXPECT_EQ(Form15, made);
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

// A list far longer than the window, the current film far down when it is first shown.
class FilmListFirstShownTest : public CatalogueFixture {};

TEST_F(FilmListFirstShownTest, ShowsTheCurrentFilmAndItsIndicator)
{
    QList<FilmRow> films;
    for (int cd = 1; cd <= 300; ++cd)
        films.append({cd, QStringLiteral("Film %1").arg(cd), QString(), QStringLiteral("Rudý"), QString()});
    writeCatalogue(films);
    ASSERT_TRUE(startWindows()) << errors().join("\n").toStdString();
    constexpr int current = 240;
    DM->vidrolfm->setRecNo(current);
    DBGrid* grid = Form15->DBGrid2;
    Form15->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form15));
    QCoreApplication::processEvents();
    const QRect cell = grid->visualRect(grid->model()->index(current, 1));
    EXPECT_EQ(grid->rowAt(0), current) << "the current film heads the list";
    QHeaderView* header = grid->verticalHeader();
    EXPECT_EQ(header->count(), 300);
    EXPECT_EQ(header->sectionViewportPosition(current), cell.y());
    EXPECT_EQ(header->sectionSize(current), cell.height() + 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(current + 1, 1)).center());
    EXPECT_EQ(DM->vidrolfm->recNo(), current + 1);
    Form15->hide();
}

} // namespace
