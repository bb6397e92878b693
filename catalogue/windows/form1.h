// SPDX-License-Identifier: GPL-2.0-or-later
// The main window: film list on the left, the current film's details, flags,
// notes and lending state on the right, eight command buttons and a status bar.
#pragma once

#include "film_display.h"
#include "shadowcaption.h"

#include <QMainWindow>
#include <QSize>
#include <QString>
#include <optional>

class DBGrid;
class DBMemo;
class DBText;
class GridRow;
class HintTracker;
class Panel;
class QColor;
class QLabel;
class StatusBar;
class TDM;

class TForm1 : public QMainWindow, public FilmDisplay {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    void attachDataModule(TDM& dm) override;
    void detachDataModule() override;
    void showFlags(bool subtitles, bool dubbing, bool stereo, bool dolby) override;
    void showLending(bool lentOut) override;
    void showClock(const QString& text) override;

    // Right column.
    Panel* Panel2;
    Panel* Panel3;
    Panel* Panel4;
    Panel* Panel24;
    ShadowCaption editCaption;        // Label45 / Label44
    Panel* Panel19;
    Panel* Panel20;
    Panel* Panel21;
    Panel* Panel22;
    Panel* Panel23;
    Panel* Panel5;
    Panel* Panel6;
    DBMemo* DBMemo1;
    Panel* Panel7;
    Panel* Panel8;
    Panel* Panel9;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label4;
    DBText* DBText1;
    DBText* DBText2;
    Panel* Panel10;
    Panel* Panel11;
    Panel* Panel12;
    Panel* Panel13;
    Panel* Panel14;
    Panel* Panel15;
    Panel* Panel16;
    Panel* Panel17;
    Panel* Panel18;
    QLabel* Label28;
    QLabel* Label29;
    StatusBar* StatusBar1;
    // List area.
    Panel* Panel25;
    Panel* Panel28;
    Panel* Panel29;
    QLabel* Label46;
    QLabel* Label47;
    Panel* Panel33;
    Panel* Panel31;
    Panel* Panel32;
    Panel* Panel30;
    DBGrid* DBGrid2;

    // Command buttons; all but "KONEC" and "ZMĚNA" run a menu command of the
    // data module through the signal below.
    void Label30Click();  // "Předchozí"
    void Label31Click();  // "Další"
    void Label32Click();  // "Nový"
    void Label33Click();  // "Odstranit"
    void Label2Click();   // "Zapůjčit" / "Vrátit"
    void Label7Click();   // "Hledat film"
    void Label5Click();   // "Hledat CD"
    void Label6Click();   // "KONEC"
    void Panel24Click();  // "ZMĚNA"
    // Flag buttons.
    void LMDSpeedButton9DblClick();   // "Dolby"
    void LMDSpeedButton10DblClick();  // "Stereo"
    void LMDSpeedButton11DblClick();  // "Titulky"
    void LMDSpeedButton12DblClick();  // "Dubbing"
    // Title modes.
    void Panel31Click();  // "CZ"
    void Panel32Click();  // "ORIG"

    void FormCreate();
    void FormResize();
    void DBGrid2GetCellParams(const GridRow& row, const QString& fieldName, QColor& font, QColor& background);
    void DisplayHint(const QString& hint);

    // The status bar's visibility as the user set it (also while the window is hidden).
    bool statusBarShown() const;
    void setStatusBarShown(bool shown);
    // The field the second list column shows ("TitulCZ" in CZ mode).
    QString titleField() const;

signals:
    // The command buttons' menu commands; start-up connects each to the data
    // module's handler named beside it (app/startup.cpp).
    void previousFilmClicked();  // Pedchozzznsm1Click
    void nextFilmClicked();      // Dalzznam1Click
    void newFilmClicked();       // Vloitnovzznam1Click
    void deleteFilmClicked();    // Odstranitaktulnzznam1Click
    void lendOrReturnClicked();  // PjitVrtit1Click
    void findTitleClicked();     // Hledatdlenzvu1Click
    void findCdClicked();        // HledatdleslaCD1Click

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDetails();
    void buildFlags();
    void buildNotes();
    void buildLending();
    void buildButtons();
    void buildList();
    Panel* header(QWidget* parent, const QString& hint, const QString& caption, QPoint lift);
    Panel* commandButton(int left, int top, const QString& caption, const QString& hint, void (TForm1::*handler)(),
                         QLabel** dark = nullptr, QLabel** white = nullptr);
    Panel* flagButton(int left, int width, const QString& caption, const QString& hint,
                      quint32 colour, void (TForm1::*handler)());
    void toggleFlag(const char* field);
    // The minimum outer size less the window frame, once the frame is known.
    void applyMinimumSize();
    void setOuterSize(QSize outer);
    void centre();
    // Moves a restored window wholly back onto the desktop.
    void keepOnScreen();

    HintTracker* hints_ = nullptr;
    QWidget* client_ = nullptr;
    bool statusBarShown_ = true;
    // Outer size, centring and the place on the desktop chosen before the window frame was known.
    std::optional<QSize> pendingOuterSize_;
    bool pendingCentre_ = false;
    bool pendingKeepOnScreen_ = false;
};

extern TForm1* Form1;
