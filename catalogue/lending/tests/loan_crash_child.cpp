// Helper of the crash test: lends and returns CD 1 of the catalogue in the
// given folder over and over until it is killed. Loan n goes to "B<n>" on the
// n-th day after 1.1.2000, so the log tells how far each change got.
#include "loan.h"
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
    for (int n = loans.recordCount() + 1;; ++n) {
        films.edit();
        films.field("Pujcenokomu").setAsString(QString("B%1").arg(n));
        films.field("Pujcenokdy").setAsDate(QDate(2000, 1, 1).addDays(n));
        lending::postLoan(films, loans);
        lending::returnCd(films);
    }
}
