// SPDX-License-Identifier: GPL-2.0-or-later
// A small catalogue in a private folder made the working directory, with the
// settings file kept there too, and the windows started on it.
#pragma once

#include "test_catalogue.h"
#include "window_fixture.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class CatalogueFixture : public WindowFixture {
protected:
    // Resizes the main window to an outer (frame) size.
    static void resizeOuter(int width, int height);
};
