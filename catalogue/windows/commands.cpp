// The data module's commands that act on the windows: the film editor, the
// delete question, the two searches, the genre list window, the exports, the
// printed lists, the status bar, the saved settings and the end of the program.
#include "datamodule.h"

#include "export_command.h"
#include "form1.h"
#include "form10.h"
#include "form11.h"
#include "form2.h"
#include "form3.h"
#include "form8.h"
#include "form9.h"
#include "registry_file.h"
#include "table.h"
#include "window_settings.h"

#include <QFileDialog>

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

