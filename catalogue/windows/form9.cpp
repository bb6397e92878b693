// SPDX-License-Identifier: GPL-2.0-or-later
// The search by title.
#include "form9.h"

#include "bgrcolor.h"
#include "datamodule.h"
#include "dialogcolours.h"
#include "filmlookupbox.h"
#include "formfont.h"

#include <QLabel>

TForm9::TForm9(QWidget* owner) : DialogForm(owner, "Form9", {307, 101})
{
    header("Vyhledávání filmu", false);
    const auto box = [this](const char* field, int top) {
        auto* lookup = new FilmLookupBox(this, DM->vidrolfms, field);
        lookup->setGeometry(92, top, 209, 19);
        lookup->setFont(formFont(11, true));
        lookup->setFrame(false);
        QPalette pal = lookup->palette();
        pal.setColor(QPalette::Base, bgrColor(dialogcolour::input));
        pal.setColor(QPalette::Button, bgrColor(dialogcolour::input));
        lookup->setPalette(pal);
        connect(lookup, &FilmLookupBox::closingKey, this, &TForm9::DBLookupComboBox1KeyPress);
        return lookup;
    };
    Label22 = caption("Český název :", {0, 28, 86, 19});
    DBLookupComboBox1 = box("TitulCZ", 28);
    Label1 = caption("Orig. název :", {0, 52, 86, 19});
    DBLookupComboBox2 = box("TitulEN", 52);
    Label30 = button("OK", {119, 78}, false, [this] { Label30Click(); });
}

void TForm9::showEvent(QShowEvent* event)
{
    DialogForm::showEvent(event);
    DBLookupComboBox1->setFocus();
}

void TForm9::DBLookupComboBox1KeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        done(Accepted);
}

void TForm9::Label30Click() { done(Accepted); }
