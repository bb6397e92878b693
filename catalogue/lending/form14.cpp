// SPDX-License-Identifier: GPL-2.0-or-later
// The lending history panel over PujcovnaSQLS.
#include "form14.h"

#include "datamodule.h"
#include "dbgrid.h"
#include "formfont.h"
#include "lending_look.h"
#include "panel.h"

#include <QFontMetrics>
#include <QVBoxLayout>
#include <algorithm>

TForm14* Form14 = nullptr;

TForm14::TForm14(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName("Form14");
    setWindowTitle("Historie půjčování");
    setFont(formFont(11));
    resize(255, 379);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel1 = new Panel(this, lendinglook::bodyColour);
    layout->addWidget(Panel1);
    auto* inner = new QVBoxLayout(Panel1);
    inner->setContentsMargins(5, 5, 5, 5);
    RxDBGrid1 = new DBGrid(Panel1);
    inner->addWidget(RxDBGrid1);
    RxDBGrid1->setTitleFont(formFont(11));
    RxDBGrid1->setCellFont(formFont(11));
    // The date column keeps the grid's default width: room for its title or a date.
    const QFontMetrics metrics(formFont(11));
    DBGridColumn date{"DatumPujceni", "DatumPujceni"};
    date.width = std::max(metrics.horizontalAdvance(date.title), metrics.horizontalAdvance("28.12.2024")) + 8;
    date.colour = 14200453;
    date.titleColour = 12879690;
    DBGridColumn borrower{"Pujcenokomu", "Pujcenokomu"};
    borrower.width = 142;
    borrower.colour = 13077586;
    borrower.titleColour = 10972982;
    RxDBGrid1->setColumns({date, borrower});
    RxDBGrid1->setDataSource(DM->PujcovnaSQLS);
}

void TForm14::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    move(467, 148);
}
