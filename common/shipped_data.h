// SPDX-License-Identifier: GPL-2.0-or-later
// Where a program finds a data file that ships with it: beside its own executable (the
// build tree), else in the installation's data folder (<prefix>/share/<package>, where
// <package> may be a path such as games/nirk).
#pragma once

#include <filesystem>
#include <string>

// The path of `name` beside the running executable when it is there, else the path under
// the installed data folder of `package` (which may not exist either: the caller reports).
std::filesystem::path shipped_data_file(const std::string& name, const std::string& package);

// The same rule for an executable found at `exe`.
std::filesystem::path shipped_data_file_for(const std::filesystem::path& exe, const std::string& name,
                                            const std::string& package);
