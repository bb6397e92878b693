// vidrola-sample FOLDER: creates FOLDER with a complete sample catalogue.
#include "sample_catalogue.h"
#include "store_error.h"

#include <QDate>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Použití: %s SLOŽKA\nVytvoří ve SLOŽCE ukázkový katalog filmů.\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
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
