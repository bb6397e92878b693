// "Import dat…" goes before the separator above "Konec"; "Statistika" after a
// separator at the end of "Výstupy".
#include "menu_additions.h"

#include "backup_commands.h"
#include "catalogue_figures.h"
#include "datamodule.h"
#include "form1.h"
#include "import_command.h"
#include "show_store_error.h"
#include "statistics_window.h"
#include "store_error.h"
#include "table.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction* newItem(QMenu* menu, const char* name, const QString& caption, void (*command)())
{
    auto* action = new QAction(caption, menu);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, menu, command);
    return action;
}

void importDataCommand()
{
    runImportCommand(Form1, *DM->vidrolfm, [] { backUpBeforeChange(store::backup::Kind::BeforeImport); });
}

void statisticsCommand()
{
    try {
        const CatalogueFigures figures = countFigures(*DM->vidrolfm, *DM->zanr, *DM->Pujcovna, QDate::currentDate());
        StatisticsWindow(Form1, figures).exec();
    } catch (const store::StoreError& error) {
        showStoreError(error);
    }
}

} // namespace

void appendCatalogueMenuItems()
{
    QMenu* program = DM->MainMenu->findChild<QMenu*>("Program1");
    QAction* beforeEnd = program->findChild<QAction*>("N7");
    program->insertAction(beforeEnd, newItem(program, "Importdat1", "Import dat…", &importDataCommand));

    QMenu* outputs = DM->MainMenu->findChild<QMenu*>("isk1");
    outputs->addSeparator()->setObjectName("N12");
    outputs->addAction(newItem(outputs, "Statistika1", "Statistika", &statisticsCommand));
}

