// SPDX-License-Identifier: GPL-2.0-or-later
// The application object with the default error display: an exception that
// leaves an event handler is shown in a message box with its own text. A
// damaged table file ends the program: its windows close, the message is
// shown and the event loop ends with code 1. When a modal window closes and
// no window is active, its owner is activated.
#pragma once

#include <QApplication>

class FormApplication : public QApplication {
public:
    FormApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The default error display; tests may replace it to collect messages.
    static void showError(const QString& message);
    using ErrorDisplay = void (*)(const QString&);
    static void setErrorDisplay(ErrorDisplay display);

    // Shows the message of a damaged file once, hides every window so nothing
    // reads the file again, and ends the event loop with code 1. Errors raised
    // after it are not shown.
    static void endOnDamagedFile(const QString& message);
    static bool endingOnDamagedFile();
    // Lets a later event loop (a test) report errors again.
    static void clearDamagedFileEnd();
};
