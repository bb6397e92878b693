// SPDX-License-Identifier: GPL-2.0-or-later
// The quality presets window: "Uložit" posts the pending row, "Zrušit"
// cancels it while rows posted earlier stay, a duplicate grade is refused.
#include "catalogue_fixture.h"
#include "modal_helpers.h"

#include "datamodule.h"
#include "dbgrid.h"
#include "dbnavigator.h"
#include "form1.h"
#include "form6.h"
#include "store_error.h"
#include "table.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Drives TForm6 and checks what reaches quality.db by raw SQL as well as the state of the
// DM->quality dataset. SetUp starts the program, shows an active form and keeps the table's
// starting rows in before. The tests then type into grid cells, run the save or cancel handler and
// compare the stored rows with that snapshot, so before must be read ahead of the first edit.
class QualityPresetsTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        writeStandardCatalogue();
        ASSERT_TRUE(startWindows()) << errors().join("\n").toStdString();
        form = std::make_unique<TForm6>(Form1);
        form->show();
        form->activateWindow();
        // Qt gives keyboard focus to widgets of the active window, so typing into the grid has to
        // wait for this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        before = descriptions();
        ASSERT_GE(before.size(), 3);
    }

    void TearDown() override
    {
        // The form was built on Form1 after the start, so it goes first, in reverse order of
        // construction.
        form.reset();
        CatalogueFixture::TearDown();
    }

    // Rows read "grade=description" in grade order. Thus before[1] belongs to the second lowest
    // grade, and section('=', 1) gives its description back, even one holding a further "=".
    static QStringList descriptions()
    {
        return rawColumn("quality.db", "SELECT IDkvalita || '=' || Popis FROM quality ORDER BY IDkvalita");
    }
    static QString description(int grade)
    {
        // value(0) yields an empty string when no row has the grade.
        return rawColumn("quality.db", QString("SELECT Popis FROM quality WHERE IDkvalita=%1").arg(grade)).value(0);
    }

    std::unique_ptr<TForm6> form;
    QStringList before;
};

TEST_F(QualityPresetsTest, SavePostsTheRowBeingEdited)
{
    typeIntoCell(form->DBGrid1, 0, 1, "Bezvadna");
    form->Label2Click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(DM->quality->state(), store::DataSetState::Browse);
    EXPECT_EQ(description(1), "Bezvadna");
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

TEST_F(QualityPresetsTest, SaveWithNothingPendingOnlyCloses)
{
    // A single click on the button's caption runs it.
    QLabel* caption = nullptr;
    for (QLabel* label : form->findChildren<QLabel*>())
        if (label->text() == "Uložit" && !label->testAttribute(Qt::WA_TransparentForMouseEvents))
            caption = label;
    ASSERT_NE(caption, nullptr);
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(descriptions(), before);
}

TEST_F(QualityPresetsTest, CancelDropsOnlyThePendingRow)
{
    typeIntoCell(form->DBGrid1, 0, 1, "Prvni");
    typeIntoCell(form->DBGrid1, 1, 1, "Druha");  // moving to row 1 posts row 0
    form->Label4Click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(DM->quality->state(), store::DataSetState::Browse);
    EXPECT_EQ(description(1), "Prvni");
    // Grid row 1 holds grade 2: "Druha" never reached the file, while "Prvni" did.
    EXPECT_EQ(description(2), before[1].section('=', 1));
    EXPECT_EQ(DM->quality->field("Popis").asString(), before[1].section('=', 1));
}

TEST_F(QualityPresetsTest, NewGradeIsSavedAndADuplicateGradeRefused)
{
    QTest::mouseClick(form->DBNavigator1->button(DBNavigator::Insert), Qt::LeftButton);
    // Read after the insert, so both cells are typed into the new row wherever it was placed.
    const int row = DM->quality->recNo();
    typeIntoCell(form->DBGrid1, row, 0, "3");
    typeIntoCell(form->DBGrid1, row, 1, "Jina trojka");
    try {
        form->Label2Click();
        ADD_FAILURE() << "a second grade 3 was stored";
    } catch (const store::StoreError& error) {
        EXPECT_TRUE(error.message().contains("duplicitní")) << error.message().toStdString();
    }
    EXPECT_NE(form->result(), QDialog::Accepted) << "the window stays open";
    // The refused row is still pending with its description, so correcting the grade from 3 to 6
    // is enough for the second save.
    EXPECT_EQ(DM->quality->state(), store::DataSetState::Insert);
    EXPECT_EQ(descriptions(), before);

    typeIntoCell(form->DBGrid1, row, 0, "6");
    form->Label2Click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(description(6), "Jina trojka");
    EXPECT_EQ(descriptions().size(), before.size() + 1);
}

} // namespace
