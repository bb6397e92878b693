// SPDX-License-Identifier: GPL-2.0-or-later
// "Zpět" and "Znovu" head "Úpravy", named after the step each would replay;
// "Import dat…" goes before the separator above "Konec"; "Statistika" after a
// separator at the end of "Výstupy".
#include "menu_additions.h"

#include "backup_commands.h"
#include "catalogue_figures.h"
#include "datamodule.h"
#include "form1.h"
#include "import_command.h"
#include "show_store_error.h"
#include "statistics_window.h"
#include "store_error.h"
#include "table.h"
#include "text_undo_keys.h"
#include "undo_history.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction* newItem(QMenu* menu, const char* name, const QString& caption, void (*command)())
{
    auto* action = new QAction(caption, menu);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, menu, command);
    return action;
}

void importDataCommand()
{
    const store::undo::UndoHistory::Scope step(*DM->undoHistory, store::undo::StepKind::Import);
    runImportCommand(Form1, *DM->vidrolfm, [] { backUpBeforeChange(store::backup::Kind::BeforeImport); });
}

QAction* replayItem(QMenu* menu, const char* name, const QKeySequence& shortcut, void (TDM::*handler)())
{
    auto* action = new QAction(menu);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, DM, [handler] { (DM->*handler)(); });
    return action;
}

// "Zpět: smazání filmu „Obecná škola“", or a plain disabled "Zpět".
void showStep(QAction* action, const QString& verb, const QString& label)
{
    action->setText(label.isEmpty() ? verb : verb + ": " + label);
    action->setEnabled(!label.isEmpty());
}

void addUndoItems()
{
    QMenu* edits = DM->MainMenu->findChild<QMenu*>("pravy1");
    QAction* first = edits->actions().value(0);
    QAction* undo = replayItem(edits, "Zpet1", QKeySequence(Qt::CTRL | Qt::Key_Z), &TDM::Zpet1Click);
    QAction* redo = replayItem(edits, "Znovu1", QKeySequence(Qt::CTRL | Qt::Key_Y), &TDM::Znovu1Click);
    edits->insertActions(first, {undo, redo});
    edits->insertSeparator(first)->setObjectName("N13");
    store::undo::UndoHistory* history = DM->undoHistory;
    const auto update = [undo, redo, history] {
        showStep(undo, "Zpět", history->undoLabel());
        showStep(redo, "Znovu", history->redoLabel());
    };
    QObject::connect(history, &store::undo::UndoHistory::changed, undo, update);
    // A step still open (its commits reported, the event loop not yet back) names itself too.
    QObject::connect(edits, &QMenu::aboutToShow, undo, update);
    update();
    keepTextUndoKeys(Form1);
}

// The figures of a large catalogue take a moment: a busy cursor meanwhile.
CatalogueFigures countFiguresBusy()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        CatalogueFigures figures = countFigures(*DM->vidrolfm, *DM->zanr, *DM->Pujcovna, QDate::currentDate());
        QApplication::restoreOverrideCursor();
        return figures;
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
}

void statisticsCommand()
{
    try {
        const CatalogueFigures figures = countFiguresBusy();
        StatisticsWindow(Form1, figures).exec();
    } catch (const store::StoreError& error) {
        showStoreError(error);
    }
}

} // namespace

void appendCatalogueMenuItems()
{
    addUndoItems();

    QMenu* program = DM->MainMenu->findChild<QMenu*>("Program1");
    QAction* beforeEnd = program->findChild<QAction*>("N7");
    program->insertAction(beforeEnd, newItem(program, "Importdat1", "Import dat…", &importDataCommand));

    QMenu* outputs = DM->MainMenu->findChild<QMenu*>("isk1");
    outputs->addSeparator()->setObjectName("N12");
    outputs->addAction(newItem(outputs, "Statistika1", "Statistika", &statisticsCommand));
}

