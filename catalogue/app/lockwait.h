// SPDX-License-Identifier: GPL-2.0-or-later
// Waits for a table file that another program holds locked, made visible: the
// windows keep painting, the cursor is busy and the main window's status bar
// names the file; all of it ends with the wait.
#pragma once

void showLockWaits();
