// SPDX-License-Identifier: GPL-2.0-or-later
// The catalogue's window tests run in the program's application object with
// its default error display, look and Tahoma.
#include "application.h"
#include "qt_test_main.h"
#include "startup.h"

std::unique_ptr<QApplication> makeTestApplication(int& argc, char** argv)
{
    auto app = std::make_unique<FormApplication>(argc, argv);
    setUpApplication();
    return app;
}
