// The main window on a small catalogue: cell colours, title modes, flag
// double-clicks, the resize rule, hints and error display.
#include "catalogue_fixture.h"

#include "datamodule.h"
#include "form1.h"
#include "form1colours.h"
#include "formlib/bgrcolor.h"
#include "formlib/dbgrid.h"
#include "formlib/dbcontrols.h"
#include "formlib/panel.h"
#include "formlib/statusbar.h"
#include "table.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace {
using namespace form1colour;

class Form1Test : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        writeStandardCatalogue();
        ASSERT_TRUE(startWindows()) << errors().join("\n").toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }

    static DBGrid::CellLook look(int row, int column) { return Form1->DBGrid2->cellLook(row, column); }

    static QWidget* whiteCaptionOf(Panel* panel)
    {
        // The white label is made after the dark one and alone takes the mouse.
        for (QLabel* label : panel->findChildren<QLabel*>())
            if (!label->testAttribute(Qt::WA_TransparentForMouseEvents))
                return label;
        return nullptr;
    }
};

TEST_F(Form1Test, LentFilmCellsAreRedInBothModesSelectedOrNot)
{
    // Row 1 is CD 2, lent; row 0 (CD 1, genre of colour 255) is selected at start.
    for (bool orig : {false, true}) {
        orig ? Form1->Panel32Click() : Form1->Panel31Click();
        for (int current : {0, 1}) {
            DM->vidrolfm->setRecNo(current);
            EXPECT_EQ(look(1, 0).background, bgrColor(lentCdBackground));
            EXPECT_EQ(look(1, 0).font, bgrColor(lentFont));
            EXPECT_EQ(look(1, 1).background, bgrColor(lentTitleBackground));
            EXPECT_EQ(look(1, 1).font, bgrColor(lentFont));
        }
    }
}

TEST_F(Form1Test, GenreColourPaintsTheTextOfBothCells)
{
    DM->vidrolfm->setRecNo(1);
    EXPECT_EQ(look(0, 0).font, QColor(255, 0, 0));
    EXPECT_EQ(look(0, 1).font, QColor(255, 0, 0));
    EXPECT_EQ(look(0, 0).background, bgrColor(cdCell));
    EXPECT_EQ(look(0, 1).background, bgrColor(titleCell));
    EXPECT_EQ(look(2, 1).font, QColor(Qt::black)) << "an unknown genre keeps the grid's font colour";
    EXPECT_EQ(look(2, 1).background, bgrColor(titleCell));

    // When the film is lent the red background rule wins.
    DM->vidrolfm->setRecNo(0);
    DM->vidrolfm->edit();
    DM->vidrolfm->field("Pujcenokomu").setAsString("Eva");
    DM->vidrolfm->post();
    EXPECT_EQ(look(0, 0).background, bgrColor(lentCdBackground));
    EXPECT_EQ(look(0, 1).font, bgrColor(lentFont));
}

TEST_F(Form1Test, TitleModesSwapFieldTitleAndButtonColours)
{
    DBGrid* grid = Form1->DBGrid2;
    const int width = grid->columnWidth(1);
    DM->Dalzznam1Click();
    Form1->Panel32Click();
    EXPECT_EQ(grid->columnField(1), "TitulEN");
    EXPECT_EQ(grid->columnTitle(1), "Originální název filmu");
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "Mountain Hut");
    EXPECT_EQ(Form1->Panel31->color(), modeInactive);
    EXPECT_EQ(Form1->Panel32->color(), modeActive);
    EXPECT_EQ(grid->columnWidth(1), width);
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 2);

    QTest::mouseClick(Form1->Panel31, Qt::LeftButton);
    EXPECT_EQ(grid->columnField(1), "TitulCZ");
    EXPECT_EQ(grid->columnTitle(1), "Český název filmu");
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "Chata v horách");
    EXPECT_EQ(Form1->Panel31->color(), modeActive);
    EXPECT_EQ(Form1->Panel32->color(), modeInactive);
    EXPECT_EQ(DM->vidrolfm->recNo(), 1);
}

TEST_F(Form1Test, GridFollowsTheOrderAndTheCurrentFilm)
{
    QAbstractItemModel* rows = Form1->DBGrid2->model();
    DM->ditpodleNzvufilnu1Click();
    EXPECT_EQ(rows->index(0, 1).data().toString(), "Anděl");
    EXPECT_EQ(rows->index(1, 1).data().toString(), "Chata v horách");
    EXPECT_EQ(Form1->DBGrid2->currentIndex().row(), DM->vidrolfm->recNo());
    DM->zenpodleslaCD1Click();
    EXPECT_EQ(rows->index(0, 0).data().toString(), "1");

    // A click on a row makes that film current and the details follow.
    const QRect cell = Form1->DBGrid2->visualRect(rows->index(2, 1));
    QTest::mouseClick(Form1->DBGrid2->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 7);
    EXPECT_EQ(Form1->DBMemo1->toPlainText(), "");
    const auto texts = Form1->Panel4->findChildren<DBText*>();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](DBText* t) { return t->text() == "Anděl"; }));
}

TEST_F(Form1Test, DoubleClickTogglesAFlagAndSingleClickDoesNothing)
{
    // CD 1 has subtitles and Dolby, no stereo.
    ASSERT_EQ(Form1->Panel21->color(), flagClear);
    QTest::mouseClick(Form1->Panel21, Qt::LeftButton);
    EXPECT_EQ(Form1->Panel21->color(), flagClear);
    EXPECT_FALSE(DM->vidrolfm->field("Stereo").asBoolean());

    QTest::mouseDClick(whiteCaptionOf(Form1->Panel21), Qt::LeftButton);
    EXPECT_EQ(Form1->Panel21->color(), flagSet);
    EXPECT_TRUE(DM->vidrolfm->field("Stereo").asBoolean());
    EXPECT_EQ(DM->vidrolfm->field("Stav").asString(), "{titulky} {stereo} {dolby} ");
    EXPECT_EQ(DM->vidrolfm->state(), store::DataSetState::Browse);

    QTest::mouseDClick(Form1->Panel21, Qt::LeftButton);
    EXPECT_EQ(Form1->Panel21->color(), flagClear);
    EXPECT_EQ(DM->vidrolfm->field("Stav").asString(), "{titulky} {dolby} ");
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(Form1Test, ResizeRuleSetsColumnStatusPanelAndCaption)
{
    struct Case {
        int width, column, panel;
    };
    for (const Case c : {Case{800, 410, 721}, Case{560, 170, 481}, Case{644, 254, 565}}) {
        resizeOuter(c.width, 500);
        ASSERT_EQ(Form1->frameGeometry().width(), c.width);
        EXPECT_EQ(Form1->DBGrid2->columnWidth(1), c.column);
        EXPECT_EQ(Form1->StatusBar1->panelWidth(0), c.panel);
        const int x = int(std::lrint((Form1->Panel29->width() - 91) / 2.0));
        EXPECT_EQ(Form1->Label47->x(), x);
        EXPECT_EQ(Form1->Label46->x(), x + 2);
    }
    resizeOuter(300, 200);
    EXPECT_EQ(Form1->frameGeometry().width(), 560) << "minimum outer width";
    EXPECT_EQ(Form1->frameGeometry().height(), 453) << "minimum outer height";
    EXPECT_EQ(Form1->DBGrid2->columnWidth(1), 170);
}

TEST_F(Form1Test, CaptionCentringRoundsHalvesToEven)
{
    // Panel29 is the list area less the 5-pixel frame: 344 wide at a client width of 644.
    Form1->resize(644, 453);
    ASSERT_EQ(Form1->centralWidget()->width(), 644);
    ASSERT_EQ(Form1->Panel29->width(), 344);
    EXPECT_EQ(Form1->Label47->x(), 126);
    EXPECT_EQ(Form1->Label46->x(), 128);
}

TEST_F(Form1Test, HintsGoToTheFirstStatusPanel)
{
    QWidget* next = whiteCaptionOf(Form1->Panel12);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(next, &enter);
    EXPECT_EQ(Form1->StatusBar1->text(0), " Posun na další záznam o CD");
    QApplication::sendEvent(Form1->DBMemo1->viewport(), &enter);
    EXPECT_EQ(Form1->StatusBar1->text(0), " Zobrazení poznámek k filmu");
    Form1->setStatusBarShown(false);
    QApplication::sendEvent(Form1->DBGrid2->viewport(), &enter);
    EXPECT_EQ(Form1->StatusBar1->text(0), " Seznam filmů na CD");
}

// Going back from a control onto its parent brings no Enter to the parent, only a
// Leave to the control: the parent's hint (or none) must still be shown.
TEST_F(Form1Test, LeavingAControlForItsParentShowsTheParentsHint)
{
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    struct Case {
        QWidget* control;
        const char* hintOnParent;
    };
    const Case cases[] = {
        {Form1->Panel4->findChildren<DBText*>().first(), " Detaily o filmu"},
        {Form1->Panel21, " "},  // the flag row has no hint
    };
    for (const Case& c : cases) {
        QApplication::sendEvent(c.control, &enter);
        ASSERT_NE(Form1->StatusBar1->text(0), c.hintOnParent);
        QApplication::sendEvent(c.control, &leave);
        QCoreApplication::processEvents();
        EXPECT_EQ(Form1->StatusBar1->text(0), c.hintOnParent);
    }
    // A Leave followed by an Enter elsewhere: the newly entered control wins.
    QApplication::sendEvent(Form1->Panel21, &enter);
    QApplication::sendEvent(Form1->Panel21, &leave);
    QApplication::sendEvent(whiteCaptionOf(Form1->Panel12), &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form1->StatusBar1->text(0), " Posun na další záznam o CD");
}

TEST_F(Form1Test, StoreErrorOnAFlagIsShownAndTheRecordStaysInEditMode)
{
    // Another program holds the film file locked: the post is refused.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open("vidrolfm.db", &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    QTest::mouseDClick(Form1->Panel21, Qt::LeftButton);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_EQ(errors().size(), 1);
    EXPECT_FALSE(errors().first().isEmpty());
    EXPECT_EQ(DM->vidrolfm->state(), store::DataSetState::Edit);
    EXPECT_TRUE(DM->vidrolfm->field("Stereo").asBoolean()) << "the typed change is kept for a later post";
    EXPECT_EQ(Form1->Panel21->color(), flagClear);

    DM->vidrolfm->post();
    EXPECT_EQ(Form1->Panel21->color(), flagSet);
}
}
