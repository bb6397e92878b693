// SPDX-License-Identifier: GPL-2.0-or-later
// Command-line arguments of the catalogue's tools: --help, --version and unknown options.
#pragma once

#include <QStringList>
#include <optional>

namespace tool {

struct Arguments {
    bool help = false;
    bool version = false;
    QStringList flags;       // the flags given, of those the tool takes
    QString unknownOption;   // the first option not understood, if any
    QStringList operands;    // everything else, in order ("--" ends the options)
};

// `optionsWithValue`: the options the tool takes besides --help/-h that are
// followed by a value ("--films N"); `flags`: those that stand alone.
Arguments parse(int argc, char** argv, const QStringList& optionsWithValue = {}, const QStringList& flags = {});
// The value given to `option` ("--films"), or empty.
QString value(int argc, char** argv, const QString& option);
// The exit status when a tool ends before its work: 0 after printing `usage` for
// --help or the version text for --version; 2 after printing `unknownOptionMessage` (one %s: the option), if one
// was given, and `usage` to stderr when an option is unknown or `usable` is
// false. `usage` holds one %s for the program name.
std::optional<int> earlyExit(const Arguments& args, bool usable, char** argv, const char* usage,
                             const char* unknownOptionMessage);

} // namespace tool
