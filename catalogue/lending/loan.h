// SPDX-License-Identifier: GPL-2.0-or-later
// The two changes lending makes to the catalogue: a loan (film record and its
// log row together) and a return (the borrower emptied, no log row).
#pragma once

namespace store {
class Table;
}

namespace lending {

// Puts the current film into edit state for a loan. The record is read again
// from the file first: a CD that another program lent meanwhile is refused
// (StoreError naming the borrower) and the film stays in browse state.
void beginLoan(store::Table& films);

// Stores the loan that the film record holds in edit state: appends a row to
// `loans` with the film's CisloCD, Pujcenokdy and Pujcenokomu as text and posts
// both records in one transaction. On a refusal (StoreError, rethrown) the new
// log row is dropped, nothing is stored and the film stays in edit state.
void postLoan(store::Table& films, store::Table& loans);

// Empties Pujcenokomu of the current film and posts it; Pujcenokdy stays. Only
// the loan the cursor shows is returned: a CD that another program took back
// meanwhile, or took back and lent again, is refused. On a refusal
// (StoreError, rethrown) the film's edit is cancelled and the cursor shows the
// film as the file holds it.
//
// Both writes change the file only while it still holds the borrower the edit
// began with (checked inside the writing transaction): of two programs lending
// one CD at once, the second is refused.
void returnCd(store::Table& films);

} // namespace lending
