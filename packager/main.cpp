// The packager program; PACKAGER_BUILD names the build's constants (zxBuild or pmdBuild).
#include "carried.h"
#include "form1.h"
#include "form_font.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setStyle(QStyleFactory::create("Windows"));
    application.setFont(formFont());
    PosixFileSystem files;
    TForm1 Form1(PACKAGER_BUILD, carriedPayloads(), files);
    Form1.show();
    return application.exec();
}
