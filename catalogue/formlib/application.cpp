// Default error display of the form library.
#include "application.h"

#include "store_error.h"

#include <QMessageBox>
#include <QPointer>
#include <exception>

namespace {
void messageBox(const QString& message)
{
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
}
FormApplication::ErrorDisplay errorDisplay = messageBox;
bool ending = false;
}

FormApplication::FormApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool FormApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const store::StoreError& error) {
        if (error.kind() == store::StoreError::Kind::DamagedFile)
            endOnDamagedFile(error.message());
        else if (!ending)
            showError(error.message());
    } catch (const std::exception& error) {
        if (!ending)
            showError(QString::fromUtf8(error.what()));
    }
    return false;
}

void FormApplication::showError(const QString& message)
{
    QPointer<QWidget> owner = activeWindow();
    errorDisplay(message);
    // Without a window manager no window is active once the box has closed:
    // keys would reach no control, and a Tab would move the focus without
    // the control noticing that it was left.
    if (owner && owner->isVisible() && !activeWindow())
        owner->activateWindow();
}

void FormApplication::setErrorDisplay(ErrorDisplay display) { errorDisplay = display ? display : messageBox; }

void FormApplication::endOnDamagedFile(const QString& message)
{
    if (ending)
        return;
    ending = true;
    for (QWidget* window : topLevelWidgets())
        window->hide();
    showError(message);
    exit(1);
}

bool FormApplication::endingOnDamagedFile() { return ending; }

void FormApplication::clearDamagedFileEnd() { ending = false; }
