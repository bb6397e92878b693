// Test entry: the application object with the default error display and Tahoma.
#include "application.h"
#include "startup.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests happens without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    FormApplication app(argc, argv);
    setUpApplication();
    return RUN_ALL_TESTS();
}
