// SPDX-License-Identifier: GPL-2.0-or-later
// Parsing of the tools' command lines.
#include "tool_arguments.h"

#include "program_version.h"

#include <QFileInfo>
#include <cstdio>

namespace tool {

Arguments parse(int argc, char** argv, const QStringList& optionsWithValue, const QStringList& flags) {
    Arguments parsed;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            parsed.operands << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            parsed.help = true;
        } else if (arg == QLatin1String("--version")) {
            parsed.version = true;
        } else if (flags.contains(arg)) {
            parsed.flags << arg;
        } else if (optionsWithValue.contains(arg) && i + 1 < argc) {
            ++i;
        } else if (parsed.unknownOption.isEmpty()) {
            parsed.unknownOption = arg;
        }
    }
    return parsed;
}

QString value(int argc, char** argv, const QString& option) {
    for (int i = 1; i + 1 < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == option)
            return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

std::optional<int> earlyExit(const Arguments& args, bool usable, char** argv, const char* usage,
                             const char* unknownOptionMessage) {
    if (args.help) {
        std::printf(usage, argv[0]);
        return 0;
    }
    if (args.version) {
        const std::string program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString();
        std::fputs(version_text(program, Text_language::czech).c_str(), stdout);
        return 0;
    }
    if (!args.unknownOption.isEmpty() || !usable) {
        if (!args.unknownOption.isEmpty())
            std::fprintf(stderr, unknownOptionMessage, qPrintable(args.unknownOption));
        std::fprintf(stderr, usage, argv[0]);
        return 2;
    }
    return std::nullopt;
}

} // namespace tool
