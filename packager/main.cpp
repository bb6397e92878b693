// The packager program; PACKAGER_BUILD names the build's constants (zxBuild or pmdBuild).
#include "carried.h"
#include "form1.h"
#include "form_look.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    applyFormLook();
    PosixFileSystem files;
    TForm1 Form1(PACKAGER_BUILD, carriedPayloads(), files);
    Form1.show();
    return application.exec();
}
