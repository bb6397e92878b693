// vidrola: the film catalogue of a home CD collection.
#include "formlib/application.h"
#include "command_line.h"
#include "form1.h"
#include "startup.h"

#include <csignal>

int main(int argc, char** argv)
{
    // A file-size limit makes a write fail (the export reports it) instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (const auto exitCode = runCommandLine(argc, argv))
        return *exitCode;
    FormApplication app(argc, argv);
    setUpApplication();
    if (!createCatalogueWindows())
        return 1;
    Form1->show();
    const int result = app.exec();
    destroyCatalogueWindows();
    return result;
}
