// SPDX-License-Identifier: GPL-2.0-or-later
// Language presets window: reads and rewrites "lang.lst".
#include "form5.h"

#include "application.h"
#include "catalogue_files.h"
#include "formfont.h"
#include "panel.h"
#include "store_error.h"

#include <QPlainTextEdit>

TForm5::TForm5(QWidget* parent) : PresetDialog(parent, "Form5", "Nastavení výběru jazyků", {177, 313})
{
    headerBar("Nastavení výběru jazyků");
    Panel* body = bodyPanel();
    Memo1 = new QPlainTextEdit(body);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(5, 5, body->width() - 10, 238);
    Memo1->setFont(formFont(11));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    roundButton(body, {5, 251, 74, 22}, "Uložit", [this] { Label2Click(); });
    roundButton(body, {body->width() - 79, 251, 74, 22}, "Zrušit", [this] { Label4Click(); });
}

void TForm5::FormShow()
{
    opened_ = store::catalogue::readLanguageList(store::catalogue::kLanguageFile);
    Memo1->setPlainText(opened_.isEmpty() ? QString() : opened_.join('\n') + '\n');
}

QStringList TForm5::lines() const
{
    const QString text = Memo1->toPlainText();
    if (text.isEmpty())
        return {};
    QStringList result = text.split('\n');
    if (result.last().isEmpty())
        result.removeLast();
    return result;
}

void TForm5::Label2Click()
{
    try {
        store::catalogue::saveLanguageList(store::catalogue::kLanguageFile, opened_, lines());
    } catch (const store::StoreError& error) {
        FormApplication::showError(error.message() + "\nSeznam jazyků nebyl uložen.");
        return;
    }
    accept();
}

void TForm5::Label4Click() { reject(); }
