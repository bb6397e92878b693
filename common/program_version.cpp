// SPDX-License-Identifier: GPL-2.0-or-later
#include "program_version.h"

// Joins a language-neutral head to a licence notice in the chosen language. SUITE_VERSION has to
// be a string literal, since the compiler merges it with the literals beside it.
std::string version_text(const std::string &program, Text_language language) {
  const std::string head = program + " (vidrola-suite) " SUITE_VERSION "\nCopyright (C) 2026 Vidrola suite developers\n";
  if (language == Text_language::czech)
    return head +
           "Licence GPLv2+: GNU GPL verze 2 nebo novější <https://gnu.org/licenses/old-licenses/gpl-2.0.html>.\n"
           "Toto je svobodný software: smíte jej měnit a dále šířit.\n"
           "Není poskytována ŽÁDNÁ ZÁRUKA v rozsahu povoleném zákonem.\n";
  // English is the fall-through: a language added to the enum gets this text until it has its own
  // branch.
  return head +
         "License GPLv2+: GNU GPL version 2 or later <https://gnu.org/licenses/old-licenses/gpl-2.0.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}
