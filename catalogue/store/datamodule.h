// The data module: owns the catalogue's table cursors, the loan history query,
// the main menu and the clock, and runs every menu command (those that act on
// windows are defined beside the windows).
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>

class DataSource;
class FilmDisplay;
class QAction;
class QFileDialog;
class QMenu;
class QMenuBar;
class QTimer;
class QWidget;

namespace store {
class Query;
class Table;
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

    // Menu items the handlers and tests reach by name.
    QAction* ditpodleNzvufilnu1;
    QAction* zenpodleslaCD1;
    QAction* Zobrazenstavovhodku1;

    void Skoknaprvnzznam1Click();
    void Pedchozzznsm1Click();
    void Dalzznam1Click();
    void Skoknaposlednzznam1Click();
    void ditpodleNzvufilnu1Click();
    void zenpodleslaCD1Click();
    void vidrolfmAfterPost();
    void UpdateStav();
    // Stav as UpdateStav builds it from the current film's four flags.
    QString stavText() const;
    void Timer1Timer();
    // Shows what other programs changed in the film table or the loan log:
    // the current film, the lending display, the history and the grid.
    void showOutsideChanges();
    void Zobrazenstavovhodku1Click();
    void Konec1Click();
    void Uloitsouasnnastaven1Click();
    void PjitVrtit1Click();
    void Hromadnpjovnvracen1Click();
    void Zobrazitpanelhistoriepjovn1Click();
    // Exports (file menu).
    void ExportdoCVS1Click();
    void ExportdoTXT1Click();
    // Printed lists and the genre list window.
    void iskseznamufilm1Click();
    void iskdetailnhoseznamufilm1Click();
    void iskobalunaCD1Click();
    void iskseznamuvypjenchCD1Click();
    void Vbrdlenru1Click();

    // The film list and the preset windows.
    void Seznamfilm1Click();
    void Nastavenvbrunr1Click();
    void Nastavenvbrujazyk1Click();
    void Nastavenvbrurovnkvality1Click();
    void Informaceoprogramu1Click();

    // Film editor, delete question and the two searches.
    void Vloitnovzznam1Click();
    void Odstranitaktulnzznam1Click();
    void HledatdleslaCD1Click();
    void Hledatdlenzvu1Click();

private:
    bool waitingForTitleOrder_ = false;
    QTimer* fileWatch_;
    FilmDisplay* display_;
    void buildMenu();
    QAction* item(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler,
                  const QKeySequence& shortcut = {});
    QAction* sortItem(QMenu* menu, const char* name, const QString& caption, void (TDM::*handler)());
};

extern TDM* DM;
