// SPDX-License-Identifier: GPL-2.0-or-later
// The answer of every program of the suite to --version, GNU style: program, package and
// version, copyright and licence, in the program's language.
#pragma once

#include <string>

enum class Text_language { english, czech };

std::string version_text(const std::string &program, Text_language language);
