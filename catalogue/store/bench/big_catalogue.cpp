// SPDX-License-Identifier: GPL-2.0-or-later
// Generated catalogue of many films, written in one transaction per table.
#include "big_catalogue.h"

#include "bulk_writer.h"
#include "catalogue_files.h"

#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <QStringList>
#include <QTime>
#include <algorithm>
#include <numeric>
#include <vector>

namespace bench {
namespace {

const QStringList kAdjectives = {
    QStringLiteral("Černý"), QStringLiteral("Zlatý"), QStringLiteral("Ztracený"), QStringLiteral("Poslední"),
    QStringLiteral("Tichý"), QStringLiteral("Šílený"), QStringLiteral("Žlutý"), QStringLiteral("Chladný"),
    QStringLiteral("Horký"), QStringLiteral("Řízný"), QStringLiteral("Divoký"), QStringLiteral("Čistý"),
    QStringLiteral("Ďábelský"), QStringLiteral("Úžasný"), QStringLiteral("Věčný"), QStringLiteral("Noční"),
    QStringLiteral("Krvavý"), QStringLiteral("Modrý"), QStringLiteral("Velký"), QStringLiteral("Malý"),
    QStringLiteral("Tajný"), QStringLiteral("Bílý"), QStringLiteral("Starý"), QStringLiteral("Nový")};
const QStringList kNouns = {
    QStringLiteral("drak"), QStringLiteral("kůň"), QStringLiteral("měsíc"), QStringLiteral("ostrov"),
    QStringLiteral("chrám"), QStringLiteral("šíp"), QStringLiteral("žralok"), QStringLiteral("řeka"),
    QStringLiteral("les"), QStringLiteral("hrad"), QStringLiteral("čaroděj"), QStringLiteral("vlak"),
    QStringLiteral("poklad"), QStringLiteral("detektiv"), QStringLiteral("svět"), QStringLiteral("ďábel"),
    QStringLiteral("úsvit"), QStringLiteral("vrah"), QStringLiteral("kapitán"), QStringLiteral("stín")};
const QStringList kTails = {
    QString(), QStringLiteral(" se vrací"), QStringLiteral(" v ohrožení"), QStringLiteral(" a pomsta"),
    QStringLiteral(" na útěku"), QStringLiteral(": Návrat"), QStringLiteral(" z Chebu"), QStringLiteral(" II")};
const QStringList kBorrowers = {QStringLiteral("Novák Petr"), QStringLiteral("Svobodová Jana"),
                                QStringLiteral("Dvořák Tomáš"), QStringLiteral("Černá Lucie")};

} // namespace

void writeBigCatalogue(const QString& folder, int films) {
    store::catalogue::createCatalogue(folder);
    QRandomGenerator random(100000);
    std::vector<int> numbers(static_cast<size_t>(films));
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), random);
    QStringList genres;
    for (const auto& g : store::catalogue::startingGenres())
        genres << g.name;

    const QDir dir(folder);
    store::BulkWriter filmWriter(dir.filePath(QStringLiteral("vidrolfm.db")));
    store::BulkWriter loanWriter(dir.filePath(QStringLiteral("pujcovna.db")));
    const QDate start(2015, 1, 1);
    for (int i = 0; i < films; ++i) {
        const QString title = kAdjectives[int(random.bounded(kAdjectives.size()))] + QLatin1Char(' ')
            + kNouns[int(random.bounded(kNouns.size()))] + kTails[int(random.bounded(kTails.size()))];
        const bool titulky = random.bounded(2), dubbing = random.bounded(2), stereo = random.bounded(2),
                   dolby = random.bounded(2);
        QVariantMap film{
            {QStringLiteral("CisloCD"), numbers[size_t(i)]},
            {QStringLiteral("TitulCZ"), title},
            {QStringLiteral("TitulEN"), QStringLiteral("Film number %1").arg(numbers[size_t(i)])},
            {QStringLiteral("Delka"), QTime(1 + int(random.bounded(2)), int(random.bounded(60)))},
            {QStringLiteral("Zanr"), genres[int(random.bounded(genres.size()))]},
            {QStringLiteral("Jazykfilmu"), QStringLiteral("Angličtina")},
            {QStringLiteral("Roknatoceni"), 1950 + int(random.bounded(70))},
            {QStringLiteral("Produkce"), QStringLiteral("USA")},
            {QStringLiteral("Kvalitafilmu"), 1 + int(random.bounded(5))},
            {QStringLiteral("PocetCD"), 1 + int(random.bounded(2))},
            {QStringLiteral("TitulkyCZ"), titulky},
            {QStringLiteral("DubbingCZ"), dubbing},
            {QStringLiteral("Stereo"), stereo},
            {QStringLiteral("Dolby"), dolby},
            {QStringLiteral("Pozn"), i % 3 == 0 ? QStringLiteral("Poznámka k filmu číslo %1.").arg(i) : QString()},
        };
        if (random.bounded(10) < 3) {
            const QDate date = start.addDays(int(random.bounded(3000)));
            const QString who = kBorrowers[int(random.bounded(kBorrowers.size()))];
            loanWriter.add({{QStringLiteral("CisloCD"), numbers[size_t(i)]},
                            {QStringLiteral("DatumPujceni"), date},
                            {QStringLiteral("Pujcenokomu"), who}});
            film.insert(QStringLiteral("Pujcenokdy"), date);
            if (random.bounded(3) == 0)
                film.insert(QStringLiteral("Pujcenokomu"), who);
        }
        filmWriter.add(film);
    }
    filmWriter.commit();
    loanWriter.commit();
}

void enterBigCatalogue(const QString& folder, int films) {
    writeBigCatalogue(folder, films);
    QDir::setCurrent(folder);
    qputenv("XDG_CONFIG_HOME", QDir(folder).filePath(QStringLiteral("config")).toUtf8());
}

} // namespace bench
