// SPDX-License-Identifier: GPL-2.0-or-later
// The store's error type.
#include "store_error.h"

namespace store {

StoreError::StoreError(const QString& message, Kind kind)
    : std::runtime_error(message.toStdString()), message_(message), kind_(kind) {}

} // namespace store
