// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: arbitrary bytes as "lang.lst", read as the film editor and
// the language list window read it. A list that reads, once written back by
// the window's writer, must read again as the same lines.
#include "catalogue_files.h"
#include "input_file.h"
#include "store_error.h"

#include <cstdint>
#include <cstdlib>

namespace {

const InputFile input(QStringLiteral("lang.lst"));
const InputFile written(QStringLiteral("lang-written.lst"));

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace store::catalogue;
    QStringList lines;
    try {
        lines = readLanguageList(input.write(data, size));
    } catch (const store::StoreError&) {
        return 0;
    }
    for (const QString& line : lines)
        if (line.contains(QLatin1Char('\n')))
            std::abort();
    try {
        writeLanguageList(written.path(), lines);
    } catch (const store::StoreError&) {
        return 0;  // a character Windows-1250 lacks: refused with a message
    }
    if (readLanguageList(written.path()) != lines)
        std::abort();
    return 0;
}
