// SPDX-License-Identifier: GPL-2.0-or-later
// The film editor driven by keys and clicks: the proposed CD number, the
// running time, Stav, the Enter chain, cancelling and refused saves.
#include "dialog_fixture.h"
#include "modal_driver.h"

#include "catalogue_files.h"
#include "datamodule.h"
#include "dbcontrols.h"
#include "form1.h"
#include "form8.h"
#include "modal_helpers.h"
#include "other_program.h"
#include "panel.h"
#include "statusbar.h"
#include "table.h"

#include <QFile>
#include <QComboBox>
#include <QCursor>
#include <QTimer>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <sqlite3.h>

namespace {

// Drives the film editor with keys and clicks, then looks at the film table to see what a save, a
// cancel or a refusal did. The tests fill the catalogue with start(), open the editor through
// withDialog, and act on the controls in a lambda that ends by clicking Label2 to save or Label4
// to cancel. films() is the table the editor itself works on, so its state reads Insert while a
// new film is open and Browse once the editor is done. Checks after withDialog read the current
// record, so they depend on which film the save or cancel left current.
store::Table* films() { return DM->vidrolfm; }

// The openers are static so that they convert to plain function pointers: withDialog takes them as
// callables, and two of them can share one initializer list in a loop.
class Form8Test : public DialogFixture {
protected:
    // The three ways to the editor: menu shortcut, "Nový" button, "ZMĚNA" button.
    static void newByShortcut() { pressShortcut(Qt::Key_Insert, Qt::ControlModifier); }
    static void newByButton() { click(Form1->Panel13); }
    static void change() { click(Form1->Panel24); }

    // Sets the length directly in the table, without the editor. The located film stays current,
    // so a change() that follows opens that same film.
    static void setFilmLength(int cd, QTime length)
    {
        // A fatal assertion returns from this helper alone. With an unknown CD number the failure
        // is recorded, but the calling test runs on.
        ASSERT_TRUE(films()->locate("CisloCD", cd));
        films()->edit();
        films()->field("Delka").setAsTime(length);
        films()->post();
    }
};

// The proposal comes from the last record of the order in force, not from the highest number or
// the number of films. Both ways of adding a film must agree on it.
TEST_F(Form8Test, NewFilmProposesTheLastNumberOfTheCurrentOrderPlusOne)
{
    struct Case {
        const char* name;
        QList<FilmRow> rows;
        bool titleOrder;
        int proposal;
    };
    // The rows are given out of order on purpose. Entered as 1, 7, 2, the CD order ends on 7 and
    // gives 8, while the last one entered would give 3. In title order Anděl, Bouře, Žár ends on
    // CD 2 and gives 3, while the highest number would give 4.
    const QList<Case> cases = {
        {"empty catalogue", {}, false, 1},
        {"CD order 1, 2, 7", {{1, "Anděl", "", "", ""}, {7, "Bouře", "", "", ""}, {2, "Cesta", "", "", ""}}, false, 8},
        // The alphabetically last film stands on CD 2; 3 is proposed although it exists.
        {"title order", {{1, "Anděl", "", "", ""}, {3, "Bouře", "", "", ""}, {2, "Žár", "", "", ""}}, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.rows);
        // The order has to be switched before the editor opens, because the number is already
        // filled in when the lambda first reads it.
        if (c.titleOrder)
            DM->ditpodleNzvufilnu1Click();
        // Both openers run on the same started catalogue, so the second pass also shows that the
        // cancelled first one left no record behind to shift the proposal.
        for (const auto& open : {newByShortcut, newByButton}) {
            QString shown;
            const bool opened = withDialog<TForm8>(open, [&](TForm8* editor) {
                shown = editor->DBEdit1->text();
                EXPECT_EQ(films()->state(), store::DataSetState::Insert);
                // The cursor starts in the Czech title. Other tests rely on this when they type a
                // title straight after opening a new film.
                EXPECT_EQ(editor->focusWidget(), editor->DBEdit8);
                click(editor->Label4);
            });
            // If the editor never opened, the lambda did not run and the text is still empty, so
            // the comparisons below would mean nothing.
            ASSERT_TRUE(opened);
            EXPECT_EQ(shown, QString::number(c.proposal));
            EXPECT_EQ(films()->recordCount(), c.rows.size()) << "Zrušit keeps the catalogue as it was";
            EXPECT_EQ(films()->state(), store::DataSetState::Browse);
            // recNo counts from zero, so three films end on 2. An empty catalogue has no record
            // that could be current.
            if (!c.rows.isEmpty()) {
                EXPECT_EQ(films()->recNo(), c.rows.size() - 1) << "the last film of the order is current";
            }
        }
    }
}

// The length is one time value in the table but two boxes in the editor. The first half loads and
// saves it untouched, the second half types it.
TEST_F(Form8Test, RunningTimeBoxesRoundTrip)
{
    start({{1, "Anděl", "Angel", "", ""}});
    setFilmLength(1, QTime(1, 5));
    QString hours, minutes;
    withDialog<TForm8>(change, [&](TForm8* editor) {
        hours = editor->Edit1->text();
        minutes = editor->Edit2->text();
        click(editor->Label2);
    });
    EXPECT_EQ(hours, "1");
    // The minutes carry no leading zero: 1:05 appears as "1" and "5".
    EXPECT_EQ(minutes, "5");
    EXPECT_EQ(films()->field("Delka").asTime(), QTime(1, 5));

    // New films: what is typed into the two boxes and what is stored.
    struct Case {
        QString hours, minutes;
        QTime stored;
    };
    // An empty box counts as zero, so "2" with no minutes gives 2:00 and "45" with no hours gives
    // 0:45. 23:59 is the largest length accepted; the values just above it are covered by the
    // refused saves.
    const Case cases[] = {{"", "", QTime(0, 0)}, {"2", "", QTime(2, 0)}, {"", "45", QTime(0, 45)},
                          {"23", "59", QTime(23, 59)}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.hours + ":" + c.minutes).toStdString());
        withDialog<TForm8>(newByButton, [&](TForm8* editor) {
            typeText(editor, "Nový");
            // Typed text goes to whatever has the focus, so the focus is moved before each box.
            // The title above needs no such step because the editor opens there.
            editor->Edit1->setFocus();
            typeText(editor, c.hours);
            editor->Edit2->setFocus();
            typeText(editor, c.minutes);
            click(editor->Label2);
        });
        // The saved film is current after the editor closes, so these fields belong to it. All
        // films added here share the title, so it is the length that tells one pass from another.
        EXPECT_EQ(films()->field("TitulCZ").asString(), "Nový");
        EXPECT_EQ(films()->field("Delka").asTime(), c.stored);
    }
}

TEST_F(Form8Test, SaveStoresTheTypedValuesAndRebuildsStav)
{
    start({{1, "Anděl", "Angel", "", ""}});
    withDialog<TForm8>(newByShortcut, [&](TForm8* editor) {
        typeText(editor, "Ledové království");
        // Enter moves from the Czech title to the original title, so "Frozen" lands there without
        // setting the focus.
        pressKey(editor, Qt::Key_Return);
        typeText(editor, "Frozen");
        click(editor->DBCheckBox1);
        click(editor->DBCheckBox4);
        editor->DBComboBox1->setFocus();
        typeText(editor, "3");
        editor->DBMemo1->setFocus();
        typeText(editor, "Řádek");
        // The focus stays in the notes: the click on "Uložit" takes no focus.
        click(editor->Label2);
    });
    EXPECT_EQ(films()->recordCount(), 2);
    EXPECT_EQ(films()->state(), store::DataSetState::Browse);
    // The number was never typed. It is the proposal, 1 + 1, stored as it stood.
    EXPECT_EQ(films()->field("CisloCD").asInteger(), 2);
    EXPECT_EQ(films()->field("TitulCZ").asString(), "Ledové království");
    EXPECT_EQ(films()->field("TitulEN").asString(), "Frozen");
    EXPECT_EQ(films()->field("PocetCD").asInteger(), 3);
    EXPECT_EQ(films()->field("Pozn").asString(), "Řádek");
    // Stav is text put together from the ticked boxes: two ticks give two words in braces, each
    // followed by a blank. The blank at the end is part of the stored value.
    EXPECT_EQ(films()->field("Stav").asString(), "{titulky} {dolby} ");
    EXPECT_EQ(Form1->Panel22->color(), 13407592u) << "the post ran vidrolfmAfterPost";
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

// The two lists differ in what they store. The genre list stores the name it shows, while the
// grade list shows Popis and stores IDkvalita.
TEST_F(Form8Test, LookupListsShowNamesAndStoreTheirKeys)
{
    start({{1, "Anděl", "Angel", "", ""}});
    // The expected texts are read from row 0 of the lookup tables, so the test does not depend on
    // which genres and grades are set up.
    const QString firstGenre = DM->zanr->textAt(0, DM->zanr->fieldIndex("Zanr"));
    const QString firstGrade = DM->quality->textAt(0, DM->quality->fieldIndex("IDkvalita"));
    const QString firstDescription = DM->quality->textAt(0, DM->quality->fieldIndex("Popis"));
    QString genreShown, gradeShown;
    withDialog<TForm8>(change, [&](TForm8* editor) {
        EXPECT_EQ(editor->DBLookupComboBox1->count(), DM->quality->recordCount());
        editor->DBLookupComboBox2->setFocus();
        // One press of Down in a list with nothing chosen lands on its first row, which is why row
        // 0 supplies the expected values.
        pressKey(editor, Qt::Key_Down);
        editor->DBLookupComboBox1->setFocus();
        pressKey(editor, Qt::Key_Down);
        genreShown = editor->DBLookupComboBox2->currentText();
        gradeShown = editor->DBLookupComboBox1->currentText();
        click(editor->Label2);
    });
    EXPECT_EQ(genreShown, firstGenre);
    EXPECT_EQ(gradeShown, firstDescription);
    EXPECT_EQ(films()->field("Zanr").asString(), firstGenre);
    EXPECT_EQ(films()->field("Kvalitafilmu").asString(), firstGrade);
}

TEST_F(Form8Test, EnterWalksTheChainIntoTheNotesWhereItBreaksTheLine)
{
    start({{1, "Anděl", "Angel", "", ""}});
    withDialog<TForm8>(change, [&](TForm8* editor) {
        // The order in which Enter visits the controls, starting after the title. The CD number is
        // not in it; Tab from the notes reaches that one.
        const QList<QWidget*> chain = {editor->DBEdit9, editor->Edit1, editor->Edit2, editor->DBLookupComboBox2,
                                       editor->DBComboBox3, editor->DBEdit7, editor->DBEdit14,
                                       editor->DBLookupComboBox1, editor->DBComboBox1, editor->DBCheckBox1,
                                       editor->DBCheckBox2, editor->DBCheckBox3, editor->DBCheckBox4,
                                       editor->DBMemo1};
        // The loop below expects the first Enter to reach DBEdit9, which holds only if the walk
        // begins in the title. A failed ASSERT here leaves the lambda, not the whole test.
        ASSERT_EQ(editor->focusWidget(), editor->DBEdit8);
        for (QWidget* next : chain) {
            pressKey(editor, Qt::Key_Return);
            EXPECT_EQ(editor->focusWidget(), next) << next->metaObject()->className();
        }
        // The chain ends in the notes. From here Enter belongs to the text, so the focus stays and
        // a line break is added.
        pressKey(editor, Qt::Key_Return);
        EXPECT_EQ(editor->focusWidget(), editor->DBMemo1);
        EXPECT_EQ(editor->DBMemo1->toPlainText(), "\n");
        pressKey(editor, Qt::Key_Return);
        EXPECT_EQ(editor->DBMemo1->toPlainText(), "\n\n") << "an empty line takes a line break too";
        // Tab leaves the notes for the CD number, then the genre list comes last.
        pressKey(editor, Qt::Key_Tab);
        EXPECT_EQ(editor->focusWidget(), editor->DBEdit1);
        pressKey(editor, Qt::Key_Tab);
        EXPECT_EQ(editor->focusWidget(), editor->DBLookupComboBox2);
        // Cancelling throws away the two line breaks just entered, which the check on Pozn after
        // the dialog confirms.
        click(editor->Label4);
    });
    EXPECT_EQ(films()->field("Pozn").asString(), "");
}

TEST_F(Form8Test, ClosingByTheWindowSystemCancelsLikeZrusit)
{
    start({{1, "Anděl", "Angel", "", ""}, {2, "Bouře", "Storm", "", ""}});
    // Makes Anděl current before the change, so that index 0 at the end can show the position was
    // kept. A cancelled new film behaves differently: it leaves the last film of the order
    // current.
    DM->Skoknaprvnzznam1Click();
    withDialog<TForm8>(change, [&](TForm8* editor) {
        typeText(editor, "Jiný název");
        // Enter takes the focus out of the title, so the window closes on a finished entry that
        // has to be undone, not on text still being typed.
        pressKey(editor, Qt::Key_Return);
        editor->close();
    });
    EXPECT_EQ(films()->state(), store::DataSetState::Browse);
    EXPECT_EQ(films()->field("TitulCZ").asString(), "Anděl");
    EXPECT_EQ(films()->recNo(), 0) << "after a cancelled change the film stays current";
}

// With no film to change, the editor opens on a new record instead. Unlike the two commands for a
// new film, which propose 1 in an empty catalogue, this way proposes no number.
TEST_F(Form8Test, ChangeOnAnEmptyCatalogueEditsANewEmptyRecord)
{
    start({});
    QString number;
    withDialog<TForm8>(change, [&](TForm8* editor) {
        number = editor->DBEdit1->text();
        EXPECT_EQ(films()->state(), store::DataSetState::Insert);
        typeText(editor, "První");
        click(editor->Label2);
    });
    EXPECT_EQ(number, "");
    EXPECT_EQ(films()->recordCount(), 1);
    EXPECT_EQ(films()->field("TitulCZ").asString(), "První");
    // The number box was left empty, and it is stored as null, not as 0. A missing CD number does
    // not stop the save.
    EXPECT_TRUE(films()->field("CisloCD").isNull());
}

TEST_F(Form8Test, RefusedSaveShowsTheMessagePostsNothingAndStaysOpen)
{
    struct Case {
        const char* name;
        std::function<void(TForm8*)> enter;
    };
    // Each entry spoils one control and leaves the rest valid, so the refusal can come from that
    // control alone. 24 and 60 are the first values past the allowed hours and minutes. The CD
    // number is selected first so that the letters replace the proposal.
    const Case cases[] = {
        {"hours above 23", [](TForm8* e) { e->Edit1->setText("24"); }},
        {"minutes above 59", [](TForm8* e) { e->Edit2->setText("60"); }},
        {"a letter in the running time", [](TForm8* e) { e->Edit2->setText("4x"); }},
        {"CD number not a number", [](TForm8* e) { e->DBEdit1->setFocus(); e->DBEdit1->selectAll(); typeText(e, "abc"); }},
        {"count not a number", [](TForm8* e) { e->DBComboBox1->setFocus(); typeText(e, "dva"); }},
    };
    start({{1, "Anděl", "Angel", "", ""}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up in one list. Without clearing it, the message of an earlier case would
        // satisfy the check for this one.
        errors().clear();
        bool stayedOpen = false;
        withDialog<TForm8>(newByButton, [&](TForm8* editor) {
            typeText(editor, "Nový film");
            c.enter(editor);
            click(editor->Label2);
            // Visibility has to be read here, before the cancel closes the editor. The flag starts
            // as false, so a lambda that never ran fails the test as well.
            stayedOpen = editor->isVisible();
            EXPECT_EQ(films()->state(), store::DataSetState::Insert);
            // Cancelling drops the refused record, so the next case starts again from one film in
            // Browse state.
            click(editor->Label4);
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_FALSE(errors().isEmpty());
        EXPECT_EQ(films()->recordCount(), 1) << "nothing was posted";
    }

    // Corrected, the same entry saves.
    withDialog<TForm8>(newByButton, [&](TForm8* editor) {
        // No title is typed in this pass, and the save still goes through once the hours are
        // right: 25 is refused, then 2 with empty minutes is stored as 2:00.
        editor->Edit1->setText("25");
        click(editor->Label2);
        ASSERT_TRUE(editor->isVisible());
        editor->Edit1->setText("2");
        click(editor->Label2);
    });
    EXPECT_EQ(films()->recordCount(), 2);
    EXPECT_EQ(films()->field("Delka").asTime(), QTime(2, 0));
}

// Each message goes through a real message box, which takes the focus away
// from the refused control and gives it back, as a user sees it.
TEST_F(Form8Test, RefusedValueIsReportedOnceNamedByItsCaptionAndKeepsTextAndFocus)
{
    struct Case {
        const char* caption;
        // Functions instead of pointers, because the controls do not exist until the editor opens,
        // and each case opens the editor anew.
        std::function<QWidget*(TForm8*)> control;
        std::function<QString(TForm8*)> text;
    };
    const Case cases[] = {
        {"Počet CD", [](TForm8* e) -> QWidget* { return e->DBComboBox1; },
         [](TForm8* e) { return e->DBComboBox1->currentText(); }},
        {"Číslo filmu", [](TForm8* e) -> QWidget* { return e->DBEdit1; },
         [](TForm8* e) { return e->DBEdit1->text(); }},
    };
    start({{1, "Anděl", "Angel", "", ""}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // A reference to the live list, so messages that arrive later are seen through it. The
        // counts of 1 and 2 below rely on the list being empty when a case begins.
        QStringList& shown = showErrorsInMessageBoxes();
        // Runs the event loop for 150 ms so that the message box and the focus changes it causes
        // are over before anything is checked.
        const auto settle = [] { QTest::qWait(150); };
        withDialog<TForm8>(newByButton, [&](TForm8* editor) {
            QWidget* control = c.control(editor);
            // The editor's focus control, which has the keys whenever the editor is active.
            const auto focused = [control, editor]() -> ::testing::AssertionResult {
                QWidget* focus = editor->focusWidget();
                // In an editable combo box the focus may sit in the line edit inside it, so a
                // focused child counts as the control itself.
                if (focus == control || control->isAncestorOf(focus))
                    return ::testing::AssertionSuccess();
                return ::testing::AssertionFailure()
                    << "focus in " << (focus ? focus->metaObject()->className() : "nothing") << " "
                    << (focus ? focus->objectName().toStdString() : "");
            };
            control->setFocus();
            // The film number already holds a proposal, which the typed text has to replace. The
            // combo box is no QLineEdit, so the cast gives null and the step is skipped.
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                edit->selectAll();
            typeText(editor, "abc");

            // Leaving the control reports the refusal once and brings the focus back.
            pressKey(editor, Qt::Key_Tab);
            settle();
            ASSERT_EQ(shown.size(), 1) << shown.join("\n").toStdString();
            // The message must name the control by the caption the user sees, in Czech quotation
            // marks, for example „Počet CD“.
            EXPECT_TRUE(shown[0].contains(QString("„%1“").arg(c.caption))) << shown[0].toStdString();
            EXPECT_TRUE(focused());
            EXPECT_EQ(c.text(editor), "abc");

            // Enter, another Tab and a click into another field on the same
            // text say nothing more, and the control keeps the focus.
            pressKey(editor, Qt::Key_Return);
            settle();
            EXPECT_TRUE(focused()) << "after Enter";
            pressKey(editor, Qt::Key_Tab);
            settle();
            EXPECT_TRUE(focused()) << "after the second Tab";
            click(editor->DBEdit8);
            settle();
            EXPECT_TRUE(focused()) << "after a click into another field";
            // Still the one message from the first Tab: Enter, the second Tab and the click added
            // none, as the refused text had not changed.
            EXPECT_EQ(shown.size(), 1) << shown.join("\n").toStdString();
            EXPECT_EQ(c.text(editor), "abc");

            // Each click on "Uložit" is one message, and nothing is posted.
            click(editor->Label2);
            settle();
            // One message from leaving the control plus one from this save. An explicit save must
            // answer even when the same text was reported before.
            EXPECT_EQ(shown.size(), 2) << shown.join("\n").toStdString();
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(c.text(editor), "abc");
            EXPECT_TRUE(focused());
            click(editor->Label4);
        });
        EXPECT_EQ(films()->recordCount(), 1);
    }
}

// The character lies outside the 16-bit range, so a QString holds it as two units. A message built
// from a single unit would show a broken half.
TEST_F(Form8Test, CharacterTheTablesCannotStoreIsNamedWhole)
{
    start({{1, "Anděl", "Angel", "", ""}});
    withDialog<TForm8>(newByButton, [&](TForm8* editor) {
        editor->DBEdit9->setFocus();
        typeText(editor, "Smile");
        // Sent as one key event that carries both units as its text, so the character arrives in
        // one piece.
        QTest::sendKeyEvent(QTest::Click, editor->DBEdit9, Qt::Key_unknown, QString::fromUtf8("\U0001F600"), Qt::NoModifier);
        click(editor->Label2);
        ASSERT_EQ(errors().size(), 1);
        EXPECT_TRUE(errors()[0].contains(QString::fromUtf8("„\U0001F600“"))) << errors()[0].toStdString();
        EXPECT_TRUE(errors()[0].contains("„Orig. název“")) << errors()[0].toStdString();
        // Half of such a pair cannot be encoded alone and tends to end up as the replacement
        // character, so its absence is checked too.
        EXPECT_FALSE(errors()[0].contains(QChar::ReplacementCharacter));
        click(editor->Label4);
    });
}

TEST_F(Form8Test, TakenCdNumberIsNamedButMayStillBeSaved)
{
    // Title order: the alphabetically last film stands on CD 2, so 3 is proposed, which "Bouře" has.
    start({{1, "Anděl", "", "", ""}, {3, "Bouře", "", "", ""}, {2, "Žár", "", "", ""}});
    DM->ditpodleNzvufilnu1Click();
    withDialog<TForm8>(newByButton, [&](TForm8* editor) {
        EXPECT_EQ(editor->DBEdit1->text(), "3");
        // The note is there as soon as the editor opens, before anything is typed, and names the
        // film that holds the number.
        EXPECT_TRUE(editor->cdTakenNote->text().contains("„Bouře“")) << editor->cdTakenNote->text().toStdString();
        editor->DBEdit1->setFocus();
        editor->DBEdit1->selectAll();
        typeText(editor, "4");
        // 4 is free, so the note goes away while the focus is still in the field. It follows the
        // typing and does not wait for the field to be left.
        EXPECT_EQ(editor->cdTakenNote->text(), "");
        editor->DBEdit1->selectAll();
        typeText(editor, "1");
        EXPECT_TRUE(editor->cdTakenNote->text().contains("„Anděl“"));
        editor->DBEdit8->setFocus();
        typeText(editor, "Cesta");
        click(editor->Label2);
    });
    EXPECT_EQ(films()->recordCount(), 4) << "a taken number is allowed";
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();

    // A changed film's own number is not "taken".
    ASSERT_TRUE(films()->locate("CisloCD", 3));
    withDialog<TForm8>(change, [&](TForm8* editor) {
        EXPECT_EQ(editor->cdTakenNote->text(), "");
        click(editor->Label4);
    });
}

TEST_F(Form8Test, SaveIntoALockedTableKeepsTheEntryForASecondTry)
{
    start({{1, "Anděl", "Angel", "", ""}});
    withDialog<TForm8>(newByButton, [&](TForm8* editor) {
        typeText(editor, "Pelíšky");
        // Another program holds the table file locked for writing.
        auto other = std::make_unique<OtherProgram>("vidrolfm.db");
        ASSERT_EQ(other->exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        click(editor->Label2);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(errors().size(), 1);
        // The refused record is still being inserted with its text in place, so the second click
        // can post the same entry.
        EXPECT_EQ(films()->state(), store::DataSetState::Insert);
        EXPECT_EQ(editor->DBEdit8->text(), "Pelíšky");
        // Destroying the other program gives up its lock. The transaction changed nothing, so the
        // table is as it was before.
        other.reset();
        click(editor->Label2);
    });
    // One film more, not two: the failed first try left nothing in the table.
    EXPECT_EQ(films()->recordCount(), 2);
    EXPECT_EQ(films()->field("TitulCZ").asString(), "Pelíšky");
}

TEST_F(Form8Test, WaitForALockedTableShowsAndEndsWithTheMessage)
{
    start({{1, "Anděl", "Angel", "", ""}});
    // The two flags start as true and are and-ed at every look, so a single wrong look turns them
    // false for good. With no looks at all they would stay true, which is why the looks are
    // counted and checked as well.
    struct Seen {
        int looks = 0;
        bool busyCursor = true;
        bool statusNamesFile = true;
        int paints = 0;
    } seen;
    // Counts paints of the main window's status bar while the save waits.
    struct PaintCounter : QObject {
        int* paints;
        explicit PaintCounter(int* p) : paints(p) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            *paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter(&seen.paints);
    withDialog<TForm8>(newByButton, [&](TForm8* editor) {
        typeText(editor, "Pelíšky");
        auto other = std::make_unique<OtherProgram>("vidrolfm.db");
        ASSERT_EQ(other->exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        const QString statusBefore = Form1->StatusBar1->text(0);
        QTimer look;
        // At 200 ms apart, the five looks demanded below need a wait of about a second, and the
        // timer fires only if the save lets events through.
        look.setInterval(200);
        QObject::connect(&look, &QTimer::timeout, [&] {
            ++seen.looks;
            const QCursor* cursor = QApplication::overrideCursor();
            // overrideCursor() is null when no override is set, so the pointer is tested before
            // its shape. A missing cursor counts as not busy.
            seen.busyCursor &= cursor && cursor->shape() == Qt::WaitCursor;
            seen.statusNamesFile &= Form1->StatusBar1->text(0).contains("„vidrolfm.db“");
            // Asks for a repaint, so there is something to paint at each look. It is drawn during
            // the save only if the wait handles events.
            Form1->StatusBar1->update();
        });
        Form1->StatusBar1->installEventFilter(&counter);
        // The timer starts just before the click and stops right after it, so the looks fall
        // inside the wait. A later look would find the cursor and the text already restored.
        look.start();
        click(editor->Label2);
        look.stop();
        Form1->StatusBar1->removeEventFilter(&counter);
        other.reset();

        EXPECT_GE(seen.looks, 5) << "the event loop ran through the wait";
        EXPECT_TRUE(seen.busyCursor);
        EXPECT_TRUE(seen.statusNamesFile);
        EXPECT_GT(seen.paints, 0);
        ASSERT_EQ(errors().size(), 1);
        EXPECT_TRUE(errors()[0].contains("uzamčen")) << errors()[0].toStdString();
        // Gives the event loop a short turn before checking that the cursor and the status text
        // are back to what they were.
        QTest::qWait(20);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(Form1->StatusBar1->text(0), statusBefore);
        click(editor->Label4);
    });
}

TEST_F(Form8Test, SaveWritesOnlyWhatTheUserChanged)
{
    start({{1, "Anděl", "Angel", "", ""}, {2, "Bez délky", "", "", ""}});
    setFilmLength(1, QTime(1, 5));
    // The other program is a temporary that is gone at the end of the statement, so it holds no
    // lock when the editor saves.
    const auto otherProgram = [](const char* sql) {
        ASSERT_EQ(OtherProgram("vidrolfm.db").exec(sql), SQLITE_OK);
    };

    // Another program sets length and CD count while only the title is edited: both stay.
    ASSERT_TRUE(films()->locate("CisloCD", 1));
    withDialog<TForm8>(change, [&](TForm8* editor) {
        // Runs after the editor has loaded the film, so the editor still shows 1:05 while the file
        // already says 2:10. Writing back every field would undo the foreign change.
        otherProgram("UPDATE vidrolfm SET Delka='02:10:00', PocetCD=4 WHERE CisloCD=1");
        editor->DBEdit8->setFocus();
        editor->DBEdit8->selectAll();
        typeText(editor, "Andělé");
        click(editor->Label2);
    });
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
    EXPECT_EQ(films()->field("TitulCZ").asString(), "Andělé");
    EXPECT_EQ(films()->field("Delka").asTime(), QTime(2, 10));
    EXPECT_EQ(films()->field("PocetCD").asInteger(), 4);

    // A film without a length keeps none when the length is not touched.
    ASSERT_TRUE(films()->locate("CisloCD", 2));
    // Here empty boxes do not turn into 0:00 as they do for a new film: an untouched length is not
    // written, so null stays null.
    withDialog<TForm8>(change, [&](TForm8* editor) { click(editor->Label2); });
    EXPECT_TRUE(films()->field("Delka").isNull());
    EXPECT_TRUE(films()->field("PocetCD").isNull());

    // Both changed the length: the editor is refused with a message, nothing is overwritten.
    ASSERT_TRUE(films()->locate("CisloCD", 1));
    withDialog<TForm8>(change, [&](TForm8* editor) {
        // The editor loaded 2:10 and the file now says 3:00. Typing 30 minutes asks for 2:30, so
        // both sides changed the same field and neither value can be taken silently.
        otherProgram("UPDATE vidrolfm SET Delka='03:00:00' WHERE CisloCD=1");
        editor->Edit2->setFocus();
        editor->Edit2->selectAll();
        typeText(editor, "30");
        click(editor->Label2);
        EXPECT_TRUE(editor->isVisible());
        click(editor->Label4);
    });
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains("mezitím změnil jiný program")) << errors().first().toStdString();
    // Reads the table again, so the check sees what the file holds and not values kept from before
    // the foreign update.
    films()->refresh();
    EXPECT_EQ(films()->field("Delka").asTime(), QTime(3, 0));
}

TEST_F(Form8Test, LanguageListIsReadAtEachOpening)
{
    start({{1, "Anděl", "Angel", "", ""}});
    QStringList items;
    // Ends by cancelling, so it can be the whole lambda of one opening or the last step of
    // another. Anything else to be read from the editor must be read before it.
    const auto readItems = [&](TForm8* editor) {
        items.clear();
        for (int i = 0; i < editor->DBComboBox3->count(); ++i)
            items << editor->DBComboBox3->itemText(i);
        click(editor->Label4);
    };
    // Written while the program is already running, so the names can appear only if the editor
    // reads the file when it opens.
    store::catalogue::writeLanguageList("lang.lst", {"Čeština", "Němčina"});
    withDialog<TForm8>(change, readItems);
    EXPECT_EQ(items, QStringList({"Čeština", "Němčina"}));

    // Missing: the error is shown, the list stays empty, the running time is still read.
    ASSERT_TRUE(QFile::remove("lang.lst"));
    setFilmLength(1, QTime(1, 30));
    QString hours;
    withDialog<TForm8>(change, [&](TForm8* editor) {
        QTest::qWait(10);
        hours = editor->Edit1->text();
        readItems(editor);
    });
    // The list was cleared at the second opening. Had that editor not opened, the two names from
    // the first would still be here and the check would fail.
    EXPECT_TRUE(items.isEmpty());
    EXPECT_EQ(hours, "1");
    EXPECT_EQ(errors().size(), 1);
    // value(0) gives an empty string when there is no message, so the test fails cleanly where
    // indexing would go out of range.
    EXPECT_TRUE(errors().value(0).contains("lang.lst")) << errors().value(0).toStdString();
}

} // namespace
