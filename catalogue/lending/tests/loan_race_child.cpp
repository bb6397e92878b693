// SPDX-License-Identifier: GPL-2.0-or-later
// Helper of the two-program lending test: one program on the catalogue in the
// given folder, lending CD 1 as the lending commands do, driven by lines on
// standard input:
//   "begin NAME"  starts a loan to NAME (the film is read again first)
//   "post"        stores the loan with its log row
// It answers "ready" once the tables are open and one line per command:
// "ok" or "refused: " and the message.
#include "catalogue_schema.h"
#include "loan.h"
#include "store_error.h"
#include "table.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 2;
    store::Table films("vidrolfm.db");
    store::Table loans("pujcovna.db");
    store::catalogue::openCatalogueTable(films);
    store::catalogue::openCatalogueTable(loans);
    if (!films.locate("CisloCD", 1))
        return 3;
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        const QString command = QString::fromStdString(line);
        try {
            if (command.startsWith("begin ")) {
                lending::beginLoan(films);
                films.field("Pujcenokomu").setAsString(command.mid(6));
                films.field("Pujcenokdy").setAsDate(QDate(2024, 3, 5));
            } else if (command == "post") {
                lending::postLoan(films, loans);
            }
            std::cout << "ok" << std::endl;
        } catch (const store::StoreError& error) {
            std::cout << "refused: " << error.message().toStdString() << std::endl;
        }
    }
    return 0;
}
