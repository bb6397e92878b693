// SPDX-License-Identifier: GPL-2.0-or-later
// Helper of the crash and two-program tests: the catalogue itself, its windows
// started offscreen on the catalogue in the given folder, doing what a user
// does through the commands and dialogs. The commands come as arguments (done
// in order, then the program ends) or, without any, as lines on standard input:
//   lend CD NAME        Ctrl+B on a CD at home, NAME typed, "Zapůjčit"
//   return CD           Ctrl+B on a lent CD
//   dolby CD            "ZMĚNA", "Dolby Surround" checked, "Uložit"
//   delete CD           "Odstranit", "ANO"
//   add-language NAME   "Nastavení výběru jazyků", NAME added as a line, "Uložit"
//   move X Y            the main window moved to X, Y
//   save-settings       "Uložit současné nastavení"
//   show CD             the main window moves to CD (reads the file again)
// It answers "ready" once the windows are up, then one line per command: "ok"
// or "refused: " and the messages shown.
#include "application.h"
#include "datamodule.h"
#include "dbcontrols.h"
#include "form1.h"
#include "form10.h"
#include "form5.h"
#include "form7.h"
#include "form8.h"
#include "startup.h"
#include "store_error.h"
#include "table.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <iostream>
#include <string>

namespace {

QStringList shown;
QPointer<QTimer> waiting;  // for the dialog of the command running

// Runs `act` on the modal dialog of type D once the command has opened it.
template <class D>
void whenShown(const std::function<void(D*)>& act)
{
    waiting = new QTimer;
    waiting->setInterval(1);
    QObject::connect(waiting, &QTimer::timeout, [act] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            waiting->stop();
            act(dialog);
        }
    });
    waiting->start();
}

bool moveTo(const QString& cd)
{
    if (DM->vidrolfm->locate("CisloCD", cd.toLongLong()))
        return true;
    shown << QStringLiteral("CD %1 není v katalogu").arg(cd);
    return false;
}

void run(const QStringList& words)
{
    const QString command = words.value(0);
    const QString cd = words.value(1);
    if (command == "lend" && moveTo(cd)) {
        if (!DM->vidrolfm->field("Pujcenokomu").asString().isEmpty()) {
            shown << QStringLiteral("CD %1 je zapůjčeno").arg(cd);
            return;
        }
        const QString name = words.mid(2).join(' ');
        whenShown<TForm7>([name](TForm7* dialog) {
            // As typed: the edit field stores only a text the user changed.
            dialog->DBEdit1->setText(name);
            dialog->DBEdit1->setModified(true);
            dialog->Label2Click();
        });
        DM->PjitVrtit1Click();
    } else if (command == "return" && moveTo(cd)) {
        if (DM->vidrolfm->field("Pujcenokomu").asString().isEmpty()) {
            shown << QStringLiteral("CD %1 je doma").arg(cd);
            return;
        }
        DM->PjitVrtit1Click();
    } else if (command == "dolby" && moveTo(cd)) {
        whenShown<TForm8>([](TForm8* editor) {
            if (!editor->DBCheckBox4->isChecked())
                editor->DBCheckBox4->click();
            editor->Label2Click();
        });
        Form1->Panel24Click();
    } else if (command == "delete" && moveTo(cd)) {
        whenShown<TForm10>([](TForm10* question) { question->Label2Click(); });
        DM->Odstranitaktulnzznam1Click();
    } else if (command == "add-language") {
        const QString name = words.mid(1).join(' ');
        whenShown<TForm5>([name](TForm5* form) {
            form->Memo1->setPlainText(form->Memo1->toPlainText() + name + '\n');
            form->Label2Click();
        });
        DM->Nastavenvbrujazyk1Click();
    } else if (command == "move") {
        Form1->move(words.value(1).toInt(), words.value(2).toInt());
    } else if (command == "save-settings") {
        DM->Uloitsouasnnastaven1Click();
    } else if (command == "show") {
        moveTo(cd);
    } else if (!QStringList{"lend", "return", "dolby", "delete"}.contains(command)) {
        shown << QStringLiteral("neznámý příkaz „%1“").arg(command);
    }
}

void answer(const QStringList& words)
{
    shown.clear();
    try {
        run(words);
    } catch (const store::StoreError& error) {
        shown << error.message();
    }
    // A dialog that a refusal kept from opening is not waited for any longer.
    delete waiting;
    std::cout << (shown.isEmpty() ? std::string("ok") : "refused: " + shown.join(" | ").toStdString()) << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    FormApplication app(argc, argv);
    if (argc < 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 2;
    setUpApplication();
    FormApplication::setErrorDisplay([](const QString& message) { shown << message; });
    if (!createCatalogueWindows())
        return 3;
    Form1->show();
    std::cout << "ready" << std::endl;
    QStringList arguments = app.arguments().mid(2);
    if (!arguments.isEmpty()) {
        // Commands given as arguments are separated by "--".
        for (const QString& part : arguments.join(' ').split(" -- "))
            answer(part.split(' ', Qt::SkipEmptyParts));
    } else {
        for (std::string line; std::getline(std::cin, line);)
            answer(QString::fromStdString(line).split(' ', Qt::SkipEmptyParts));
    }
    destroyCatalogueWindows();
    return 0;
}
