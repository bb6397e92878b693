// SPDX-License-Identifier: GPL-2.0-or-later
// Genre presets window: grid, sample, navigator and the colour choice.
#include "form16.h"

#include "bgrcolor.h"
#include "datasource.h"
#include "dbgrid.h"
#include "dbnavigator.h"
#include "field_captions.h"
#include "form1colours.h"
#include "formfont.h"
#include "navigatorhints.h"
#include "panel.h"
#include "table.h"

#include <QColorDialog>
#include <QLabel>
#include <QToolButton>

TForm16::TForm16(QWidget* parent) : PresetDialog(parent, "Form16", "Nastavení výběru žánrů", {293, 395})
{
    zanr = new store::Table("zanr.db", this);
    zanr->setObjectName("zanr");
    store::catalogue::setFieldCaptions(*zanr, "zanr");
    zanr->setIndexFieldNames("Zanr");
    zanr->setRequired("Zanr");
    zanrs = new DataSource(zanr, this);
    connect(zanr, &store::DataSet::afterScroll, this, &TForm16::zanrAfterScroll);
    // A colour typed into the grid shows as soon as it is stored.
    connect(zanr, &store::DataSet::afterPost, this, &TForm16::zanrAfterScroll);

    headerBar("NASTAVENÍ VÝBĚRU ŽÁNRŮ");
    Panel* body = bodyPanel();

    DBGrid1 = new DBGrid(body);
    DBGrid1->setGeometry(5, 5, body->width() - 10, 248);
    DBGrid1->setCellFont(formFont(11));
    DBGrid1->setTitleFont(formFont(11, true));
    DBGrid1->setBackground(Qt::white);
    DBGrid1->setColumns({
        {"Zanr", "Název žánru", Qt::AlignLeft | Qt::AlignVCenter, 160, 0xFFFFFF, 0xC8D0D4, true, 0},
        {"Barva", "Barva písma", Qt::AlignRight | Qt::AlignVCenter, 86, 0xFFFFFF, 0xC8D0D4, true, 0, Qt::AlignRight},
    });
    DBGrid1->setEditable(true);

    Panel3 = new Panel(body, 0xFFFFFF);
    Panel3->setGeometry(5, 258, body->width() - 10, 30);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label3 = new QLabel("Ukázka barvy písma", Panel3);
    Label3->setFont(formFont(13, true));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setGeometry(Panel3->rect());

    DBNavigator1 = new DBNavigator(body);
    DBNavigator1->setGeometry(5, 293, body->width() - 10, 25);
    DBNavigator1->setHints(presetNavigatorHints());
    // "+" leaves the user in the new row's name cell, ready to type the name.
    connect(DBNavigator1->button(DBNavigator::Insert), &QToolButton::clicked, this, [this] {
        if (zanr->state() != store::DataSetState::Insert)
            return;
        DBGrid1->setFocus();
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(DBGrid1->currentIndex().row(), 0));
    });

    roundButton(body, {5, 327, 110, 22}, "Vybrat barvu", [this] { Label2Click(); });
    roundButton(body, {body->width() - 95, 327, 90, 22}, "Zavřít", [this] { Label1Click(); });

    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setObjectName("ColorDialog1");
    // Qt's own dialog is always fully expanded and allows any colour; no alpha: solid colours only.
    ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
    ColorDialog1->setOption(QColorDialog::ShowAlphaChannel, false);

    zanr->open();
    DBGrid1->setDataSource(zanrs);
    DBNavigator1->setDataSource(zanrs);
    zanrAfterScroll();
}

quint32 TForm16::currentColour()
{
    // A row without a colour (a new genre) counts as black.
    return zanr->recNo() < 0 ? 0 : quint32(zanr->field("Barva").asInteger());
}

void TForm16::zanrAfterScroll() { showSample(currentColour()); }

void TForm16::showSample(quint32 colour)
{
    QPalette pal = Label3->palette();
    pal.setColor(QPalette::WindowText, bgrColor(colour));
    Label3->setPalette(pal);
}

quint32 TForm16::sampleColour() const { return toBgr(Label3->palette().color(QPalette::WindowText)); }

void TForm16::Label2Click()
{
    zanrs->updateRecord();
    const quint32 preset = currentColour();
    ColorDialog1->setCurrentColor(bgrColor(preset));
    // A cancelled dialog leaves the genre, and any edit pending in it, as it was.
    if (ColorDialog1->exec() != QDialog::Accepted)
        return;
    const quint32 chosen = toBgr(ColorDialog1->selectedColor());
    zanr->edit();
    zanr->field("Barva").setAsInteger(chosen);
    zanr->post();
    showSample(chosen);
}

void TForm16::Label1Click()
{
    // A genre still being typed is stored, not dropped; a refusal keeps the window open.
    zanrs->updateRecord();
    if (zanr->state() != store::DataSetState::Browse)
        zanr->post();
    accept();
}

void TForm16::reject() { Label1Click(); }
