// SPDX-License-Identifier: GPL-2.0-or-later
// Test entry of the Qt tests.
#include "qt_test_main.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests happens without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QApplication> app = makeTestApplication(argc, argv);
    return RUN_ALL_TESTS();
}
