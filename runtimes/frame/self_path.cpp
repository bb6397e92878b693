// Resolves the running executable through /proc/self/exe, falling back to the start name.
#include "self_path.h"

#include <filesystem>
#include <system_error>

std::string self_path(const char *argv0) {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !exe.empty()) return exe.string();
  return argv0 ? argv0 : "";
}
