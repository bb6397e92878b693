// SPDX-License-Identifier: GPL-2.0-or-later
// Handlers of the menu Soubor: the two exports and the end of the program.
#include "datamodule.h"

#include "export_command.h"
#include "form1.h"
#include "table.h"

#include <QFileDialog>

void TDM::ExportdoCVS1Click() { runExportCommand(*SaveDialog1, *vidrolfm, ExportFormat::Csv); }

void TDM::ExportdoTXT1Click() { runExportCommand(*SaveDialog2, *vidrolfm, ExportFormat::Txt); }

void TDM::Konec1Click() { Form1->close(); }
