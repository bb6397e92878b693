// SPDX-License-Identifier: GPL-2.0-or-later
// Telling the Spectrum file kinds apart.
#include "zx_format.h"

#include <algorithm>
#include <cctype>

#include "szx_format.h"

// Chooses a format from content first, so a ".szx" signature outranks any name. Searching for dots
// and slashes together keeps a folder's dot out: "dir.tap/game" stops at the slash, has no
// extension and falls through to `sna`.
Zx_format zx_format_of(const std::string &name, const Bytes &file) {
  if (is_szx(file)) return Zx_format::szx;
  const std::size_t dot = name.find_last_of("./\\");
  std::string extension = dot == std::string::npos || name[dot] != '.' ? "" : name.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".z80") return Zx_format::z80;
  if (extension == ".szx") return Zx_format::szx;
  if (extension == ".tap") return Zx_format::tap;
  return Zx_format::sna;
}
