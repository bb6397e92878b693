// The data module: tables, history query, main menu, clock and commands.
#include "datamodule.h"

#include "export_command.h"
#include "field_captions.h"
#include "field_kind.h"
#include "field_text.h"
#include "store_error.h"
#include "form1.h"
#include "form1colours.h"
#include "form10.h"
#include "form11.h"
#include "form8.h"
#include "form9.h"
#include "form2.h"
#include "form3.h"
#include "formlib/datasource.h"
#include "formlib/dbcontrols.h"
#include "formlib/panel.h"
#include "formlib/statusbar.h"
#include "query.h"
#include "registry_file.h"
#include "table.h"
#include "window_settings.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QTime>
#include <QTimer>

TDM* DM = nullptr;

namespace {
using namespace form1colour;

store::Table* table(const char* file, QObject* parent)
{
    auto* table = new store::Table(file, parent);
    store::catalogue::setFieldCaptions(*table, QFileInfo(file).completeBaseName());
    return table;
}
}

TDM::TDM(QObject* parent) : QObject(parent)
{
    setObjectName("DM");
    DM = this;
    vidrolfm = table("vidrolfm.db", this);
    vidrolfm->setIndexName("index_CD");
    // The year is text ("1990/91", "cca 1985"), also in files that declared it a number.
    vidrolfm->setFieldKind("Roknatoceni", store::FieldKind::Text);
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
    SaveDialog1 = new QFileDialog(Form1);
    SaveDialog2 = new QFileDialog(Form1);
    for (QFileDialog* dialog : {SaveDialog1, SaveDialog2})
        dialog->setAcceptMode(QFileDialog::AcceptSave);

    Form1->attachDataModule(*this);
    try {
        vidrolfm->open();
        quality->open();
        Pujcovna->open();
        zanr->open();
    } catch (...) {
        // The tables go with this half-made module: no window may read them.
        Form1->detachDataModule();
        throw;
    }
    try {
        // The title order of a large catalogue takes a while to sort: it is
        // sorted in the background now rather than when the user asks for it.
        vidrolfm->prepareOrder("Index_Titul");
    } catch (const store::StoreError&) {
        // No such order in the file: the sort command reports it when chosen.
    }
    Timer1->start();
}

TDM::~TDM()
{
    if (Form1)
        Form1->detachDataModule();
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
    const std::pair<const char*, Panel*> flags[] = {
        {"TitulkyCZ", Form1->Panel22}, {"DubbingCZ", Form1->Panel23},
        {"Stereo", Form1->Panel21}, {"Dolby", Form1->Panel20}};
    for (const auto& [field, panel] : flags)
        panel->setColor(vidrolfm->field(field).asBoolean() ? flagSet : flagClear);

    const bool lentOut = !vidrolfm->field("Pujcenokomu").asString().isEmpty();
    Form1->Label1->setVisible(!lentOut);
    Form1->Label28->setText(lentOut ? "Vrátit" : "Zapůjčit");
    Form1->Label29->setText(lentOut ? "Vrátit" : "Zapůjčit");
    Form1->Label28->adjustSize();
    Form1->Label29->adjustSize();
    Form1->Label28->move(lentOut ? 21 : 13, Form1->Label28->y());
    Form1->Label29->move(lentOut ? 20 : 12, Form1->Label29->y());
    for (QWidget* item : {static_cast<QWidget*>(Form1->Label3), static_cast<QWidget*>(Form1->Label4),
                          static_cast<QWidget*>(Form1->DBText1), static_cast<QWidget*>(Form1->DBText2)})
        item->setVisible(lentOut);
    Form1->Panel9->setColor(lentOut ? lent : atHome);

    const QString cd = vidrolfm->field("CisloCD").asString();
    PujcovnaSQL->close();
    if (cd.isEmpty())
        return;
    PujcovnaSQL->setSql("select * from pujcovna where cislocd=(" + cd + ") order by DatumPujceni desc");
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

void TDM::Timer1Timer()
{
    Form1->StatusBar1->setText(1, " " + store::fieldtext::longTime(QTime::currentTime()));
}

void TDM::Zobrazenstavovhodku1Click() { Form1->setStatusBarShown(!Form1->statusBarShown()); }

void TDM::Konec1Click() { Form1->close(); }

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

void TDM::ExportdoCVS1Click() { runExportCommand(*SaveDialog1, *vidrolfm, ExportFormat::Csv); }

void TDM::ExportdoTXT1Click() { runExportCommand(*SaveDialog2, *vidrolfm, ExportFormat::Txt); }

void TDM::iskseznamufilm1Click()
{
    Form2->printReport(R"(select * from vidrolfm WHERE NOT (Zanr="porno") order by cislocd)", "SeznamFilmu");
}

void TDM::iskdetailnhoseznamufilm1Click()
{
    Form2->printReport(R"(select * from vidrolfm WHERE NOT (Zanr="porno") order by cislocd)", "Detailniseznam");
}

void TDM::iskobalunaCD1Click()
{
    Form2->printReport(R"(select * from vidrolfm where ID=")" + vidrolfm->field("ID").asString() + R"(")", "Obalnacd");
}

void TDM::iskseznamuvypjenchCD1Click()
{
    Form2->printReport(R"(select * from vidrolfm where pujcenokomu<>"" order by pujcenokdy)", "Seznamvypuc");
}

void TDM::Vbrdlenru1Click()
{
    TForm3 form(*zanr, *Form2, Form1);
    form.exec();
}

void TDM::Vloitnovzznam1Click()
{
    vidrolfm->last();
    const qint64 lastNumber = vidrolfm->isEmpty() ? 0 : vidrolfm->field("CisloCD").asInteger();
    vidrolfm->insert();
    vidrolfm->field("CisloCD").setAsInteger(lastNumber + 1);
    TForm8(Form1).exec();
}

void TDM::Odstranitaktulnzznam1Click() { TForm10(Form1).exec(); }

void TDM::HledatdleslaCD1Click() { TForm11(Form1).exec(); }

void TDM::Hledatdlenzvu1Click() { TForm9(Form1).exec(); }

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
