// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's event handlers: buttons, flags, title modes, cell colours,
// resizing, hints and the restore of the saved window settings.
#include "form1.h"

#include "application.h"
#include "bgrcolor.h"
#include "datamodule.h"
#include "datasource.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "form1colours.h"
#include "form8.h"
#include "hints.h"
#include "onscreen.h"
#include "panel.h"
#include "registry_file.h"
#include "statusbar.h"
#include "store_error.h"
#include "table.h"
#include "window_settings.h"

#include <QLabel>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

// Letters a to z compared without regard to case, every other character exactly.
bool sameGenre(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}
}

void TForm1::Label30Click() { emit previousFilmClicked(); }

void TForm1::Label31Click() { emit nextFilmClicked(); }

void TForm1::Label32Click() { emit newFilmClicked(); }

void TForm1::Label33Click() { emit deleteFilmClicked(); }

void TForm1::Label2Click() { emit lendOrReturnClicked(); }

void TForm1::Label7Click() { emit findTitleClicked(); }

void TForm1::Label5Click() { emit findCdClicked(); }

void TForm1::Label6Click() { close(); }

void TForm1::Panel24Click()
{
    DM->vidrolfm->edit();
    TForm8(this).exec();
}

void TForm1::toggleFlag(const char* field)
{
    store::Table* films = DM->vidrolfm;
    films->edit();
    try {
        // Flag and Stav go to the file in one post, so a refused post leaves
        // both as they were and the film as the file holds it.
        store::Field flag = films->field(field);
        flag.setAsBoolean(!flag.asBoolean());
        films->field("Stav").setAsString(DM->stavText());
        films->post();
    } catch (const store::StoreError&) {
        films->cancel();
        throw;
    }
    DM->UpdateStav();
}

void TForm1::LMDSpeedButton9DblClick() { toggleFlag("Dolby"); }

void TForm1::LMDSpeedButton10DblClick() { toggleFlag("Stereo"); }

void TForm1::LMDSpeedButton11DblClick() { toggleFlag("TitulkyCZ"); }

void TForm1::LMDSpeedButton12DblClick() { toggleFlag("DubbingCZ"); }

void TForm1::Panel31Click()
{
    DBGrid2->setColumnField(1, "TitulCZ");
    DBGrid2->setColumnTitle(1, "Český název filmu");
    Panel31->setColor(form1colour::modeActive);
    Panel32->setColor(form1colour::modeInactive);
}

void TForm1::Panel32Click()
{
    DBGrid2->setColumnField(1, "TitulEN");
    DBGrid2->setColumnTitle(1, "Originální název filmu");
    Panel31->setColor(form1colour::modeInactive);
    Panel32->setColor(form1colour::modeActive);
}

QString TForm1::titleField() const { return DBGrid2->columnField(1); }

bool TForm1::statusBarShown() const { return statusBarShown_; }

void TForm1::setStatusBarShown(bool shown)
{
    statusBarShown_ = shown;
    StatusBar1->setVisible(shown);
}

void TForm1::FormCreate()
{
    namespace settings = store::settings;
    store::RegistryFile registry;
    const settings::Restored saved = settings::restore(registry);
    applyMinimumSize();
    if (!saved.keyFound) {
        setOuterSize(QSize(settings::kDefaultWidth, settings::kDefaultHeight));
        pendingCentre_ = true;
        centre();
    } else {
        if (saved.left)
            move(*saved.left, saved.top ? *saved.top : y());
        if (saved.width) {
            // No larger than the desktop the screens offer.
            const QSize desktop = screen()->availableVirtualGeometry().size();
            const QSize stored(*saved.width, saved.height ? *saved.height : frameGeometry().height());
            setOuterSize(stored.boundedTo(desktop).expandedTo(
                QSize(settings::kMinimumWidth, settings::kMinimumHeight)));
        }
        if (saved.centre) {
            pendingCentre_ = true;
            centre();
        }
        if (saved.titleMode)
            *saved.titleMode == settings::TitleMode::CZ ? Panel31Click() : Panel32Click();
        if (saved.statusBarShown)
            setStatusBarShown(*saved.statusBarShown);
        keepOnScreen();
        pendingKeepOnScreen_ = true;
    }
    // Also a damaged settings file, which starts the window as on a first run.
    if (!saved.error.isEmpty())
        FormApplication::showError(saved.error);
    connect(hints_, &HintTracker::hintChanged, this, &TForm1::DisplayHint);
}

void TForm1::setOuterSize(QSize outer)
{
    pendingOuterSize_ = outer;
    resize(outer - (frameGeometry().size() - size()));
}

void TForm1::centre()
{
    QRect outer(QPoint(), frameGeometry().size());
    outer.moveCenter(screen()->availableGeometry().center());
    move(outer.topLeft());
}

void TForm1::keepOnScreen() { move(placedOnScreen(frameGeometry())); }

void TForm1::applyMinimumSize()
{
    const QSize frameExtra = frameGeometry().size() - size();
    setMinimumSize(QSize(store::settings::kMinimumWidth, store::settings::kMinimumHeight) - frameExtra);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only now is the frame known: the outer size chosen before is kept.
    applyMinimumSize();
    if (pendingOuterSize_)
        resize(*pendingOuterSize_ - (frameGeometry().size() - size()));
    if (pendingCentre_)
        centre();
    else if (pendingKeepOnScreen_)
        keepOnScreen();  // the frame a window manager adds may take the window off again
    pendingOuterSize_.reset();
    pendingCentre_ = false;
    pendingKeepOnScreen_ = false;
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The list header takes its new width from the layout only after the window's own
    // resize event, so the caption and the mode buttons are placed again then.
    if (watched == Panel29 && event->type() == QEvent::Resize)
        FormResize();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::FormResize()
{
    const int outerWidth = frameGeometry().width();
    DBGrid2->setColumnWidth(1, outerWidth - 390);
    StatusBar1->setPanelWidth(0, outerWidth - 79);
    const int x = int(std::lrint((Panel29->width() - 91) / 2.0));
    Label47->move(x, Label47->y());
    Label46->move(x + 2, Label46->y());
    Panel33->move(Panel29->width() - Panel33->width(), 0);
}

void TForm1::DBGrid2GetCellParams(const GridRow& row, const QString& fieldName, QColor& font, QColor& background)
{
    const QString genre = row.text("Zanr");
    DM->zanr->locate("Zanr", genre);
    if (DM->zanr->recNo() >= 0 && sameGenre(DM->zanr->field("Zanr").asString(), genre))
        font = bgrColor(quint32(DM->zanr->field("Barva").asInteger()));
    if (row.text("Pujcenokomu").isEmpty())
        return;
    if (fieldName == QLatin1String("CisloCD")) {
        background = bgrColor(form1colour::lentCdBackground);
        font = bgrColor(form1colour::lentFont);
    }
    if (fieldName == QLatin1String("TitulCZ") || fieldName == QLatin1String("TitulEN")) {
        background = bgrColor(form1colour::lentTitleBackground);
        font = bgrColor(form1colour::lentFont);
    }
}

void TForm1::DisplayHint(const QString& hint) { StatusBar1->setText(0, " " + longHint(hint)); }

void TForm1::attachDataModule(TDM& dm)
{
    setMenuBar(dm.MainMenu);
    // The style draws menu bar items in its own text colour, whatever the palette says.
    dm.MainMenu->setStyleSheet(QString("QMenuBar { background: %1; }"
                                       "QMenuBar::item { color: %2; background: transparent; padding: 2px 6px; }"
                                       "QMenuBar::item:selected { color: black; background: %3; }")
                                   .arg(bgrColor(form1colour::window).name(), bgrColor(form1colour::barText).name(),
                                        bgrColor(form1colour::modeActive).name()));
    for (DBText* display : findChildren<DBText*>())
        display->setDataSource(dm.vidrolfms);
    DBMemo1->setDataSource(dm.vidrolfms);
    DBGrid2->setDataSource(dm.vidrolfms);
}

void TForm1::detachDataModule()
{
    for (DBText* display : findChildren<DBText*>())
        display->setDataSource(nullptr);
    DBMemo1->setDataSource(nullptr);
    DBGrid2->setDataSource(nullptr);
}
