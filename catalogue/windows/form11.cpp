// SPDX-License-Identifier: GPL-2.0-or-later
// The search by CD number.
#include "form11.h"

#include "bgrcolor.h"
#include "datamodule.h"
#include "dialogcolours.h"
#include "formfont.h"
#include "table.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TForm11::TForm11(QWidget* owner) : DialogForm(owner, "Form11", {161, 73})
{
    header("Vyhledávání CD", false);
    Label22 = caption("Číslo CD :", {4, 28, 66, 19});
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(74, 28, 81, 19);
    Edit1->setFont(formFont(11, true));
    Edit1->setFrame(false);
    QPalette pal = Edit1->palette();
    pal.setColor(QPalette::Base, bgrColor(dialogcolour::input));
    Edit1->setPalette(pal);
    Edit1->installEventFilter(this);
    Label30 = button("OK", {46, 52}, false, [this] { Label30Click(); });
}

void TForm11::showEvent(QShowEvent* event)
{
    DialogForm::showEvent(event);
    FormShow();
}

void TForm11::FormShow()
{
    Edit1->clear();
    Edit1->setFocus();
}

bool TForm11::Edit1KeyPress(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Text that is no whole number is refused by the store, and the dialog stays open.
        DM->vidrolfm->locate("CisloCD", Edit1->text());
        done(Accepted);
        return true;
    case Qt::Key_Escape:
        done(Rejected);
        return true;
    default:
        return false;
    }
}

void TForm11::Label30Click() { done(Rejected); }

bool TForm11::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress
        && Edit1KeyPress(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return DialogForm::eventFilter(watched, event);
}
