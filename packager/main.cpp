// SPDX-License-Identifier: GPL-2.0-or-later
// The packager program; PACKAGER_BUILD names the build's constants (zxBuild or pmdBuild).
// With arguments it packs from the command line, without them it opens the window.
#include "carried.h"
#include "command_line.h"
#include "file_size_signal.h"
#include "form1.h"
#include "form_look.h"

#include <QApplication>
#include <QIcon>

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    ignore_file_size_signal();
    PosixFileSystem files;
    if (argc > 1) {
        const CommandLineBuild build{std::filesystem::path(argv[0]).filename().string(), PACKAGER_BUILD.marker,
                                     &carriedPayloads(), &linuxPayloads(), PACKAGER_BUILD.conversion};
        return runCommandLine(build, {argv + 1, argv + argc}, files, std::cout, std::cerr);
    }
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/window-icon.png")));
    applyFormLook();
    TForm1 Form1(PACKAGER_BUILD, carriedPayloads(), files);
    Form1.show();
    return application.exec();
}
