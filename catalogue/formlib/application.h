// The application object with the default error display: an exception that
// leaves an event handler is shown in a message box with its own text.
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
};
