// Command-line arguments of the catalogue's tools: --help and unknown options.
#pragma once

#include <QStringList>

namespace tool {

struct Arguments {
    bool help = false;
    QString unknownOption;   // the first option not understood, if any
    QStringList operands;    // everything else, in order ("--" ends the options)
};

// `options`: the options (with their values, "--films N") the tool takes
// besides --help/-h; each must be followed by a value.
Arguments parse(int argc, char** argv, const QStringList& optionsWithValue = {});
// The value given to `option` ("--films"), or empty.
QString value(int argc, char** argv, const QString& option);

} // namespace tool
