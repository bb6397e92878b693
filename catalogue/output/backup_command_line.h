// SPDX-License-Identifier: GPL-2.0-or-later
// The command line's backup and restore of the catalogue in the working
// directory: vidrola --backup [FOLDER], vidrola --restore FOLDER [--dry-run].
#pragma once

#include <QString>

class QTextStream;

// Writes a backup into `folder` (empty: the catalogue's backup folder) and
// prints where. Returns the exit code: 0 written, 1 a file failed.
int backupFromCommandLine(const QString& folder, QTextStream& out, QTextStream& err);

// Prints how the catalogue differs from the backup in `folder` and, unless
// `dryRun`, restores it (a backup of the present state first). Returns 0 done,
// 1 refused (nothing changed).
int restoreFromCommandLine(const QString& folder, bool dryRun, QTextStream& out, QTextStream& err);
