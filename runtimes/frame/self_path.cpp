// SPDX-License-Identifier: GPL-2.0-or-later
// Resolves the running executable: the module's file name on Windows, /proc/self/exe elsewhere;
// the start name when neither answers.
#include "self_path.h"

#ifdef _WIN32
#include <windows.h>

std::string self_path(const char *argv0) {
  char path[4 * MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  if (length > 0 && length < sizeof path) return std::string(path, length);
  return argv0 ? argv0 : "";
}

#else
#include <filesystem>
#include <system_error>

std::string self_path(const char *argv0) {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !exe.empty()) return exe.string();
  return argv0 ? argv0 : "";
}
#endif
