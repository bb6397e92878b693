// SPDX-License-Identifier: GPL-2.0-or-later
// The data module: owns the catalogue's table cursors, the loan history query,
// the main menu and the clock. Its operations on the tables are defined in
// store/datamodule.cpp; its making, its menu and every menu handler in app/,
// the only layer that knows the windows the handlers open.
#pragma once

#include <QObject>
#include <QString>

class DataSource;
class FilmDisplay;
class QAction;
class QFileDialog;
class QMenuBar;
class QTimer;
class QWidget;

namespace store {
class Query;
class Table;
namespace undo {
class UndoHistory;
}
}

class TDM : public QObject {
    Q_OBJECT
public:
    // Opens the tables in the working directory; a table that cannot be opened
    // throws StoreError. `display` (the main window, also the parent) must
    // exist already and outlive the data module.
    TDM(FilmDisplay& display, QWidget* window);
    ~TDM() override;

    store::Table* vidrolfm;
    DataSource* vidrolfms;
    store::Table* quality;
    DataSource* qualitys;
    store::Table* Pujcovna;
    store::Query* PujcovnaSQL;
    DataSource* PujcovnaSQLS;
    store::Table* zanr;
    DataSource* zanrs;
    QMenuBar* MainMenu;
    QTimer* Timer1;
    QFileDialog* SaveDialog1;
    QFileDialog* SaveDialog2;
    // This run's changes for "Zpět" and "Znovu".
    store::undo::UndoHistory* undoHistory;

    // Menu items the handlers and tests reach by name.
    QAction* ditpodleNzvufilnu1;
    QAction* zenpodleslaCD1;
    QAction* Zobrazenstavovhodku1;

    // Operations on the tables (store/datamodule.cpp).
    void vidrolfmAfterPost();
    void UpdateStav();
    // Stav as UpdateStav builds it from the current film's four flags.
    QString stavText() const;
    void Timer1Timer();
    // Shows what other programs changed in the film table or the loan log:
    // the current film, the lending display, the history and the grid.
    void showOutsideChanges();

    // "Soubor" (app/file_commands.cpp).
    void ExportdoCVS1Click();          // "Export do CSV ..."
    void ExportdoTXT1Click();          // "Export do TXT ..."
    void Konec1Click();                // "Konec"
    // "Úpravy" (app/edit_commands.cpp).
    void Zpet1Click();                 // "Zpět" (Ctrl+Z)
    void Znovu1Click();                // "Znovu" (Ctrl+Y)
    void Dalzznam1Click();             // "Další záznam"
    void Pedchozzznsm1Click();         // "Předchozí záznam"
    void Skoknaprvnzznam1Click();      // "První záznam"
    void Skoknaposlednzznam1Click();   // "Poslední záznam"
    void Vloitnovzznam1Click();        // "Nový záznam"
    void Odstranitaktulnzznam1Click(); // "Vymazat záznam"
    // "Hledat" (app/search_commands.cpp).
    void HledatdleslaCD1Click();       // "Hledat CD"
    void Hledatdlenzvu1Click();        // "Hledat film"
    void Vbrdlenru1Click();            // "Seznamy žánrů"
    void Seznamfilm1Click();           // "Seznam filmů"
    // "Půjčování" (app/lending_commands.cpp).
    void PjitVrtit1Click();                  // "Zapůjčit / vrátit CD"
    void Hromadnpjovnvracen1Click();         // "Hromadné půjčování / vracení"
    void iskseznamuvypjenchCD1Click();       // "Tisk seznamu vypůjčených filmů"
    void Zobrazitpanelhistoriepjovn1Click(); // "Zobrazit panel historie půjčování"
    // "Výstupy" (app/print_commands.cpp).
    void iskseznamufilm1Click();          // "Tisk &seznamu filmů"
    void iskdetailnhoseznamufilm1Click(); // "Tisk &detailního seznamu filmů"
    void iskobalunaCD1Click();            // "Tisk obalu na &CD"
    // "Nastavení" (app/settings_commands.cpp).
    void Nastavenvbrunr1Click();          // "Nastavení výběru žánrů"
    void Nastavenvbrujazyk1Click();       // "Nastavení výběru jazyků"
    void Nastavenvbrurovnkvality1Click(); // "Nastavení výběru kvality"
    void ditpodleNzvufilnu1Click();       // "Třídit podle "&Názvu filmu""
    void zenpodleslaCD1Click();           // "Třídit podle "&CD""
    void Zobrazenstavovhodku1Click();     // "Zobrazení stavového řádku"
    void Uloitsouasnnastaven1Click();     // "Uložit současné nastavení"
    // "Nápověda" (app/help_commands.cpp).
    void Informaceoprogramu1Click();      // "Informace o programu"

private:
    bool waitingForTitleOrder_ = false;
    QTimer* fileWatch_;
    FilmDisplay* display_;
    // The menu of every item above (app/main_menu.cpp).
    void buildMenu();
};

extern TDM* DM;
