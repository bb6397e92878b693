// SPDX-License-Identifier: GPL-2.0-or-later
// The packager's window tests run in an application with the packager's look.
#include "form_look.h"
#include "qt_test_main.h"

std::unique_ptr<QApplication> makeTestApplication(int& argc, char** argv)
{
    auto app = std::make_unique<QApplication>(argc, argv);
    applyFormLook();
    return app;
}
