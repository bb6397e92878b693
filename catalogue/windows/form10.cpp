// SPDX-License-Identifier: GPL-2.0-or-later
// The delete question: the current film's number and titles, "ANO" and "NE".
#include "form10.h"

#include "application.h"
#include "bgrcolor.h"
#include "datamodule.h"
#include "dbcontrols.h"
#include "dialogcolours.h"
#include "formfont.h"
#include "store_error.h"
#include "table.h"

#include <QLabel>

TForm10::TForm10(QWidget* owner) : DialogForm(owner, "Form10", {281, 148})
{
    Label23 = header("Dotaz před vymazáním", false);
    const auto field = [this](const QString& text, const char* name, int top, int width) {
        caption(text, {0, top, 82, 17});
        auto* display = new DBEdit(this, name);
        display->setGeometry(88, top, width, 17);
        display->setReadOnly(true);
        display->setFrame(false);
        display->setFocusPolicy(Qt::NoFocus);
        display->setFont(formFont(11, true));
        QPalette pal = display->palette();
        pal.setColor(QPalette::Base, bgrColor(dialogcolour::body));
        display->setPalette(pal);
        display->setDataSource(DM->vidrolfms);
        // The field shows the beginning of a long title; the whole one on hovering.
        if (display->fontMetrics().horizontalAdvance(display->text()) > display->contentsRect().width() - 4)
            display->setToolTip(display->text());
        return display;
    };
    DBEdit13 = field("Číslo filmu :", "CisloCD", 30, 26);
    DBEdit8 = field("Český název :", "TitulCZ", 48, 187);
    DBEdit9 = field("Orig. název :", "TitulEN", 66, 187);

    Label1 = new QLabel("Skutečně si přejete odstranit tento film ?", this);
    Label1->setFont(formFont(12, true));
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, bgrColor(dialogcolour::maroon));
    Label1->setPalette(pal);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(0, 92, width(), 18);

    // A lent film says to whom, between the titles and the question.
    Label3 = new QLabel(this);
    Label3->setFont(formFont(11, true));
    Label3->setPalette(pal);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setGeometry(4, 83, width() - 8, 17);
    store::Table* films = DM->vidrolfm;
    const QString borrower = films->recNo() >= 0 ? films->field("Pujcenokomu").asString() : QString();
    Label3->setVisible(!borrower.isEmpty());
    if (!borrower.isEmpty()) {
        const QString since = films->field("Pujcenokdy").asString();
        const QString text = since.isEmpty() ? QString("Film je zapůjčen: %1.").arg(borrower)
                                             : QString("Film je zapůjčen: %1, od %2.").arg(borrower, since);
        Label3->setText(Label3->fontMetrics().elidedText(text, Qt::ElideMiddle, Label3->width()));
        Label1->move(0, 101);
    }

    Label2 = button("ANO", {40, 120}, true, [this] { Label2Click(); });
    Label4 = button("NE", {172, 120}, true, [this] { Label4Click(); });
}

void TForm10::Label2Click()
{
    store::Table* films = DM->vidrolfm;
    const QString shownBorrower = films->field("Pujcenokomu").asString();
    try {
        films->deleteRecord();
    } catch (const store::StoreError&) {
        // On an empty catalogue the question stays open until "NE".
        if (films->isEmpty())
            throw;
        // Refused: another program changed the film meanwhile; the windows now show it as stored.
        done(Rejected);
        const QString borrower = films->recNo() >= 0 ? films->field("Pujcenokomu").asString() : QString();
        if (borrower.isEmpty() || borrower == shownBorrower)
            throw;
        FormApplication::showError(QString("Film „%1“ mezitím zapůjčil jiný program (půjčeno komu: %2); nebyl odstraněn.")
                                       .arg(films->field("TitulCZ").asString(), borrower));
        return;
    }
    done(Accepted);
}

void TForm10::Label4Click() { done(Rejected); }
