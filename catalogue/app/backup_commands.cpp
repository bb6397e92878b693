// SPDX-License-Identifier: GPL-2.0-or-later
// Menu items, automatic backups and the restore command.
#include "backup_commands.h"

#include "backup_runner.h"
#include "datamodule.h"
#include "form1.h"
#include "restoredialog.h"
#include "statusbar.h"
#include "table.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

// Puts the catalogue's backup commands and automatic backups in front of the background runner.
// Manual, daily and before-change backups differ only in kind and target folder, and each ends in
// a start on the runner's one instance. addBackupMenuItems makes that instance, so it has to run
// before the others that start a backup. Restoring does not use the runner: its dialog does the
// work, and the open tables are then reread.
QString catalogueRoot() { return store::backup::backupRoot(QStringLiteral(".")); }

QAction* backupItem(QMenu* menu, const char* name, const QString& caption, void (*command)())
{
    auto* action = new QAction(caption, menu);
    action->setObjectName(name);
    // The menu is the connection's context object, so the connection ends with the menu.
    QObject::connect(action, &QAction::triggered, menu, command);
    return action;
}

} // namespace

void addBackupMenuItems()
{
    // The pointer need not be kept: the constructor registers the object for instance(), and Form1
    // owns it.
    new BackgroundBackups(Form1);
    QMenu* program = DM->MainMenu->findChild<QMenu*>("Program1");
    QAction* beforeEnd = program->findChild<QAction*>("N7");
    // Each insertion goes directly before N7, so call order is menu order: N13, back up, restore,
    // N7.
    QAction* separator = program->insertSeparator(beforeEnd);
    separator->setObjectName("N13");
    program->insertAction(beforeEnd, backupItem(program, "Zalohovatkatalog1", "Zálohovat katalog…", &backUpCatalogueCommand));
    program->insertAction(beforeEnd, backupItem(program, "Obnovitzezalohy1", "Obnovit ze zálohy…", &restoreFromBackupCommand));
}

void startDailyBackup()
{
    if (!store::backup::hasDailyBackup(catalogueRoot(), QDate::currentDate()))
        BackgroundBackups::instance()->start(store::backup::Kind::Daily);
}

void backUpBeforeChange(store::backup::Kind kind) { BackgroundBackups::instance()->start(kind); }

void backUpCatalogueCommand()
{
    const QString root = catalogueRoot();
    // Made first so that the dialog has an existing folder to open in.
    QDir().mkpath(root);
    const QString folder = QFileDialog::getExistingDirectory(Form1, "Zálohovat katalog do složky", root,
                                                             QFileDialog::DontUseNativeDialog);
    // A cancelled dialog gives an empty string, which start() would take as the default backup
    // folder.
    if (!folder.isEmpty())
        BackgroundBackups::instance()->start(store::backup::Kind::Manual, folder);
}

void restoreFromBackupCommand()
{
    RestoreDialog dialog(Form1, catalogueRoot());
    // Past this check restored() holds a value, which the status line below dereferences.
    if (dialog.exec() != QDialog::Accepted || !dialog.restored())
        return;
    // This program sees the new tables as it sees another program's changes.
    for (store::Table* table : {DM->vidrolfm, DM->quality, DM->Pujcovna, DM->zanr})
        table->refresh();
    DM->vidrolfmAfterPost();
    Form1->StatusBar1->setText(0, QStringLiteral(" Katalog obnoven ze zálohy; předchozí stav je v záloze %1")
                                       .arg(QFileInfo(dialog.restored()->before.path).fileName()));
}
