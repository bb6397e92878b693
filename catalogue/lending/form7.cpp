// SPDX-License-Identifier: GPL-2.0-or-later
// The lending dialog of one CD.
#include "form7.h"

#include "application.h"
#include "bgrcolor.h"
#include "datamodule.h"
#include "dbcontrols.h"
#include "field_text.h"
#include "formbackground.h"
#include "formfont.h"
#include "lending_look.h"
#include "loan.h"
#include "panel.h"
#include "store_error.h"
#include "table.h"

#include <QDate>
#include <QLabel>
#include <QTimer>


TForm7::TForm7(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("Form7");
    setWindowTitle("Zapůjčení filmu");
    setFont(formFont(11));
    setFixedSize(281, 91);
    setFormBackground(*this, lendinglook::bodyColour);

    Panel1 = new Panel(this, lendinglook::headerColour);
    Panel1->setGeometry(0, 0, 281, 20);
    QLabel* caption = lendinglook::label(Panel1, "Zapůjčení filmu", Panel1->rect(), true, Qt::AlignCenter);
    QPalette white = caption->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    caption->setPalette(white);

    lendinglook::label(this, "Půjčeno komu :", {4, 26, 86, 19});
    DBEdit1 = new DBEdit(this, "Pujcenokomu");
    DBEdit1->setGeometry(94, 26, 180, 19);
    lendinglook::label(this, "Půjčeno kdy :", {4, 48, 86, 19});
    DBEdit2 = new DBEdit(this, "Pujcenokdy");
    DBEdit2->setGeometry(94, 48, 80, 19);
    for (DBEdit* edit : {DBEdit1, DBEdit2})
        edit->setDataSource(DM->vidrolfms);
    setTabOrder(DBEdit1, DBEdit2);

    Panel2 = lendinglook::button(this, {58, 70, 75, 17}, "Zapůjčit", &Label2, this, [this] { Label2Click(); });
    Panel3 = lendinglook::button(this, {148, 70, 75, 17}, "Zrušit", &Label4, this, [this] { Label4Click(); });
}

void TForm7::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    lendinglook::centreOverMainWindow(this);
    DBEdit1->setFocus();
    try {
        FormShow();
    } catch (const store::StoreError& error) {
        FormApplication::showError(error.message());
        QTimer::singleShot(0, this, &TForm7::reject);
    }
}

void TForm7::FormShow()
{
    try {
        lending::beginLoan(*DM->vidrolfm);
    } catch (const store::StoreError&) {
        // The display still showed the CD at home.
        DM->vidrolfmAfterPost();
        throw;
    }
    DM->vidrolfm->field("Pujcenokdy").setAsString(store::fieldtext::shortDate(QDate::currentDate()));
}

void TForm7::Label2Click()
{
    // The typed texts go into the record first; one the field refuses stops
    // the loan before anything is stored.
    for (DBEdit* edit : {DBEdit1, DBEdit2}) {
        try {
            edit->updateRecord();
        } catch (const store::StoreError& error) {
            FormApplication::showError("Film nebyl zapůjčen. " + error.message());
            edit->setFocus();
            return;
        }
    }
    // A refusal reaches the error display; the dialog stays open on the edit.
    lending::postLoan(*DM->vidrolfm, *DM->Pujcovna);
    QDialog::accept();
}

void TForm7::Label4Click()
{
    DM->vidrolfm->cancel();
    // After a refused loan the lending display still shows the typed borrower.
    DM->vidrolfmAfterPost();
    QDialog::reject();
}

void TForm7::reject() { Label4Click(); }
