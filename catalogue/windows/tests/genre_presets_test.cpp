// SPDX-License-Identifier: GPL-2.0-or-later
// The genre presets window: the colour dialog chosen and cancelled, the
// sample, new, renamed, duplicate and deleted genres, and the lists that follow.
#include "catalogue_fixture.h"
#include "modal_helpers.h"

#include "datamodule.h"
#include "dbgrid.h"
#include "dbnavigator.h"
#include "form1.h"
#include "form15.h"
#include "form16.h"
#include "table.h"

#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Runs the genre window on a prepared catalogue and compares three views of a genre: the window's
// own table, the colour sample, and the rows in zanr.db. SetUp opens the window on "Rudý", whose
// colour is 255, and the tests count on that row being current. They act through the navigator,
// the grid or the colour dialog, then read the file with plain SQL to tell a pending edit from a
// stored one. Colours are integers with red in the lowest byte, so 255 is pure red.
class GenrePresetsTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        writeStandardCatalogue();
        ASSERT_TRUE(startWindows()) << errors().join("\n").toStdString();
        form = std::make_unique<TForm16>(Form1);
        form->show();
        form->activateWindow();
        // Focus and key tests need the window to be active, since QApplication::focusWidget() is
        // null while the application has no active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_TRUE(form->zanr->locate("Zanr", "Rudý"));
    }

    void TearDown() override
    {
        // The window was made on Form1 and works on the catalogue's tables, so it has to go before
        // the base class takes those down.
        form.reset();
        CatalogueFixture::TearDown();
    }

    // Reads the file, not the window's table, so an edit that is not posted does not show. The
    // result is empty for an unknown genre and has one entry per matching row, so comparing whole
    // lists also catches duplicates.
    static QStringList stored(const QString& genre)
    {
        return rawColumn("zanr.db", QString("SELECT Barva FROM zanr WHERE Zanr='%1'").arg(genre));
    }
    static int genreCount() { return rawColumn("zanr.db", "SELECT count(*) FROM zanr").first().toInt(); }
    void click(DBNavigator::Button button) const
    {
        QTest::mouseClick(form->DBNavigator1->button(button), Qt::LeftButton);
    }

    std::unique_ptr<TForm16> form;
};

TEST_F(GenrePresetsTest, CancelledColourDialogChangesNothing)
{
    // A half-typed rename stays pending, not stored, through the cancel too.
    typeIntoCell(form->DBGrid1, form->zanr->recNo(), 0, "Rudy2");
    // Has to be set up before Label2Click, which does not return until the colour dialog is
    // closed. A colour is picked before the reject, so a cancel that still took it would be
    // noticed.
    whenModal<QColorDialog>([](QColorDialog* dialog) {
        dialog->setCurrentColor(QColor(0, 200, 0));
        dialog->reject();
    });
    form->Label2Click();
    // Looked up under the old name: finding it shows both that the colour is unchanged and that
    // the rename has not reached the file.
    EXPECT_EQ(stored("Rudý"), QStringList{"255"});
    EXPECT_EQ(form->sampleColour(), 255u);
    EXPECT_EQ(form->zanr->state(), store::DataSetState::Edit);
    EXPECT_EQ(form->zanr->field("Barva").asInteger(), 255);
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

TEST_F(GenrePresetsTest, MenuCommandStoresTheChosenColourAndTheListsFollowIt)
{
    // The menu command opens a window of its own, so the one from SetUp is closed first.
    form.reset();
    const QColor chosen(0x12, 0x34, 0x56);
    whenModal<TForm16>([chosen](TForm16* window) {
        window->zanr->locate("Zanr", "Rudý");
        // Set up inside the outer step, because the colour dialog opens from the genre window
        // while that one is itself still modal.
        whenModal<QColorDialog>([chosen](QColorDialog* dialog) {
            EXPECT_EQ(dialog->currentColor(), QColor(255, 0, 0)) << "preset with the genre's colour";
            dialog->setCurrentColor(chosen);
            dialog->accept();
        });
        window->Label2Click();
        // The bytes run blue, green, red: red 0x12, green 0x34 and blue 0x56 make 0x563412.
        EXPECT_EQ(window->sampleColour(), 0x563412u);
        // Closes the genre window. Until then Nastavenvbrunr1Click below does not return.
        window->Label1Click();
    });
    DM->Nastavenvbrunr1Click();
    EXPECT_EQ(stored("Rudý"), QStringList{QString::number(0x563412)});
    // Film 1 is in "Rudý": both film lists draw its titles in the new colour.
    DM->vidrolfm->setRecNo(2);
    EXPECT_EQ(Form1->DBGrid2->cellLook(0, 1).font, chosen);
    EXPECT_EQ(Form15->DBGrid2->cellLook(0, 1).font, chosen);
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

TEST_F(GenrePresetsTest, SampleFollowsTheCurrentGenreAndANewOneIsBlack)
{
    EXPECT_EQ(form->sampleColour(), 255u);
    form->zanr->first();
    EXPECT_EQ(form->sampleColour(), quint32(form->zanr->field("Barva").asInteger()));
    form->zanr->locate("Zanr", "Rudý");
    click(DBNavigator::Insert);
    EXPECT_EQ(form->zanr->state(), store::DataSetState::Insert);
    // A new row has no colour yet and shows as 0, black, not as the red of the row that was
    // current before.
    EXPECT_EQ(form->sampleColour(), 0u);
    // "Vybrat barvu" on the colourless row starts from black.
    whenModal<QColorDialog>([](QColorDialog* dialog) {
        EXPECT_EQ(dialog->currentColor(), QColor(Qt::black));
        dialog->reject();
    });
    form->Label2Click();
}

TEST_F(GenrePresetsTest, DuplicateGenreIsRefusedAndNothingIsLost)
{
    const int before = genreCount();
    // Kept from before the attempt, to show at the end that the existing "Drama" was neither
    // overwritten nor doubled.
    const QStringList dramaColour = stored("Drama");
    ASSERT_EQ(dramaColour.size(), 1);
    click(DBNavigator::Insert);
    typeIntoCell(form->DBGrid1, form->zanr->recNo(), 0, "Drama");
    click(DBNavigator::Post);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains("duplicitní")) << errors().first().toStdString();
    // A refused post leaves the record open, so the name can be corrected in the same row and
    // posted again below.
    EXPECT_EQ(form->zanr->state(), store::DataSetState::Insert) << "the row stays for correcting";
    EXPECT_EQ(form->zanr->field("Zanr").asString(), "Drama");
    EXPECT_EQ(genreCount(), before);
    // Corrected, it is stored.
    typeIntoCell(form->DBGrid1, form->zanr->recNo(), 0, "Drama2");
    click(DBNavigator::Post);
    EXPECT_EQ(form->zanr->state(), store::DataSetState::Browse);
    EXPECT_EQ(genreCount(), before + 1);
    EXPECT_EQ(stored("Drama"), dramaColour);
}

TEST_F(GenrePresetsTest, GenreWithAnEmptyNameIsRefused)
{
    const int before = genreCount();
    // A name made of blanks counts as empty, so both must be refused with the same message.
    for (const QString& name : {QString(), QString("   ")}) {
        SCOPED_TRACE(name.toStdString());
        errors().clear();
        click(DBNavigator::Insert);
        if (!name.isEmpty())
            typeIntoCell(form->DBGrid1, form->zanr->recNo(), 0, name);
        // Filling in the colour gives the row some content, so the missing name is the one thing
        // left to refuse.
        typeIntoCell(form->DBGrid1, form->zanr->recNo(), 1, "255");
        click(DBNavigator::Post);
        ASSERT_EQ(errors().size(), 1);
        EXPECT_TRUE(errors()[0].contains("„Název žánru“ musí být vyplněno")) << errors()[0].toStdString();
        EXPECT_EQ(form->zanr->state(), store::DataSetState::Insert) << "the row stays for naming";
        EXPECT_EQ(genreCount(), before);
        // Drops the refused row, so the next name starts from a fresh insert.
        click(DBNavigator::Cancel);
    }
}

TEST_F(GenrePresetsTest, GenresAreAddedRenamedAndDeletedInTheGridAndNavigator)
{
    const int before = genreCount();
    click(DBNavigator::Insert);
    typeIntoCell(form->DBGrid1, form->zanr->recNo(), 0, "Noir");
    typeIntoCell(form->DBGrid1, form->zanr->recNo(), 1, "8421504");
    click(DBNavigator::Post);
    EXPECT_EQ(stored("Noir"), QStringList{"8421504"});
    EXPECT_EQ(form->sampleColour(), 8421504u);

    // A rename is stored when the grid leaves the row.
    ASSERT_TRUE(form->zanr->locate("Zanr", "Noir"));
    typeIntoCell(form->DBGrid1, form->zanr->recNo(), 0, "Film noir");
    // Moving the grid to row 0 leaves the renamed row, and that posts it; no button is clicked.
    form->DBGrid1->setCurrentIndex(form->DBGrid1->model()->index(0, 0));
    EXPECT_TRUE(stored("Noir").isEmpty());
    EXPECT_EQ(stored("Film noir"), QStringList{"8421504"});

    // Deleting asks first; "no" keeps the row.
    ASSERT_TRUE(form->zanr->locate("Zanr", "Film noir"));
    // Replaces the question with a fixed answer, so no box opens during the test.
    form->DBNavigator1->setConfirmDelete([] { return false; });
    click(DBNavigator::Delete);
    EXPECT_EQ(genreCount(), before + 1);
    form->DBNavigator1->setConfirmDelete([] { return true; });
    click(DBNavigator::Delete);
    EXPECT_EQ(genreCount(), before);
    EXPECT_TRUE(stored("Film noir").isEmpty());
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

TEST_F(GenrePresetsTest, PlusPutsTheFocusIntoTheNewRowsNameCell)
{
    // The user was in the colour column of another genre.
    DBGrid* grid = form->DBGrid1;
    grid->setFocus();
    // Starts in column 1 so that the move to column 0 is the work of the insert and not where the
    // focus already was.
    grid->setCurrentIndex(grid->model()->index(form->zanr->recNo(), 1));
    click(DBNavigator::Insert);
    ASSERT_EQ(form->zanr->state(), store::DataSetState::Insert);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex().column(), 0);

    // Typed at once, the name goes into the new row; Enter ends the cell.
    for (const QChar ch : QString("Černý film")) {
        // The first letter opens an editor inside the cell, which takes the focus. Events are
        // handled and the focus widget is looked up again for every letter, so the rest go into
        // that editor.
        QCoreApplication::processEvents();
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    click(DBNavigator::Post);
    EXPECT_EQ(stored("Černý film").size(), 1);
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

TEST_F(GenrePresetsTest, GridKeysInsertAppendAndCancel)
{
    const int before = genreCount();
    DBGrid* grid = form->DBGrid1;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(form->zanr->state(), store::DataSetState::Insert);
    EXPECT_EQ(grid->model()->rowCount(), before + 1) << "the new record has a row of its own";
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(form->zanr->state(), store::DataSetState::Browse);
    EXPECT_EQ(grid->model()->rowCount(), before);

    // Down appends from the last row, so the grid is brought there first.
    form->zanr->last();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(form->zanr->state(), store::DataSetState::Insert);
    // Rows count from zero, so with the old rows at 0 to before - 1 the new one stands at index
    // before.
    EXPECT_EQ(grid->currentIndex().row(), before) << "appended below the last row";
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(genreCount(), before);
    EXPECT_TRUE(form->isVisible()) << "Escape cancelled the record, not the window";
}

TEST_F(GenrePresetsTest, DeletingAGenreInUseLeavesTheFilmsAndTakesTheirColour)
{
    form->DBNavigator1->setConfirmDelete([] { return true; });
    click(DBNavigator::Delete);
    EXPECT_TRUE(stored("Rudý").isEmpty());
    form->Label1Click();
    // The window deleted the genre through its own table. The main program's table is read again
    // before the film list is asked for its colours.
    DM->zanr->refresh();
    DM->vidrolfm->setRecNo(2);
    // The film keeps the name of the deleted genre. With no row left to supply a colour, its title
    // is drawn in black.
    EXPECT_EQ(rawColumn("vidrolfm.db", "SELECT Zanr FROM vidrolfm WHERE CisloCD=1"), QStringList{"Rudý"});
    EXPECT_EQ(Form15->DBGrid2->cellLook(0, 1).font, QColor(Qt::black));
}

} // namespace
