// SPDX-License-Identifier: GPL-2.0-or-later
// A loan is written as film record plus log row in one transaction.
#include "loan.h"

#include "joint_post.h"
#include "store_error.h"
#include "table.h"

namespace lending {

void beginLoan(store::Table& films)
{
    films.edit();
    const QString borrower = films.field("Pujcenokomu").asString();
    if (borrower.isEmpty())
        return;
    const QString cd = films.field("CisloCD").asString();
    films.cancel();
    throw store::StoreError(QStringLiteral("CD číslo %1 mezitím zapůjčil jiný program (půjčeno komu: %2). "
                                           "Půjčka nebyla zapsána.").arg(cd, borrower));
}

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
    const QString shown = films.field("Pujcenokomu").asString();
    films.edit();
    try {
        const QString now = films.field("Pujcenokomu").asString();
        const QString cd = films.field("CisloCD").asString();
        if (now.isEmpty())
            throw store::StoreError(QStringLiteral("CD číslo %1 mezitím vrátil jiný program; není co vracet.").arg(cd));
        if (now != shown)
            throw store::StoreError(QStringLiteral("CD číslo %1 mezitím vrátil jiný program a zapůjčil je znovu "
                                                   "(půjčeno komu: %2). Nic nebylo vráceno.").arg(cd, now));
        films.field("Pujcenokomu").setAsString(QString());
        films.post();
    } catch (...) {
        films.cancel();
        throw;
    }
}

} // namespace lending
