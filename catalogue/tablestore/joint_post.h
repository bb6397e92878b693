// SPDX-License-Identifier: GPL-2.0-or-later
// Posting the pending records of two table cursors as one change: both are
// stored or neither is, also when the program dies in between.
#pragma once

namespace store {

class Table;

// Stores the records that `first` and `second` hold in edit or insert state in
// one transaction of first's connection with second's file attached; the files
// must be in rollback-journal mode (as the catalogue makes them), where SQLite
// commits attached files atomically. Afterwards each cursor re-reads its record
// and runs afterPost, first before second. A refusal throws StoreError, stores
// nothing and leaves both records in their edit or insert state.
void postTogether(Table& first, Table& second);

} // namespace store
