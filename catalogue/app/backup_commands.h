// SPDX-License-Identifier: GPL-2.0-or-later
// The catalogue's backups in the program: "Soubor" › "Zálohovat katalog…" and
// "Obnovit ze zálohy…", and the automatic backups (at the first start of a
// day, before an import and before a mass lending).
#pragma once

#include "backup_folders.h"

// Adds the two items to "Soubor", after "Import dat…", and makes the
// background runner; call once after the data module is made.
void addBackupMenuItems();

// The first start of a day backs the catalogue up (daily kind).
void startDailyBackup();

// A backup of the catalogue as it is now, before a change of many records.
void backUpBeforeChange(store::backup::Kind kind);

// The menu commands.
void backUpCatalogueCommand();
void restoreFromBackupCommand();
