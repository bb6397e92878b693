// A loan is written as film record plus log row in one transaction.
#include "loan.h"

#include "joint_post.h"
#include "table.h"

namespace lending {

void postLoan(store::Table& films, store::Table& loans)
{
    loans.append();
    try {
        // The edit buffer holds the values as the store will keep them.
        for (const char* name : {"CisloCD", "Pujcenokomu"})
            loans.field(name).setAsString(films.field(name).asString());
        loans.field("DatumPujceni").setAsString(films.field("Pujcenokdy").asString());
        store::postTogether(films, loans);
    } catch (...) {
        loans.cancel();
        throw;
    }
}

void returnCd(store::Table& films)
{
    films.edit();
    try {
        films.field("Pujcenokomu").setAsString(QString());
        films.post();
    } catch (...) {
        films.cancel();
        throw;
    }
}

} // namespace lending
