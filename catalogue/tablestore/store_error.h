// SPDX-License-Identifier: GPL-2.0-or-later
// The one error type of the table store and its settings file: every refusal
// (missing or damaged file, a value a field cannot take, a failed post) raises it.
#pragma once

#include <QString>
#include <stdexcept>

namespace store {

class StoreError : public std::runtime_error {
public:
    enum class Kind {
        Refusal,      // the operation was refused; the program can go on
        DamagedFile,  // a table file's contents are damaged; nothing read from it can be trusted
    };
    explicit StoreError(const QString& message, Kind kind = Kind::Refusal);
    // The text to show the user (Czech, names the table, field, file or value).
    const QString& message() const { return message_; }
    Kind kind() const { return kind_; }

private:
    QString message_;
    Kind kind_;
};

} // namespace store
