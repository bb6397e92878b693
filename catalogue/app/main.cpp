// SPDX-License-Identifier: GPL-2.0-or-later
// vidrola: the film catalogue of a home CD collection.
#include "application.h"
#include "backup_commands.h"
#include "command_line.h"
#include "file_size_signal.h"
#include "form1.h"
#include "startup.h"

#include <QIcon>

int main(int argc, char** argv)
{
    // A file-size limit makes a write fail (the export reports it) instead of ending the program.
    ignore_file_size_signal();
    if (const auto exitCode = runCommandLine(argc, argv))
        return *exitCode;
    FormApplication app(argc, argv);
    FormApplication::setWindowIcon(QIcon(QStringLiteral(":/window-icon.png")));
    setUpApplication();
    if (!createCatalogueWindows())
        return 1;
    startDailyBackup();
    Form1->show();
    const int result = app.exec();
    destroyCatalogueWindows();
    return result;
}
