// Test entry: the application object with the default error display and Tahoma.
#include "formlib/application.h"
#include "startup.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    FormApplication app(argc, argv);
    setUpApplication();
    return RUN_ALL_TESTS();
}
