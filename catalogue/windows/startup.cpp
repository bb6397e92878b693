// Start-up order of the catalogue: main window, data module, later windows.
#include "startup.h"

#include "datamodule.h"
#include "form1.h"
#include "form2.h"
#include "formlib/application.h"
#include "formlib/formfont.h"
#include "store_error.h"

#include <QApplication>

void setUpApplication()
{
    QApplication::setApplicationName("Vidrola");
    QApplication::setStyle("Fusion");
    loadFormFonts();
    QApplication::setFont(formFont(11));
}

bool createCatalogueWindows()
{
    Form1 = new TForm1;
    try {
        new TForm2(Form1);
        new TDM(Form1);
    } catch (const store::StoreError& error) {
        DM = nullptr;
        FormApplication::showError(error.message());
        delete Form1;
        Form1 = nullptr;
        return false;
    }
    return true;
}

void destroyCatalogueWindows()
{
    if (Form1)
        Form1->detachDataModule();
    delete DM;
    delete Form1;
    Form1 = nullptr;
}
