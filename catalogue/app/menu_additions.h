// SPDX-License-Identifier: GPL-2.0-or-later
// Menu items beyond the main menu's fixed table: "Zpět" and "Znovu" in
// "Úpravy", "Import dat…" in "Soubor" and "Statistika" in "Výstupy".
#pragma once

// Adds the items to the data module's menu; call once after it is created.
void appendCatalogueMenuItems();
