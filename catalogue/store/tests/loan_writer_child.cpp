// SPDX-License-Identifier: GPL-2.0-or-later
// Helper of the backup tests: lends and returns CD 1 of the catalogue in the
// given folder over and over until it is killed, as the program lends: the
// film and its log row in one transaction. Loan n goes to "B<n>" on the n-th
// day after 1.1.2000, so a copy tells which loans it holds.
#include "joint_post.h"
#include "table.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 2;
    store::Table films("vidrolfm.db");
    store::Table loans("pujcovna.db");
    films.open();
    loans.open();
    if (!films.locate("CisloCD", 1))
        return 3;
    for (int n = 1;; ++n) {
        const QString borrower = QString("B%1").arg(n);
        const QDate day = QDate(2000, 1, 1).addDays(n);
        films.edit();
        films.field("Pujcenokomu").setAsString(borrower);
        films.field("Pujcenokdy").setAsDate(day);
        loans.append();
        loans.field("CisloCD").setAsInteger(1);
        loans.field("DatumPujceni").setAsDate(day);
        loans.field("Pujcenokomu").setAsString(borrower);
        store::postTogether(films, loans);
        films.edit();
        films.field("Pujcenokomu").setAsString({});
        films.post();
    }
}
