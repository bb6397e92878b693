// SPDX-License-Identifier: GPL-2.0-or-later
// vidrola-sample FOLDER: creates FOLDER with a complete sample catalogue.
#include "sample_catalogue.h"
#include "store_error.h"
#include "tool_arguments.h"

#include <QDate>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    const char* usage = "Použití: %s SLOŽKA\nVytvoří ve SLOŽCE ukázkový katalog filmů.\n";
    const tool::Arguments args = tool::parse(argc, argv);
    if (const auto status = tool::earlyExit(args, args.operands.size() == 1, argv, usage, "Neznámá volba „%s“.\n"))
        return *status;
    const QString folder = args.operands.first();
    try {
        const auto summary = store::sample::writeSampleCatalogue(folder, QDate::currentDate());
        std::printf("Ukázkový katalog v %s: %d filmů, %d zapůjčeno, %d výpůjček v historii.\n",
                    qPrintable(QDir(folder).absolutePath()), summary.films, summary.lent, summary.loans);
    } catch (const store::StoreError& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
