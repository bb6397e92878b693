// The packager program; PACKAGER_BUILD names the build's constants (zxBuild or pmdBuild).
#include "carried.h"
#include "file_size_signal.h"
#include "form1.h"
#include "form_look.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ignore_file_size_signal();
    QApplication application(argc, argv);
    applyFormLook();
    PosixFileSystem files;
    TForm1 Form1(PACKAGER_BUILD, carriedPayloads(), files);
    Form1.show();
    return application.exec();
}
