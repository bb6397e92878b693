// SPDX-License-Identifier: GPL-2.0-or-later
// Base of the window tests: a private folder made the working directory, with
// the settings file kept there too, error messages collected, and the windows started.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    bool startWindows();
    // Overwrites the film file's second page (its rows) and counts a change, as a
    // write of another program would.
    static void damageFilmFile();
    // Messages the default error display showed since SetUp.
    static QStringList& errors();

    QTemporaryDir folder_;
    QString previousDir_;
};
