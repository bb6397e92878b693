// SPDX-License-Identifier: GPL-2.0-or-later
// Path rules of the packager: the output name derived from a snapshot path, and a path's folder.
#pragma once

#include <string>

// The snapshot path with its last four characters replaced by ".exe" when they equal
// `extension` (compared without regard to ASCII case); otherwise the path with ".exe" appended.
std::string outputName(const std::string& path, const std::string& extension);

// The folder part of `path` with its trailing "\" or "/", or "" when it holds neither.
std::string FolderOf(const std::string& path);
