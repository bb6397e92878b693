// The store's error type.
#include "store_error.h"

namespace store {

StoreError::StoreError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

} // namespace store
