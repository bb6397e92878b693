// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up order of the catalogue: main window, data module, later windows.
#include "startup.h"

#include "accentroomstyle.h"
#include "application.h"
#include "backup_commands.h"
#include "backup_restore.h"
#include "datamodule.h"
#include "form1.h"
#include "form14.h"
#include "form15.h"
#include "form2.h"
#include "formfont.h"
#include "lockwait.h"
#include "mainform.h"
#include "menu_additions.h"
#include "searchandloanmenus.h"
#include "store_error.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void setUpApplication()
{
    QApplication::setApplicationName("Vidrola");
    QApplication::setStyle(new AccentRoomStyle);
    // Qt's own dialogs in Czech; without the translation files they stay in English.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Czech), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    loadFormFonts();
    QApplication::setFont(formFont(11));
    showLockWaits();
}

namespace {

// The main window's command buttons run the data module's menu commands.
void connectCommandButtons()
{
    QObject::connect(Form1, &TForm1::previousFilmClicked, DM, &TDM::Pedchozzznsm1Click);
    QObject::connect(Form1, &TForm1::nextFilmClicked, DM, &TDM::Dalzznam1Click);
    QObject::connect(Form1, &TForm1::newFilmClicked, DM, &TDM::Vloitnovzznam1Click);
    QObject::connect(Form1, &TForm1::deleteFilmClicked, DM, &TDM::Odstranitaktulnzznam1Click);
    QObject::connect(Form1, &TForm1::lendOrReturnClicked, DM, &TDM::PjitVrtit1Click);
    QObject::connect(Form1, &TForm1::findTitleClicked, DM, &TDM::Hledatdlenzvu1Click);
    QObject::connect(Form1, &TForm1::findCdClicked, DM, &TDM::HledatdleslaCD1Click);
}

} // namespace

bool createCatalogueWindows()
{
    Form1 = new TForm1;
    setMainForm(Form1);
    try {
        new TForm2(Form1);
        // A restore killed half-way is completed (or undone) before any table is read.
        store::backup::finishInterruptedRestore(".");
        new TDM(*Form1, Form1);
    } catch (const store::StoreError& error) {
        DM = nullptr;
        FormApplication::showError(error.message());
        delete Form1;
        Form1 = nullptr;
        setMainForm(nullptr);
        return false;
    }
    connectCommandButtons();
    appendCatalogueMenuItems();
    addBackupMenuItems();
    Form15 = new TForm15(Form1);
    Form14 = new TForm14(Form1);
    addSearchAndLoanOverviewItems();
    return true;
}

void destroyCatalogueWindows()
{
    if (Form1)
        Form1->detachDataModule();
    removeSearchAndLoanOverviewWindows();
    delete Form15;
    Form15 = nullptr;
    delete Form14;
    Form14 = nullptr;
    delete DM;
    delete Form1;
    Form1 = nullptr;
    setMainForm(nullptr);
}
