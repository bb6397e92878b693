// SPDX-License-Identifier: GPL-2.0-or-later
// Test fixture: a new catalogue made by createCatalogue in a temporary folder.
#pragma once

#include "table.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

class CatalogueFixture : public ::testing::Test {
protected:
    void SetUp() override;
    QString path(const QString& file) const { return dir.filePath(file); }
    // Opens the film table ("Index_CD" order) after adding films (CisloCD, TitulCZ).
    std::unique_ptr<store::Table> filmTable(const std::vector<std::pair<int, QString>>& films = {});
    // Raw SQL on a table file (for checking what the store wrote).
    QStringList rawColumn(const QString& file, const QString& sql) const;

    QTemporaryDir dir;
};
