// vidrola-new-catalogue FOLDER: creates FOLDER with an empty catalogue and the
// starting genres, quality grades and languages.
#include "catalogue_files.h"
#include "store_error.h"

#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Použití: %s SLOŽKA\nVytvoří ve SLOŽCE nový prázdný katalog filmů.\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    try {
        store::catalogue::createCatalogue(folder);
    } catch (const store::StoreError& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    std::printf("Nový katalog v %s.\n", qPrintable(QDir(folder).absolutePath()));
    return 0;
}
