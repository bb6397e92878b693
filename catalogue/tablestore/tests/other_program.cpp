// SPDX-License-Identifier: GPL-2.0-or-later
#include "other_program.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
constexpr int kLockWaitMs = 5000;
}

OtherProgram::OtherProgram(const QString& filePath)
{
    EXPECT_EQ(sqlite3_open(filePath.toUtf8().constData(), &db_), SQLITE_OK) << filePath.toStdString();
    sqlite3_busy_timeout(db_, kLockWaitMs);
}

OtherProgram::~OtherProgram() { sqlite3_close(db_); }

int OtherProgram::exec(const char* sql) const { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

QString OtherProgram::lastError() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }
