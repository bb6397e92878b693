// SPDX-License-Identifier: GPL-2.0-or-later
// The form library's tests run in its application object.
#include "application.h"
#include "qt_test_main.h"

std::unique_ptr<QApplication> makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<FormApplication>(argc, argv);
}
