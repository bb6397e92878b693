// SPDX-License-Identifier: GPL-2.0-or-later
// The main window on a small catalogue: cell colours, title modes, flag
// double-clicks, the resize rule, hints and error display.
#include "catalogue_fixture.h"

#include "bgrcolor.h"
#include "catalogue_files.h"
#include "datamodule.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "form1.h"
#include "form1colours.h"
#include "other_program.h"
#include "panel.h"
#include "startup.h"
#include "statusbar.h"
#include "table.h"
#include "table_def.h"

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <sqlite3.h>

namespace {
using namespace form1colour;
using store::FieldDef;

// Each case gets new windows on the three standard films: row 0 is CD 1, row 1 is CD 2 and lent,
// row 2 is CD 7. The main window must be exposed before a case begins, since many cases resize it,
// click in it or grab its picture.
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

    // Finds the label of a panel that real mouse events would reach; the dark one lets them
    // through. The result is null when the panel has no such label, so callers pass panels known
    // to have one.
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
        // Row 1 is looked at first unselected, with record 0 current, and then selected. The lent
        // colours must be the same both times.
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
    // Moves the selection to row 1, so rows 0 and 2 show their colours without the selected row's
    // background.
    DM->vidrolfm->setRecNo(1);
    EXPECT_EQ(look(0, 0).font, QColor(255, 0, 0));
    EXPECT_EQ(look(0, 1).font, QColor(255, 0, 0));
    EXPECT_EQ(look(0, 0).background, bgrColor(cdCell));
    EXPECT_EQ(look(0, 1).background, bgrColor(titleCell));
    EXPECT_EQ(look(2, 1).font, QColor(Qt::black)) << "an unknown genre keeps the grid's font colour";
    EXPECT_EQ(look(2, 1).background, bgrColor(titleCell));

    // When the film is lent the red background rule wins.
    DM->vidrolfm->setRecNo(0);
    // edit() works on the current record, which is why record 0 was made current first. Lending it
    // changes its looks from the genre's red text to the lent colours.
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
    // Steps to CD 2, so the checks after each change of mode can show that the film stays current
    // and does not fall back to the first one.
    DM->Dalzznam1Click();
    Form1->Panel32Click();
    EXPECT_EQ(grid->columnField(1), "TitulEN");
    EXPECT_EQ(grid->columnTitle(1), "Originální název filmu");
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "Mountain Hut");
    EXPECT_EQ(Form1->Panel31->color(), modeInactive);
    EXPECT_EQ(Form1->Panel32->color(), modeActive);
    EXPECT_EQ(grid->columnWidth(1), width);
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 2);

    // The way back is a real click on the panel, where the way out called the handler directly.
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
    // By title the order is Anděl (CD 7), Chata v horách (CD 2), Zlatý poklad (CD 1), the reverse
    // of the order by CD number.
    DM->ditpodleNzvufilnu1Click();
    EXPECT_EQ(rows->index(0, 1).data().toString(), "Anděl");
    EXPECT_EQ(rows->index(1, 1).data().toString(), "Chata v horách");
    EXPECT_EQ(Form1->DBGrid2->currentIndex().row(), DM->vidrolfm->recNo());
    DM->zenpodleslaCD1Click();
    EXPECT_EQ(rows->index(0, 0).data().toString(), "1");

    // A click on a row makes that film current and the details follow.
    const QRect cell = Form1->DBGrid2->visualRect(rows->index(2, 1));
    // The list is in CD order again, so row 2 is CD 7, whose notes are empty.
    QTest::mouseClick(Form1->DBGrid2->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 7);
    EXPECT_EQ(Form1->DBMemo1->toPlainText(), "");
    const auto texts = Form1->Panel4->findChildren<DBText*>();
    // Looks through every text display of the details panel, so the check does not depend on which
    // control shows the title.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](DBText* t) { return t->text() == "Anděl"; }));
}

TEST_F(Form1Test, DoubleClickTogglesAFlagAndSingleClickDoesNothing)
{
    // CD 1 has subtitles and Dolby, no stereo.
    ASSERT_EQ(Form1->Panel21->color(), flagClear);
    QTest::mouseClick(Form1->Panel21, Qt::LeftButton);
    EXPECT_EQ(Form1->Panel21->color(), flagClear);
    EXPECT_FALSE(DM->vidrolfm->field("Stereo").asBoolean());

    // This double-click lands on the caption and the next one on the panel itself; both must
    // toggle the flag.
    QTest::mouseDClick(whiteCaptionOf(Form1->Panel21), Qt::LeftButton);
    EXPECT_EQ(Form1->Panel21->color(), flagSet);
    EXPECT_TRUE(DM->vidrolfm->field("Stereo").asBoolean());
    // Stav is put together again from the flags in a fixed order, each followed by a space: stereo
    // appears between subtitles and Dolby although it was set last.
    EXPECT_EQ(DM->vidrolfm->field("Stav").asString(), "{titulky} {stereo} {dolby} ");
    // Back in Browse means that the toggle has posted its own edit and left nothing pending.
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
    // Both sizes follow the outer width: the title column is 390 less (800 gives 410, 644 gives
    // 254) and the first status panel 79 less (800 gives 721, 644 gives 565). 560 is the smallest
    // width allowed.
    for (const Case c : {Case{800, 410, 721}, Case{560, 170, 481}, Case{644, 254, 565}}) {
        resizeOuter(c.width, 500);
        ASSERT_EQ(Form1->frameGeometry().width(), c.width);
        EXPECT_EQ(Form1->DBGrid2->columnWidth(1), c.column);
        EXPECT_EQ(Form1->StatusBar1->panelWidth(0), c.panel);
        // The caption is 91 wide and is centred in Panel29; lrint() in its usual rounding mode
        // takes a half to the even neighbour. Label46 stands 2 pixels to the right of Label47.
        const int x = int(std::lrint((Form1->Panel29->width() - 91) / 2.0));
        EXPECT_EQ(Form1->Label47->x(), x);
        EXPECT_EQ(Form1->Label46->x(), x + 2);
    }
    // Both dimensions lie below the minimum, so the window stops at 560 by 453 and the column is
    // 560 - 390 = 170.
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
    // The event is sent straight to the control, so the case does not depend on where the real
    // pointer is.
    QApplication::sendEvent(next, &enter);
    EXPECT_EQ(Form1->StatusBar1->text(0), " Posun na další záznam o CD");
    QApplication::sendEvent(Form1->DBMemo1->viewport(), &enter);
    EXPECT_EQ(Form1->StatusBar1->text(0), " Zobrazení poznámek k filmu");
    // Hints are still written while the status bar is hidden, so its text is up to date whenever
    // it is shown again.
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
        // The control must first have put up another text; otherwise finding the parent's hint
        // afterwards would prove nothing.
        ASSERT_NE(Form1->StatusBar1->text(0), c.hintOnParent);
        QApplication::sendEvent(c.control, &leave);
        // Lets work that the Leave put off until the event loop runs take place before the text is
        // read.
        QCoreApplication::processEvents();
        EXPECT_EQ(Form1->StatusBar1->text(0), c.hintOnParent);
    }
    // A Leave followed by an Enter elsewhere: the newly entered control wins.
    QApplication::sendEvent(Form1->Panel21, &enter);
    // Leave and Enter are both sent before events are processed, so anything the Leave put off
    // runs after the new hint is set and must not overwrite it.
    QApplication::sendEvent(Form1->Panel21, &leave);
    QApplication::sendEvent(whiteCaptionOf(Form1->Panel12), &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form1->StatusBar1->text(0), " Posun na další záznam o CD");
}

// Reads the first column of the first row over a separate SQLite connection, so it tells what the
// file holds and not what the table has in memory. No row, or a NULL, gives an empty string. In
// SQL a NULL operand makes a whole || expression NULL, so a query on fields that may be empty
// needs coalesce().
QString fileValue(const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open("vidrolfm.db", &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    QString value;
    // fromUtf8() copies the text, which SQLite keeps valid only until the statement is finalized
    // below.
    if (sqlite3_step(stmt) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// Runs one statement against the film file through a connection object that lasts only for this
// call, while the windows keep their own table open.
void otherProgram(const char* sql)
{
    const OtherProgram other("vidrolfm.db");
    EXPECT_EQ(other.exec(sql), SQLITE_OK) << other.lastError().toStdString();
}

TEST_F(Form1Test, FailedFlagToggleLeavesTheFilmAsTheFileHoldsItAndLetsTheUserMoveOn)
{
    // Another program holds the film file locked: the toggle is refused.
    auto other = std::make_unique<OtherProgram>("vidrolfm.db");
    // An exclusive transaction keeps its lock until it ends, so the toggle below meets a locked
    // file.
    ASSERT_EQ(other->exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    QTest::mouseDClick(Form1->Panel21, Qt::LeftButton);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains("uzamčen")) << errors().first().toStdString();
    EXPECT_EQ(DM->vidrolfm->state(), store::DataSetState::Browse);
    EXPECT_FALSE(DM->vidrolfm->field("Stereo").asBoolean());
    EXPECT_EQ(Form1->Panel21->color(), flagClear);
    other.reset();

    // The user moves on without the error coming back; nothing was saved.
    DM->Dalzznam1Click();
    // Steps to the next film and back. A record left in edit would be posted again by such a move
    // and raise a second error.
    DM->Pedchozzznsm1Click();
    EXPECT_EQ(errors().size(), 1);
    EXPECT_EQ(fileValue("SELECT coalesce(Stereo, 0) || '|' || coalesce(Stav, '') FROM vidrolfm WHERE CisloCD=1"), "0|");

    // Read-only folder: the same, and flags and Stav agree in the file.
    const QString folder = QDir::currentPath();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The windows are started again so that the film file is opened while its folder is read-only.
    destroyCatalogueWindows();
    ASSERT_TRUE(startWindows());
    QTest::mouseDClick(Form1->Panel20, Qt::LeftButton);
    // Write permission returns before the checks, so a failed assertion does not leave the folder
    // read-only for the cleanup.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // errors() is not emptied in this case: one message came from the lock and the second from the
    // read-only folder.
    ASSERT_EQ(errors().size(), 2);
    EXPECT_TRUE(errors().last().contains("složka")) << errors().last().toStdString();
    EXPECT_EQ(DM->vidrolfm->state(), store::DataSetState::Browse);
    DM->Dalzznam1Click();
    EXPECT_EQ(errors().size(), 2);

    // Once the folder can be written again (the film file opens read-only
    // while its folder is), a toggle saves flag and Stav together.
    destroyCatalogueWindows();
    ASSERT_TRUE(startWindows());
    // Moves to CD 2, whose flags are all clear, so the saved Stav is just "{stereo} ".
    DM->Dalzznam1Click();
    QTest::mouseDClick(Form1->Panel21, Qt::LeftButton);
    EXPECT_EQ(errors().size(), 2) << errors().join("\n").toStdString();
    EXPECT_EQ(fileValue("SELECT Stereo || '|' || Stav FROM vidrolfm WHERE CisloCD=2"), "1|{stereo} ");
}

TEST_F(Form1Test, FlagToggleKeepsWhatAnotherProgramChangedInTheFilm)
{
    // Changes two fields behind the windows' back; their table still has the old title when the
    // flag is toggled.
    otherProgram("UPDATE vidrolfm SET TitulCZ='Stříbrný poklad', Pozn='dopsáno jinde' WHERE CisloCD=1");
    QTest::mouseDClick(Form1->Panel21, Qt::LeftButton);
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
    EXPECT_EQ(fileValue("SELECT TitulCZ || '|' || Pozn || '|' || Stereo || '|' || Stav FROM vidrolfm WHERE CisloCD=1"),
              "Stříbrný poklad|dopsáno jinde|1|{titulky} {stereo} {dolby} ");
    // The table has also taken in the other program's title, not only left it alone in the file.
    EXPECT_EQ(DM->vidrolfm->field("TitulCZ").asString(), "Stříbrný poklad");
}

TEST_F(Form1Test, HomeAndEndGoToTheFirstAndTheLastFilm)
{
    Form1->DBGrid2->setFocus();
    // End comes before Home because the first film is current at the start, so each key has to
    // make a real move. A plain QTableView takes these keys without Ctrl as moves along the row,
    // so those two pairs check the grid's own rule.
    for (const auto& [key, modifiers, cd] : {std::tuple{Qt::Key_End, Qt::NoModifier, 7},
                                             std::tuple{Qt::Key_Home, Qt::NoModifier, 1},
                                             std::tuple{Qt::Key_End, Qt::ControlModifier, 7},
                                             std::tuple{Qt::Key_Home, Qt::ControlModifier, 1}}) {
        QTest::keyClick(Form1->DBGrid2, key, modifiers);
        EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), cd) << key << " " << int(modifiers);
        EXPECT_EQ(Form1->DBGrid2->currentIndex().row(), DM->vidrolfm->recNo());
    }
}

// Runs of consecutive pixel rows holding ink (pixels clearly off the background).
int inkedRowRuns(const QImage& image)
{
    // The bottom right pixel is taken as background, so the picture must be blank in that corner.
    const int background = qGray(image.pixel(image.width() - 1, image.height() - 1));
    int runs = 0;
    bool previous = false;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = std::abs(qGray(image.pixel(x, y)) - background) > 60;
        // Only the change from a blank row to an inked one counts: blank, ink, ink, blank, ink
        // makes two runs.
        runs += inked && !previous;
        previous = inked;
    }
    return runs;
}

TEST_F(Form1Test, CaronsOfCapitalsShowOnEveryLineOfTheNotes)
{
    const auto render = [](const QString& line) {
        DM->vidrolfm->edit();
        // The same line three times, so each line after the first has equally tall letters above
        // it.
        DM->vidrolfm->field("Pozn").setAsString(line + "\n" + line + "\n" + line);
        DM->vidrolfm->post();
        return Form1->DBMemo1->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage plain = render("DTNCRSZ");
    const QImage carons = render("ĎŤŇČŘŠŽ");
    // Each line stands apart from the one above it: a caron that runs into the
    // line above is cut off when only one of the lines is drawn again.
    EXPECT_EQ(inkedRowRuns(plain), 3);
    // A caron may be parted from its letter by a blank row, which adds runs, so more than three is
    // fine. Lines running into each other would join runs and bring the count below three.
    EXPECT_GE(inkedRowRuns(carons), 3);
}

// Contrast ratio of two colours, the same in either order: 1 for equal colours and (1 + 0.05) / (0
// + 0.05) = 21 for black and white. The channels are first turned from sRGB values into linear
// light. The cases ask for at least 4.5, the usual limit for readable text.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(Form1Test, StartingGenreColoursMenuAndStatusBarAreReadable)
{
    // The current row's background is asked from the grid, because genre colours must also be
    // readable on the selected film.
    const QColor selected = look(DM->vidrolfm->recNo(), 0).background;
    const QColor backgrounds[] = {bgrColor(cdCell), bgrColor(titleCell), selected};
    store::Table* genres = DM->zanr;
    // Makes sure that the starting genres are there, since the loop would pass on an empty table.
    ASSERT_GT(genres->recordCount(), 10);
    for (int i = 0; i < genres->recordCount(); ++i) {
        if (genres->textAt(i, genres->fieldIndex("Zanr")) == "Rudý")
            continue;  // the fixture's own genre, not a starting one
        const QColor colour = bgrColor(quint32(genres->valueAt(i, genres->fieldIndex("Barva")).toLongLong()));
        for (const QColor& background : backgrounds)
            EXPECT_GE(contrast(colour, background), 4.5)
                << genres->textAt(i, 0).toStdString() << " on " << background.name().toStdString();
    }
    // The menu bar as drawn: its captions stand out from the window colour.
    const QImage bar = DM->MainMenu->grab().toImage();
    int light = 0, dark = 0;
    for (int y = 0; y < bar.height(); ++y)
        for (int x = 0; x < bar.width(); ++x) {
            // Only pixels that stand out clearly from the window colour are counted, as lighter or
            // darker than it; the softened edges of letters mostly fall below the limit. Light
            // captions give many light pixels and no dark one.
            const double c = contrast(bar.pixelColor(x, y), bgrColor(window));
            if (c >= 4.5)
                (qGray(bar.pixel(x, y)) > qGray(bgrColor(window).rgb()) ? light : dark) += 1;
        }
    EXPECT_GT(light, 200);
    EXPECT_EQ(dark, 0);
    for (QLabel* panel : Form1->StatusBar1->findChildren<QLabel*>())
        EXPECT_GE(contrast(panel->palette().color(QPalette::WindowText), bgrColor(window)), 4.5);
}

TEST_F(Form1Test, YearIsTextAlsoInAFileThatDeclaredItANumber)
{
    // The windows are closed before the film file is removed and made anew under the same name.
    destroyCatalogueWindows();
    // A film file of an older catalogue: Roknatoceni declared INTEGER.
    store::TableDef films = store::catalogue::tableDefs().first();
    for (FieldDef& field : films.fields)
        if (field.name == "Roknatoceni")
            field.kind = store::FieldKind::Integer;
    QFile::remove("vidrolfm.db");
    store::createTableFile("vidrolfm.db", films);
    // SQLite does not hold a column to its declared type: 1975 is stored as a number, while 'cca
    // 1985' cannot be converted and stays text. Both must show as written.
    otherProgram("INSERT INTO vidrolfm (CisloCD, TitulCZ, Roknatoceni) VALUES (1, 'Starý', 1975), (2, 'Nový', 'cca 1985')");
    ASSERT_TRUE(startWindows());
    const auto shown = [](const QString& year) {
        const auto texts = Form1->Panel4->findChildren<DBText*>();
        return std::any_of(texts.begin(), texts.end(), [&](DBText* t) { return t->text() == year; });
    };
    EXPECT_TRUE(shown("1975"));
    DM->Dalzznam1Click();
    EXPECT_TRUE(shown("cca 1985"));
    DM->vidrolfm->edit();
    DM->vidrolfm->field("Roknatoceni").setAsString("1990/91");
    DM->vidrolfm->post();
    // The edited year goes into the INTEGER column as text too; treated as a number, "1990/91"
    // would lose its second half.
    EXPECT_EQ(fileValue("SELECT Roknatoceni FROM vidrolfm WHERE CisloCD=2"), "1990/91");
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}
}
