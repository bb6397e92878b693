// SPDX-License-Identifier: GPL-2.0-or-later
// Handlers of the menu Nastavení: the three preset windows, the two sort
// orders, the status bar and the saved window settings.
#include "datamodule.h"

#include "dbgrid.h"
#include "form1.h"
#include "form16.h"
#include "form5.h"
#include "form6.h"
#include "registry_file.h"
#include "catalogue_files.h"
#include "store_error.h"
#include "table.h"
#include "undo_history.h"
#include "window_settings.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <optional>

namespace {

// The list as the file holds it; none when it cannot be read (the window tells why).
std::optional<QStringList> languagesNow()
{
    try {
        return store::catalogue::readLanguageList(store::catalogue::kLanguageFile);
    } catch (const store::StoreError&) {
        return std::nullopt;
    }
}

} // namespace

// Each preset window's edits are one step to undo.
void TDM::Nastavenvbrunr1Click()
{
    const store::undo::UndoHistory::Scope step(*undoHistory);
    {
        TForm16 form(Form1);
        form.exec();
    }
    // The film lists draw the titles in the colours just stored.
    zanr->refresh();
    Form1->DBGrid2->viewport()->update();
}

void TDM::Nastavenvbrujazyk1Click()
{
    const std::optional<QStringList> before = languagesNow();
    {
        TForm5 form(Form1);
        form.FormShow();
        form.exec();
    }
    const std::optional<QStringList> after = languagesNow();
    if (before && after)
        undoHistory->recordLanguageList({store::catalogue::kLanguageFile, *before, *after});
}

void TDM::Nastavenvbrurovnkvality1Click()
{
    const store::undo::UndoHistory::Scope step(*undoHistory);
    TForm6 form(Form1);
    form.exec();
}

void TDM::ditpodleNzvufilnu1Click()
{
    if (!vidrolfm->orderReady("Index_Titul")) {
        // Still being sorted in the background: the window goes on working meanwhile.
        if (waitingForTitleOrder_)
            return;
        waitingForTitleOrder_ = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QEventLoop wait;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &wait, [this, &wait] {
            if (vidrolfm->orderReady("Index_Titul"))
                wait.quit();
        });
        poll.start(20);
        wait.exec();
        QApplication::restoreOverrideCursor();
        waitingForTitleOrder_ = false;
    }
    vidrolfm->setIndexName("Index_Titul");
    ditpodleNzvufilnu1->setChecked(true);
    zenpodleslaCD1->setChecked(false);
}

void TDM::zenpodleslaCD1Click()
{
    vidrolfm->setIndexName("Index_CD");
    zenpodleslaCD1->setChecked(true);
    ditpodleNzvufilnu1->setChecked(false);
}

void TDM::Zobrazenstavovhodku1Click() { Form1->setStatusBarShown(!Form1->statusBarShown()); }

void TDM::Uloitsouasnnastaven1Click()
{
    namespace settings = store::settings;
    const QRect outer = Form1->frameGeometry();
    settings::WindowState state;
    state.left = outer.x();
    state.top = outer.y();
    state.width = outer.width();
    state.height = outer.height();
    state.titleMode = Form1->titleField() == QLatin1String("TitulCZ") ? settings::TitleMode::CZ
                                                                      : settings::TitleMode::ORIG;
    state.statusBarShown = Form1->statusBarShown();
    store::RegistryFile registry;
    settings::store(registry, state);
}
