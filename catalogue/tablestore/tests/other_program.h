// SPDX-License-Identifier: GPL-2.0-or-later
// Another program's connection to a table file, as tests play it. Like any real
// second program it waits a moment for a lock: the store reads orders and word
// indexes on connections of its own in the background.
#pragma once

#include <QString>

struct sqlite3;

class OtherProgram {
public:
    // A file SQLite cannot open fails the running test.
    explicit OtherProgram(const QString& filePath);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // The SQLite result code of the statements.
    int exec(const char* sql) const;
    QString lastError() const;

private:
    sqlite3* db_ = nullptr;
};
