// SPDX-License-Identifier: GPL-2.0-or-later
// "Hledat všude" (Ctrl+F) after the items of "Hledat", "Přehled půjček"
// (Shift+F5) after those of "Půjčování".
#include "searchandloanmenus.h"

#include "datamodule.h"
#include "form1.h"
#include "loanoverviewwindow.h"
#include "searchwindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Appends one item to each of two existing menus and handles the end of the two windows they open.
// A menu is found by its object name and gets a named separator and then the action; when no menu
// has that name, nothing is added or reported. DM and Form1 must exist before the items are added,
// and the windows are deleted while DM still lives.
void append(const char* menuName, const char* separatorName, const char* name, const QString& caption,
            const QKeySequence& shortcut, std::function<void()> handler)
{
    auto* menu = DM->MainMenu->findChild<QMenu*>(menuName);
    if (!menu)
        return;
    menu->addSeparator()->setObjectName(separatorName);
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, DM, std::move(handler));
}

}

void addSearchAndLoanOverviewItems()
{
    // Both windows come before the items, whose handlers capture these pointers.
    auto* search = new SearchEverywhereWindow(Form1);
    auto* overview = new LoanOverviewWindow(Form1);
    append("Vbry1", "NHledatvsude", "Hledatvsude1", "Hledat všude", QKeySequence(Qt::CTRL | Qt::Key_F),
           [search] { search->showAndFocus(); });
    append("Pj4ov8n91", "NPrehledpujcek", "Prehledpujcek1", "Přehled půjček", QKeySequence(Qt::SHIFT | Qt::Key_F5),
           [overview] { overview->showAndRaise(); });
}

void removeSearchAndLoanOverviewWindows()
{
    // Nulling the pointer makes a second call harmless, as deleting null does nothing.
    delete SearchWindow;
    SearchWindow = nullptr;
    delete LoanOverviewForm;
    LoanOverviewForm = nullptr;
}
