// SPDX-License-Identifier: GPL-2.0-or-later
// Taking committed row changes back (undo) or making them again (redo), all
// in one transaction over the table files involved.
#pragma once

#include "row_change.h"
#include "store_error.h"

namespace store {

// A row that no longer holds what this program wrote: another program
// changed, deleted or added it since. Names the change by its index.
class RowChangedSince : public StoreError {
public:
    RowChangedSince(int change, const QString& message) : StoreError(message), change_(change) {}
    int change() const { return change_; }

private:
    int change_;
};

enum class Replay { Undo, Redo };

// Undo walks `changes` from the last to the first and puts each row back as it
// was before; redo walks them in order and writes each row as it was after.
// Every row must hold exactly its image of the other side (or be absent when
// that image is); otherwise RowChangedSince is thrown and nothing is written.
// The files are attached to one connection and written in one transaction
// (rollback-journal mode, so a crash leaves all or none), checked under the
// write lock. Other refusals (a write-protected or locked file) throw StoreError.
void replayChanges(const QList<RowChange>& changes, Replay direction);

} // namespace store
