// SPDX-License-Identifier: GPL-2.0-or-later
// The report engine's tests run in a plain widget application.
#include "qt_test_main.h"

std::unique_ptr<QApplication> makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QApplication>(argc, argv);
}
