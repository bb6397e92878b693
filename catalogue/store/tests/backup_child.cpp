// SPDX-License-Identifier: GPL-2.0-or-later
// Helper of the backup tests: a backup or a restore as a program of its own.
//   backup_child backup CATALOGUE ROOT
//   backup_child restore CATALOGUE BACKUP ROOT   (the old state backed up into ROOT)
// Exit code 0 done, 1 refused (the message on standard error), 2 wrong arguments.
#include "backup_restore.h"
#include "backup_snapshot.h"
#include "backup_write.h"
#include "store_error.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    using namespace store::backup;
    const QDateTime now(QDate(2027, 1, 5), QTime(9, 30));
    const auto arg = [argv](int i) { return QString::fromLocal8Bit(argv[i]); };
    try {
        if (argc == 4 && std::strcmp(argv[1], "backup") == 0) {
            CatalogueSnapshot snapshot(arg(2));
            writeBackup(snapshot, arg(3), Kind::Manual, now);
            return 0;
        }
        if (argc == 5 && std::strcmp(argv[1], "restore") == 0) {
            restoreCatalogue(arg(2), arg(3), arg(4), now);
            return 0;
        }
        return 2;
    } catch (const store::StoreError& error) {
        std::fprintf(stderr, "%s\n", error.message().toLocal8Bit().constData());
        return 1;
    }
}
