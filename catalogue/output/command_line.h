// SPDX-License-Identifier: GPL-2.0-or-later
// The catalogue's command line for scripts and backups:
// vidrola --export-csv FILE | --export-txt FILE [--order title|cd],
// vidrola --import-csv FILE [--dry-run], --backup [FOLDER],
// vidrola --restore FOLDER [--dry-run], --help.
#pragma once

#include <optional>

// Handles the command line when it asks for an export, an import or for help:
// runs it in the working directory without a window and returns the exit code
// (0 done, 1 a table or the file failed or the import found faulty lines,
// 2 a wrong command line). Returns nothing when
// the arguments are not the command line's, so the windows start.
std::optional<int> runCommandLine(int argc, char** argv);
