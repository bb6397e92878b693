// The data module: tables, history query, main menu, clock, navigation,
// orders and the display handler. The commands that act on windows are
// defined beside the windows.
#include "datamodule.h"

#include "catalogue_schema.h"
#include "field_captions.h"
#include "field_text.h"
#include "film_display.h"
#include "formlib/datasource.h"
#include "query.h"
#include "stale_journals.h"
#include "store_error.h"
#include "table.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QTime>
#include <QTimer>

TDM* DM = nullptr;

namespace {
store::Table* table(const char* file, QObject* parent)
{
    auto* table = new store::Table(file, parent);
    store::catalogue::setFieldCaptions(*table, QFileInfo(file).completeBaseName());
    return table;
}
}

TDM::TDM(FilmDisplay& display, QWidget* window) : QObject(window), display_(&display)
{
    setObjectName("DM");
    DM = this;
    vidrolfm = table("vidrolfm.db", this);
    vidrolfm->setIndexName("index_CD");
    connect(vidrolfm, &store::DataSet::afterPost, this, &TDM::vidrolfmAfterPost);
    connect(vidrolfm, &store::DataSet::afterScroll, this, &TDM::vidrolfmAfterPost);
    vidrolfms = new DataSource(vidrolfm, this);
    quality = table("quality.db", this);
    qualitys = new DataSource(quality, this);
    Pujcovna = table("pujcovna.db", this);
    connect(Pujcovna, &store::DataSet::afterPost, this, &TDM::vidrolfmAfterPost);
    connect(Pujcovna, &store::DataSet::afterScroll, this, &TDM::vidrolfmAfterPost);
    PujcovnaSQL = new store::Query(this);
    PujcovnaSQLS = new DataSource(PujcovnaSQL, this);
    zanr = table("zanr.db", this);
    zanr->setIndexFieldNames("Zanr");
    zanrs = new DataSource(zanr, this);
    buildMenu();
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TDM::Timer1Timer);
    SaveDialog1 = new QFileDialog(window);
    SaveDialog2 = new QFileDialog(window);
    for (QFileDialog* dialog : {SaveDialog1, SaveDialog2})
        dialog->setAcceptMode(QFileDialog::AcceptSave);

    display_->attachDataModule(*this);
    try {
        for (store::Table* t : {vidrolfm, quality, Pujcovna, zanr})
            store::catalogue::openCatalogueTable(*t);
    } catch (...) {
        // The tables go with this half-made module: no window may read them.
        display_->detachDataModule();
        throw;
    }
    // Every crash is rolled back now that the tables were read.
    store::catalogue::removeStaleJournals(".");
    // An empty catalogue runs no scroll: the window shows the empty state from its first paint.
    if (vidrolfm->isEmpty())
        vidrolfmAfterPost();
    try {
        // The title order of a large catalogue takes a while to sort: it is
        // sorted in the background now rather than when the user asks for it.
        vidrolfm->prepareOrder("Index_Titul");
    } catch (const store::StoreError&) {
        // No such order in the file: the sort command reports it when chosen.
    }
    Timer1->start();
    fileWatch_ = new QTimer(this);
    fileWatch_->setInterval(250);
    connect(fileWatch_, &QTimer::timeout, this, &TDM::showOutsideChanges);
    fileWatch_->start();
}

void TDM::showOutsideChanges()
{
    try {
        const bool films = vidrolfm->refreshIfChanged();
        const bool loans = Pujcovna->refreshIfChanged();
        if (films || loans)
            vidrolfmAfterPost();
    } catch (const store::StoreError&) {
        // A file busy or unreadable just now: the next look, or the user's next step, tells.
    }
}

TDM::~TDM()
{
    display_->detachDataModule();
    // The tables close after this: nothing may follow their last events.
    for (store::DataSet* set : std::initializer_list<store::DataSet*>{vidrolfm, quality, Pujcovna, PujcovnaSQL, zanr})
        set->disconnect();
    if (DM == this)
        DM = nullptr;
}

void TDM::Skoknaprvnzznam1Click() { vidrolfm->first(); }

void TDM::Pedchozzznsm1Click() { vidrolfm->prior(); }

void TDM::Dalzznam1Click() { vidrolfm->next(); }

void TDM::Skoknaposlednzznam1Click() { vidrolfm->last(); }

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

void TDM::vidrolfmAfterPost()
{
    display_->showFlags(vidrolfm->field("TitulkyCZ").asBoolean(), vidrolfm->field("DubbingCZ").asBoolean(),
                        vidrolfm->field("Stereo").asBoolean(), vidrolfm->field("Dolby").asBoolean());
    display_->showLending(!vidrolfm->field("Pujcenokomu").asString().isEmpty());

    const store::Field cd = vidrolfm->field("CisloCD");
    PujcovnaSQL->close();
    if (cd.isNull())
        return;
    PujcovnaSQL->setSql("select * from pujcovna where cislocd=(:cd) order by DatumPujceni desc");
    PujcovnaSQL->setParam("cd", cd.value());
    PujcovnaSQL->open();
}

QString TDM::stavText() const
{
    QString stav;
    const std::pair<const char*, const char*> pieces[] = {
        {"TitulkyCZ", "{titulky} "}, {"DubbingCZ", "{dubbing} "}, {"Stereo", "{stereo} "}, {"Dolby", "{dolby} "}};
    for (const auto& [field, piece] : pieces)
        if (vidrolfm->field(field).asBoolean())
            stav += piece;
    return stav;
}

void TDM::UpdateStav()
{
    vidrolfm->edit();
    try {
        vidrolfm->field("Stav").setAsString(stavText());
        vidrolfm->post();
    } catch (const store::StoreError&) {
        // The record stays as the file holds it, so flags and Stav agree.
        vidrolfm->cancel();
        throw;
    }
}

void TDM::Timer1Timer() { display_->showClock(" " + store::fieldtext::longTime(QTime::currentTime())); }

QAction* TDM::item(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler,
                   const QKeySequence& shortcut)
{
    auto* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, std::move(handler));
    return action;
}

QAction* TDM::sortItem(QMenu* menu, const char* name, const QString& caption, void (TDM::*handler)())
{
    auto* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(true);
    // The menu toggles a checkable item before its handler runs; the marks must
    // change only when the handler gets as far as selecting the order.
    connect(action, &QAction::triggered, this, [this, action, handler](bool checked) {
        action->setChecked(!checked);
        (this->*handler)();
    });
    return action;
}

void TDM::buildMenu()
{
    MainMenu = new QMenuBar;
    MainMenu->setObjectName("MainMenu");
    const auto menu = [this](QMenu* parent, const char* name, const QString& caption) {
        QMenu* m = parent ? parent->addMenu(caption) : MainMenu->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };
    const auto separator = [](QMenu* m, const char* name) { m->addSeparator()->setObjectName(name); };
    const auto call = [this](void (TDM::*handler)()) { return [this, handler] { (this->*handler)(); }; };

    QMenu* program = menu(nullptr, "Program1", "&Soubor");
    QMenu* exports = menu(program, "Export1", "&Export dat");
    item(exports, "ExportdoCVS1", "Export do CSV ...", call(&TDM::ExportdoCVS1Click));
    item(exports, "ExportdoTXT1", "Export do TXT ...", call(&TDM::ExportdoTXT1Click));
    separator(program, "N7");
    item(program, "Konec1", "Konec", call(&TDM::Konec1Click), QKeySequence(Qt::ALT | Qt::Key_F4));

    QMenu* edits = menu(nullptr, "pravy1", "Úpr&avy");
    QMenu* moves = menu(edits, "Orientacevzznamech1", "Orientace v záznamech");
    item(moves, "Dalzznam1", "Další záznam", call(&TDM::Dalzznam1Click), QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    item(moves, "Pedchozzznsm1", "Předchozí záznam", call(&TDM::Pedchozzznsm1Click),
         QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    separator(moves, "N9");
    item(moves, "Skoknaprvnzznam1", "První záznam", call(&TDM::Skoknaprvnzznam1Click),
         QKeySequence(Qt::CTRL | Qt::Key_Home));
    item(moves, "Skoknaposlednzznam1", "Poslední záznam", call(&TDM::Skoknaposlednzznam1Click),
         QKeySequence(Qt::CTRL | Qt::Key_End));
    separator(edits, "N3");
    item(edits, "Vloitnovzznam1", "Nový záznam", call(&TDM::Vloitnovzznam1Click),
         QKeySequence(Qt::CTRL | Qt::Key_Insert));
    item(edits, "Odstranitaktulnzznam1", "Vymazat záznam", call(&TDM::Odstranitaktulnzznam1Click),
         QKeySequence(Qt::CTRL | Qt::Key_Delete));

    QMenu* search = menu(nullptr, "Vbry1", "&Hledat");
    item(search, "HledatdleslaCD1", "Hledat CD", call(&TDM::HledatdleslaCD1Click), QKeySequence(Qt::Key_F2));
    item(search, "Hledatdlenzvu1", "Hledat film", call(&TDM::Hledatdlenzvu1Click), QKeySequence(Qt::Key_F3));
    separator(search, "N6");
    item(search, "Vbrdlenru1", "Seznamy žánrů", call(&TDM::Vbrdlenru1Click), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    separator(search, "N11");
    item(search, "Seznamfilm1", "Seznam filmů", call(&TDM::Seznamfilm1Click), QKeySequence(Qt::Key_F10));

    QMenu* lending = menu(nullptr, "Pj4ov8n91", "&Půjčování");
    item(lending, "PjitVrtit1", "Zapůjčit / vrátit CD", call(&TDM::PjitVrtit1Click),
         QKeySequence(Qt::CTRL | Qt::Key_B));
    item(lending, "Hromadnpjovnvracen1", "Hromadné půjčování / vracení", call(&TDM::Hromadnpjovnvracen1Click),
         QKeySequence(Qt::CTRL | Qt::Key_X));
    separator(lending, "N4");
    item(lending, "iskseznamuvypjenchCD1", "Tisk seznamu vypůjčených filmů", call(&TDM::iskseznamuvypjenchCD1Click),
         QKeySequence(Qt::CTRL | Qt::Key_R));
    separator(lending, "N5");
    item(lending, "Zobrazitpanelhistoriepjovn1", "Zobrazit panel historie půjčování",
         call(&TDM::Zobrazitpanelhistoriepjovn1Click), QKeySequence(Qt::Key_F5));

    QMenu* outputs = menu(nullptr, "isk1", "Výs&tupy");
    item(outputs, "iskseznamufilm1", "Tisk &seznamu filmů", call(&TDM::iskseznamufilm1Click),
         QKeySequence(Qt::CTRL | Qt::Key_P));
    item(outputs, "iskdetailnhoseznamufilm1", "Tisk &detailního seznamu filmů", call(&TDM::iskdetailnhoseznamufilm1Click));
    separator(outputs, "N1");
    item(outputs, "iskobalunaCD1", "Tisk obalu na &CD", call(&TDM::iskobalunaCD1Click));

    QMenu* options = menu(nullptr, "Nastaven1", "&Nastavení");
    QMenu* presets = menu(options, "Vbru1", "Přednastavení výběrů");
    item(presets, "Nastavenvbrunr1", "Nastavení výběru žánrů", call(&TDM::Nastavenvbrunr1Click));
    item(presets, "Nastavenvbrujazyk1", "Nastavení výběru jazyků", call(&TDM::Nastavenvbrujazyk1Click));
    item(presets, "Nastavenvbrurovnkvality1", "Nastavení výběru kvality", call(&TDM::Nastavenvbrurovnkvality1Click));
    separator(options, "N2");
    QMenu* sorting = menu(options, "dnfilm1", "Třídění filmů");
    ditpodleNzvufilnu1 = sortItem(sorting, "ditpodleNzvufilnu1", "Třídit podle \"&Názvu filmu\"",
                                  &TDM::ditpodleNzvufilnu1Click);
    zenpodleslaCD1 = sortItem(sorting, "zenpodleslaCD1", "Třídit podle \"&CD\"", &TDM::zenpodleslaCD1Click);
    zenpodleslaCD1->setChecked(true);
    separator(options, "N10");
    Zobrazenstavovhodku1 = item(options, "Zobrazenstavovhodku1", "Zobrazení stavového řádku",
                                call(&TDM::Zobrazenstavovhodku1Click));
    separator(options, "N8");
    item(options, "Uloitsouasnnastaven1", "Uložit současné nastavení", call(&TDM::Uloitsouasnnastaven1Click));

    QMenu* help = menu(nullptr, "Npovda1", "Nápo&věda");
    item(help, "Informaceoprogramu1", "Informace o programu", call(&TDM::Informaceoprogramu1Click));
}
