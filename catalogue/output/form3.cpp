// SPDX-License-Identifier: GPL-2.0-or-later
// Building the genre list window and its search and print handlers.
#include "form3.h"

#include "bgrcolor.h"
#include "clickfilter.h"
#include "dataset.h"
#include "datasource.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "form1colours.h"
#include "form2.h"
#include "formbackground.h"
#include "formfont.h"
#include "panel.h"
#include "query.h"
#include "shadowcaption.h"
#include "show_store_error.h"
#include "store_error.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

namespace {

// Every film whose genre equals the chosen one in upper case, by CD number; the
// genre is bound.
const char* const kGenreQuery = "select * from vidrolfm where upper(zanr)=upper(:zanr) order by cislocd";

// Makes a coloured bar with a centred, shadowed caption. The bar is a child of `parent`, so Qt
// deletes it along with the window.
Panel* headerBar(QWidget* parent, QRect geometry, const QString& caption)
{
    auto* panel = new Panel(parent, form1colour::header);
    panel->setGeometry(geometry);
    ShadowCaption::centred(panel, caption, formFont(12, true), {1, 2});
    return panel;
}
}

// Builds the window around the report holder's query instead of one of its own: grid, details and
// check boxes all listen to reports.DataSource1, so a search or a print that reopens Query1
// changes them together. `reports` is kept by reference and must outlive the dialog, while
// `genres` is read only during construction to fill the combo box.
TForm3::TForm3(store::DataSet& genres, TForm2& reports, QWidget* parent) : QDialog(parent), reports_(reports)
{
    setObjectName("Form3");
    setWindowTitle("Seznam filmů určitého žánru");
    setFont(formFont(11));
    setFixedSize(633, 486);
    setFormBackground(*this, form1colour::frame);

    auto* gridPanel = new Panel(this, form1colour::body);
    gridPanel->setGeometry(5, 5, 335, 476);
    DBGrid1 = new DBGrid(gridPanel);
    DBGrid1->setGeometry(5, 5, 325, 466);
    DBGrid1->setBackground(bgrColor(form1colour::body));
    DBGrid1->setCellFont(formFont(11, true));
    DBGrid1->setTitleFont(formFont(11));
    DBGrid1->setColumns({
        {"CisloCD", "CD", Qt::AlignCenter, 31, form1colour::cdCell, form1colour::cdTitle, true, 0},
        {"TitulCZ", " Český název filmu", Qt::AlignLeft | Qt::AlignVCenter, 270, form1colour::titleCell,
         form1colour::titleTitle, true, 0},
    });
    // Until the first search the grid shows what Query1 holds at that moment: all films after
    // start, or the rows of the last print or search.
    DBGrid1->setDataSource(reports.DataSource1);

    auto* right = new QWidget(this);
    // The window is fixed, so positions are plain numbers: the left panel ends at 340, this one
    // runs from 345 to 628, and 5 pixels remain of 633.
    right->setGeometry(345, 5, 283, 476);
    buildDetails(right);
    buildSearch(right, genres);
}

void TForm3::buildDetails(QWidget* parent)
{
    headerBar(parent, {0, 0, 283, 21}, "DETAILY O FILMU");
    auto* details = new Panel(parent, form1colour::body);
    details->setGeometry(0, 21, 283, 246);
    struct Row {
        const char* caption;
        const char* field;
    };
    const Row rows[] = {
        {"Číslo filmu :", "CisloCD"}, {"Český název :", "TitulCZ"}, {"Orig. název :", "TitulEN"},
        {"Délka :", "Delka"},         {"Žánr :", "Zanr"},           {"Jazyk :", "Jazykfilmu"},
        {"Rok :", "Roknatoceni"},     {"Produkce :", "Produkce"},   {"Kvalita :", "Kvalitafilmu"},
        {"Počet CD :", "PocetCD"},
    };
    // `top` runs on through the rows: ten of them, 17 pixels apart from 6, leave it at 176, from
    // where the check boxes below are placed. Adding a row moves them down too.
    int top = 6;
    for (const Row& r : rows) {
        auto* caption = new QLabel(r.caption, details);
        caption->setFont(formFont(11, true));
        caption->setGeometry(4, top, 80, 16);
        caption->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        auto* display = new DBText(details, r.field);
        display->setGeometry(90, top, 188, 16);
        display->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        display->setDataSource(reports_.DataSource1);
        top += 17;
    }
    const Row flags[] = {{"České titulky", "TitulkyCZ"}, {"Český dubbing", "DubbingCZ"},
                         {"Stereo", "Stereo"},           {"Dolby Surround", "Dolby"}};
    for (int i = 0; i < 4; ++i) {
        auto* box = new DBCheckBox(flags[i].caption, details, flags[i].field);
        // Two columns by two rows: odd `i` goes right, i / 2 gives the row. With `top` at 176, box
        // 0 is at (20, 182) and box 3 at (150, 202).
        box->setGeometry(i % 2 ? 150 : 20, top + 6 + (i / 2) * 20, 125, 18);
        // The flags are for display: with neither mouse nor focus a user cannot toggle them, yet
        // they are not greyed as disabled boxes would be.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        box->setDataSource(reports_.DataSource1);
    }
}

void TForm3::buildSearch(QWidget* parent, store::DataSet& genres)
{
    headerBar(parent, {0, 272, 283, 21}, "VYHLEDÁVÁNÍ");
    auto* search = new Panel(parent, form1colour::body);
    search->setGeometry(0, 293, 283, 183);
    auto* label = new QLabel("Žánr :", search);
    label->setFont(formFont(11, true));
    label->setGeometry(10, 18, 50, 20);
    ComboBox1 = new QComboBox(search);
    ComboBox1->setGeometry(62, 16, 140, 22);
    // One entry per genre record in the data set's order; an empty set leaves the combo box empty.
    // Genres added later do not appear in an open window.
    for (int row = 0; row < genres.recordCount(); ++row)
        ComboBox1->addItem(genres.textAt(row, genres.fieldIndex("Zanr")));
    // Lets eventFilter see the combo box's keys before the box does, so Enter can start the
    // search.
    ComboBox1->installEventFilter(this);
    searchButton = button(search, {210, 17, 64, 20}, "Hledat", &TForm3::Label9Click);
    printButton = button(search, {62, 120, 140, 22}, "Tisk seznamu", &TForm3::Label30Click);
    closeButton = button(search, {62, 150, 140, 22}, "Konec hledání", &TForm3::Label31Click);
}

// Makes a panel act as a button: it draws a rounded rectangle with a caption and calls `handler`
// on this dialog when clicked.
Panel* TForm3::button(QWidget* parent, QRect geometry, const QString& caption, void (TForm3::*handler)())
{
    auto* panel = new Panel(parent, form1colour::button);
    panel->setGeometry(geometry);
    // A small rounded rectangle: the corners show the panel underneath.
    panel->setObjectName("button");
    // Filling the whole rectangle would paint over the rounded corners. The style sheet below
    // draws the background instead, and its selector needs the object name set above to apply to
    // this panel and not to its children.
    panel->setAutoFillBackground(false);
    panel->setStyleSheet(QString("QFrame#button { background-color: %1; border-radius: 5px; }")
                             .arg(bgrColor(form1colour::button).name()));
    const ShadowCaption text = ShadowCaption::centred(panel, caption, formFont(11, true), {1, 1});
    connect(ClickFilter::on(panel), &ClickFilter::clicked, this, handler);
    // The caption is a widget of its own lying on the panel, so it needs its own filter for clicks
    // that land on the text.
    connect(ClickFilter::on(text.white), &ClickFilter::clicked, this, handler);
    return panel;
}

// Reopens the shared print query on the chosen genre; the grid and details follow through the data
// source. If that fails, the error is shown and the earlier rows are already closed.
void TForm3::Label9Click()
{
    store::Query& query = *reports_.Query1;
    try {
        query.close();
        query.setSql(kGenreQuery);
        query.setParam("zanr", ComboBox1->currentText());
        query.open();
    } catch (const store::StoreError& error) {
        showStoreError(error);
    }
}

void TForm3::Label30Click()
{
    // Prints the genre selected now, even if it was not searched for. printReport reopens the same
    // query, so the grid then shows the printed films.
    reports_.printReport(kGenreQuery, "Seznamzanr", {{"zanr", ComboBox1->currentText()}});
}

void TForm3::Label31Click() { accept(); }

void TForm3::FormShow() { ComboBox1->setFocus(); }

// eventFilter passes on only the two Enter keys; the test here keeps other keys harmless for any
// direct caller.
void TForm3::ComboBox1KeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        Label9Click();
}

void TForm3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres the dialog over its owner on every show. Half of 633 x 486 is (316, 242), so an
    // owner centred at (800, 500) puts the corner at (484, 258). Without an owner the position is
    // left alone.
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
    FormShow();
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ComboBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ComboBox1KeyPress(key);
            // True ends the key here, so neither the combo box nor the dialog acts on it as well;
            // everything else goes to the base class.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
