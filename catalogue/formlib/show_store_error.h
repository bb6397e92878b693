// SPDX-License-Identifier: GPL-2.0-or-later
// Shows an error of the table store caught by an output command: a damaged
// table file ends the program as everywhere else, any other error is shown.
#pragma once

namespace store {
class StoreError;
}

void showStoreError(const store::StoreError& error);
