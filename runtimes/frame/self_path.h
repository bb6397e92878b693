// SPDX-License-Identifier: GPL-2.0-or-later
// Path of the running executable, so a runtime started through PATH still finds its own file.
#pragma once

#include <string>

// The target of /proc/self/exe where it can be read, else `argv0`.
std::string self_path(const char *argv0);
