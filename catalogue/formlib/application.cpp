// Default error display of the form library.
#include "application.h"

#include "store_error.h"

#include <QMessageBox>
#include <exception>

namespace {
void messageBox(const QString& message)
{
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
}
FormApplication::ErrorDisplay errorDisplay = messageBox;
}

FormApplication::FormApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool FormApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const store::StoreError& error) {
        showError(error.message());
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    }
    return false;
}

void FormApplication::showError(const QString& message) { errorDisplay(message); }

void FormApplication::setErrorDisplay(ErrorDisplay display) { errorDisplay = display ? display : messageBox; }
