// The one error type of the table store and its settings file: every refusal
// (missing or damaged file, a value a field cannot take, a failed post) raises it.
#pragma once

#include <QString>
#include <stdexcept>

namespace store {

class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message);
    // The text to show the user (Czech, names the table, field, file or value).
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace store
