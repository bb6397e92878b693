// SPDX-License-Identifier: GPL-2.0-or-later
// The entry of the suite's Qt tests (qt_test_main.cpp): GoogleTest inside the
// application object the test program makes, on Qt's offscreen platform unless
// the environment names another.
#pragma once

#include <QApplication>
#include <memory>

// Defined by each test program: its application object, set up as its windows need it.
std::unique_ptr<QApplication> makeTestApplication(int& argc, char** argv);
