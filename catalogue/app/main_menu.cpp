// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu of the data module: every item of the fixed table with its
// name, caption, shortcut and handler. The items that other parts of the
// program add after start-up are in menu_additions.cpp, backup_commands.cpp
// and searchandloanmenus.cpp.
#include "datamodule.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// An item that runs `handler` of the data module.
QAction* item(TDM& dm, QMenu* menu, const char* name, const QString& caption, void (TDM::*handler)(),
              const QKeySequence& shortcut = {})
{
    auto* action = menu->addAction(caption);
    action->setObjectName(name);
    // An item given no shortcut gets an empty sequence, which means none.
    action->setShortcut(shortcut);
    // The module is the connection's context object, so the connection and the reference captured
    // in it end when the module is destroyed. The checked flag of triggered is dropped, as the
    // handlers take no argument.
    QObject::connect(action, &QAction::triggered, &dm, [&dm, handler] { (dm.*handler)(); });
    return action;
}

// A checkable item of the sort submenu.
QAction* sortItem(TDM& dm, QMenu* menu, const char* name, const QString& caption, void (TDM::*handler)())
{
    auto* action = menu->addAction(caption);
    action->setObjectName(name);
    // The two orders share no QActionGroup: their handlers set one mark and clear the other
    // themselves.
    action->setCheckable(true);
    // The menu toggles a checkable item before its handler runs; the marks must
    // change only when the handler gets as far as selecting the order.
    QObject::connect(action, &QAction::triggered, &dm, [&dm, action, handler](bool checked) {
        // Puts back the state from before the click. Choosing the order already marked arrives
        // here with checked false, and the mark is set again. ditpodleNzvufilnu1Click may return
        // early while a sort is awaited, and the marks then still match the order in use.
        // setChecked does not emit triggered, so this cannot call itself.
        action->setChecked(!checked);
        (dm.*handler)();
    });
    return action;
}

} // namespace

// Called from the constructor before the tables are opened. The order of the statements is the
// order on screen. The object names are lookup keys: appendCatalogueMenuItems and
// addSearchAndLoanOverviewItems find menus and separators by them, so a name changed here must
// change there too. A new shortcut must differ from those below and from Ctrl+Z, Ctrl+Y, Ctrl+F
// and Shift+F5, which are added later, because Qt does not trigger an action on an ambiguous key.
void TDM::buildMenu()
{
    // The module is a QObject and not a widget, so it cannot serve as the bar's parent.
    MainMenu = new QMenuBar;
    MainMenu->setObjectName("MainMenu");
    const auto menu = [this](QMenu* parent, const char* name, const QString& caption) {
        QMenu* m = parent ? parent->addMenu(caption) : MainMenu->addMenu(caption);
        m->setObjectName(name);
        // The menu and the action that opens it carry the same name, so a lookup has to tell them
        // apart by the type it asks for.
        m->menuAction()->setObjectName(name);
        return m;
    };
    const auto separator = [](QMenu* m, const char* name) { m->addSeparator()->setObjectName(name); };

    QMenu* program = menu(nullptr, "Program1", "&Soubor");
    QMenu* exports = menu(program, "Export1", "&Export dat");
    item(*this, exports, "ExportdoCVS1", "Export do CSV ...", &TDM::ExportdoCVS1Click);
    item(*this, exports, "ExportdoTXT1", "Export do TXT ...", &TDM::ExportdoTXT1Click);
    // Anchor for a later addition: "Import dat…" is inserted just before this separator.
    separator(program, "N7");
    item(*this, program, "Konec1", "Konec", &TDM::Konec1Click, QKeySequence(Qt::ALT | Qt::Key_F4));

    // addUndoItems later puts undo, redo and a separator in front of whatever action comes first
    // here.
    QMenu* edits = menu(nullptr, "pravy1", "Úpr&avy");
    QMenu* moves = menu(edits, "Orientacevzznamech1", "Orientace v záznamech");
    item(*this, moves, "Dalzznam1", "Další záznam", &TDM::Dalzznam1Click, QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    item(*this, moves, "Pedchozzznsm1", "Předchozí záznam", &TDM::Pedchozzznsm1Click,
         QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    separator(moves, "N9");
    item(*this, moves, "Skoknaprvnzznam1", "První záznam", &TDM::Skoknaprvnzznam1Click,
         QKeySequence(Qt::CTRL | Qt::Key_Home));
    item(*this, moves, "Skoknaposlednzznam1", "Poslední záznam", &TDM::Skoknaposlednzznam1Click,
         QKeySequence(Qt::CTRL | Qt::Key_End));
    separator(edits, "N3");
    item(*this, edits, "Vloitnovzznam1", "Nový záznam", &TDM::Vloitnovzznam1Click,
         QKeySequence(Qt::CTRL | Qt::Key_Insert));
    item(*this, edits, "Odstranitaktulnzznam1", "Vymazat záznam", &TDM::Odstranitaktulnzznam1Click,
         QKeySequence(Qt::CTRL | Qt::Key_Delete));

    QMenu* search = menu(nullptr, "Vbry1", "&Hledat");
    item(*this, search, "HledatdleslaCD1", "Hledat CD", &TDM::HledatdleslaCD1Click, QKeySequence(Qt::Key_F2));
    item(*this, search, "Hledatdlenzvu1", "Hledat film", &TDM::Hledatdlenzvu1Click, QKeySequence(Qt::Key_F3));
    separator(search, "N6");
    item(*this, search, "Vbrdlenru1", "Seznamy žánrů", &TDM::Vbrdlenru1Click, QKeySequence(Qt::SHIFT | Qt::Key_F3));
    separator(search, "N11");
    item(*this, search, "Seznamfilm1", "Seznam filmů", &TDM::Seznamfilm1Click, QKeySequence(Qt::Key_F10));

    // The later "Přehled půjček" item is attached by exactly this name and is left out when no
    // menu has it.
    QMenu* lending = menu(nullptr, "Pj4ov8n91", "&Půjčování");
    item(*this, lending, "PjitVrtit1", "Zapůjčit / vrátit CD", &TDM::PjitVrtit1Click,
         QKeySequence(Qt::CTRL | Qt::Key_B));
    item(*this, lending, "Hromadnpjovnvracen1", "Hromadné půjčování / vracení", &TDM::Hromadnpjovnvracen1Click,
         QKeySequence(Qt::CTRL | Qt::Key_X));
    separator(lending, "N4");
    item(*this, lending, "iskseznamuvypjenchCD1", "Tisk seznamu vypůjčených filmů", &TDM::iskseznamuvypjenchCD1Click,
         QKeySequence(Qt::CTRL | Qt::Key_R));
    separator(lending, "N5");
    item(*this, lending, "Zobrazitpanelhistoriepjovn1", "Zobrazit panel historie půjčování",
         &TDM::Zobrazitpanelhistoriepjovn1Click, QKeySequence(Qt::Key_F5));

    QMenu* outputs = menu(nullptr, "isk1", "Výs&tupy");
    item(*this, outputs, "iskseznamufilm1", "Tisk &seznamu filmů", &TDM::iskseznamufilm1Click,
         QKeySequence(Qt::CTRL | Qt::Key_P));
    item(*this, outputs, "iskdetailnhoseznamufilm1", "Tisk &detailního seznamu filmů", &TDM::iskdetailnhoseznamufilm1Click);
    separator(outputs, "N1");
    item(*this, outputs, "iskobalunaCD1", "Tisk obalu na &CD", &TDM::iskobalunaCD1Click);

    QMenu* options = menu(nullptr, "Nastaven1", "&Nastavení");
    QMenu* presets = menu(options, "Vbru1", "Přednastavení výběrů");
    item(*this, presets, "Nastavenvbrunr1", "Nastavení výběru žánrů", &TDM::Nastavenvbrunr1Click);
    item(*this, presets, "Nastavenvbrujazyk1", "Nastavení výběru jazyků", &TDM::Nastavenvbrujazyk1Click);
    item(*this, presets, "Nastavenvbrurovnkvality1", "Nastavení výběru kvality", &TDM::Nastavenvbrurovnkvality1Click);
    separator(options, "N2");
    QMenu* sorting = menu(options, "dnfilm1", "Třídění filmů");
    // Both sort items are kept in members because each sort handler changes the marks of both.
    ditpodleNzvufilnu1 = sortItem(*this, sorting, "ditpodleNzvufilnu1", "Třídit podle \"&Názvu filmu\"",
                                  &TDM::ditpodleNzvufilnu1Click);
    zenpodleslaCD1 = sortItem(*this, sorting, "zenpodleslaCD1", "Třídit podle \"&CD\"", &TDM::zenpodleslaCD1Click);
    // Matches the index_CD order that the constructor set before calling this. Setting the mark
    // runs no handler.
    zenpodleslaCD1->setChecked(true);
    separator(options, "N10");
    Zobrazenstavovhodku1 = item(*this, options, "Zobrazenstavovhodku1", "Zobrazení stavového řádku",
                                &TDM::Zobrazenstavovhodku1Click);
    separator(options, "N8");
    item(*this, options, "Uloitsouasnnastaven1", "Uložit současné nastavení", &TDM::Uloitsouasnnastaven1Click);

    QMenu* help = menu(nullptr, "Npovda1", "Nápo&věda");
    item(*this, help, "Informaceoprogramu1", "Informace o programu", &TDM::Informaceoprogramu1Click);
}
