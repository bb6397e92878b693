// SPDX-License-Identifier: GPL-2.0-or-later
// Data lookup beside the executable, then under <bindir>/SUITE_BIN_TO_DATA/<package>.
#include "shipped_data.h"

#include <system_error>

std::filesystem::path shipped_data_file_for(const std::filesystem::path& exe, const std::string& name,
                                            const std::string& package) {
    const std::filesystem::path dir = exe.parent_path();
    std::error_code ec;
    if (std::filesystem::exists(dir / name, ec)) return dir / name;
    return (dir / SUITE_BIN_TO_DATA / package / name).lexically_normal();
}

std::filesystem::path shipped_data_file(const std::string& name, const std::string& package) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return shipped_data_file_for(ec ? std::filesystem::path(name) : exe, name, package);
}
