// SPDX-License-Identifier: GPL-2.0-or-later
// vidrola-new-catalogue FOLDER: creates FOLDER with an empty catalogue and the
// starting genres, quality grades and languages.
#include "catalogue_files.h"
#include "store_error.h"
#include "tool_arguments.h"

#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    const char* usage = "Použití: %s SLOŽKA\nVytvoří ve SLOŽCE nový prázdný katalog filmů.\n";
    const tool::Arguments args = tool::parse(argc, argv);
    if (const auto status = tool::earlyExit(args, args.operands.size() == 1, argv, usage, "Neznámá volba „%s“.\n"))
        return *status;
    const QString folder = args.operands.first();
    try {
        store::catalogue::createCatalogue(folder);
    } catch (const store::StoreError& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    std::printf("Nový katalog v %s.\n", qPrintable(QDir(folder).absolutePath()));
    return 0;
}
