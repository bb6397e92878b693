// SPDX-License-Identifier: GPL-2.0-or-later
// Output name rule and folder of a path.
#include "output_name.h"

#include <algorithm>

namespace {
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
}

std::string outputName(const std::string& path, const std::string& extension)
{
    std::string tail = path.size() < 4 ? path : path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), asciiUpper);
    if (tail == extension)
        return path.substr(0, path.size() - 4) + ".exe";
    return path + ".exe";
}

std::string FolderOf(const std::string& path)
{
    std::string folder = path;
    while (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder.pop_back();
    return folder;
}
