// SPDX-License-Identifier: GPL-2.0-or-later
// Damaged files end the program; other store errors go to the error display.
#include "show_store_error.h"

#include "application.h"
#include "store_error.h"

void showStoreError(const store::StoreError& error)
{
    if (error.kind() == store::StoreError::Kind::DamagedFile)
        FormApplication::endOnDamagedFile(error.message());
    else
        FormApplication::showError(error.message());
}
