// SPDX-License-Identifier: GPL-2.0-or-later
// A sample catalogue: real films with Czech and original titles, some of them
// lent, with a loan history; made from the film list films.txt.
#pragma once

#include <QDate>
#include <QString>

namespace store::sample {

struct Summary {
    int films = 0;
    int lent = 0;
    int loans = 0;
};

// Creates `folder` with a new catalogue (refuses an existing one, StoreError)
// and fills it. The contents depend only on `today` (loan dates lie before it).
Summary writeSampleCatalogue(const QString& folder, const QDate& today);

} // namespace store::sample
