// SPDX-License-Identifier: GPL-2.0-or-later
// Default error display of the form library, and the activation handed back
// to the owner of a closed modal window.
#include "application.h"

#include "store_error.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <exception>

namespace {
void messageBox(const QString& message)
{
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
}
FormApplication::ErrorDisplay errorDisplay = messageBox;
bool ending = false;

// A window manager activates the owner of a modal window that closed; without
// one no window is active afterwards: keys reach no control, and a Tab moves
// the focus without the control that had it noticing that it was left.
void activateOwnerOfClosedModal(QObject* receiver)
{
    if (!receiver->isWidgetType())
        return;
    auto* window = static_cast<QWidget*>(receiver);
    if (!window->isWindow() || !window->isModal() || !window->parentWidget())
        return;
    QPointer<QWidget> owner = window->parentWidget()->window();
    // Unless another modal window has opened meanwhile.
    QTimer::singleShot(0, owner, [owner] {
        QWidget* modal = QApplication::activeModalWidget();
        if (owner && owner->isVisible() && !QApplication::activeWindow() && (!modal || modal == owner))
            owner->activateWindow();
    });
}
}

FormApplication::FormApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool FormApplication::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Hide)
        activateOwnerOfClosedModal(receiver);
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

void FormApplication::showError(const QString& message) { errorDisplay(message); }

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
