// The two changes lending makes to the catalogue: a loan (film record and its
// log row together) and a return (the borrower emptied, no log row).
#pragma once

namespace store {
class Table;
}

namespace lending {

// Stores the loan that the film record holds in edit state: appends a row to
// `loans` with the film's CisloCD, Pujcenokdy and Pujcenokomu as text and posts
// both records in one transaction. On a refusal (StoreError, rethrown) the new
// log row is dropped, nothing is stored and the film stays in edit state.
void postLoan(store::Table& films, store::Table& loans);

// Empties Pujcenokomu of the current film and posts it; Pujcenokdy stays. On a
// refusal (StoreError, rethrown) the film's edit is cancelled.
void returnCd(store::Table& films);

} // namespace lending
