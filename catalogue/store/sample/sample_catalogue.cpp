// SPDX-License-Identifier: GPL-2.0-or-later
// Sample catalogue contents: films from the embedded list with numbers,
// flags, qualities and notes drawn from a fixed seed, loans before `today`.
#include "sample_catalogue.h"

#include "bulk_writer.h"
#include "catalogue_files.h"
#include "stav_text.h"
#include "store_error.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTime>
#include <algorithm>
#include <numeric>

namespace store::sample {
namespace {

struct Film {
    QString titleCZ, titleEN, genre, production, language;
    int year;
    QTime length;
};

QList<Film> readFilms() {
    QFile file(QStringLiteral(":/films.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Seznam ukázkových filmů chybí."));
    QList<Film> films;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList p = line.split(QLatin1Char('|'));
        if (p.size() != 7)
            continue;
        const QStringList hm = p[4].split(QLatin1Char(':'));
        films.push_back({p[0], p[1], p[3], p[5], p[6], p[2].toInt(), QTime(hm[0].toInt(), hm[1].toInt())});
    }
    return films;
}

const QStringList kBorrowers = {
    QStringLiteral("Novák Petr"),      QStringLiteral("Svobodová Jana"), QStringLiteral("Dvořák Tomáš"),
    QStringLiteral("Černá Lucie"),     QStringLiteral("Procházka Jiří"), QStringLiteral("Kučerová Eva"),
    QStringLiteral("Veselý Martin"),   QStringLiteral("Horáková Anna"),  QStringLiteral("Němec Ondřej"),
    QStringLiteral("Pokorná Zuzana"),  QStringLiteral("Marek Lukáš"),    QStringLiteral("Šťastný Karel"),
};

const QStringList kNotes = {
    QStringLiteral("Záznam z televize, na začátku chybí několik sekund."),
    QStringLiteral("Zvuk je mírně posunutý oproti obrazu."),
    QStringLiteral("Na druhém CD jsou bonusy a upoutávka."),
    QStringLiteral("Půjčeno od kamaráda a zkopírováno.\nObal dotisknout."),
    QStringLiteral("Režisérská verze."),
    QStringLiteral("České titulky v samostatném souboru."),
};

} // namespace

Summary writeSampleCatalogue(const QString& folder, const QDate& today) {
    catalogue::createCatalogue(folder);
    const QList<Film> films = readFilms();
    QRandomGenerator random(20240615);
    std::vector<int> numbers(size_t(films.size()));
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), random);

    const QDir dir(folder);
    BulkWriter filmWriter(dir.filePath(QString::fromLatin1(catalogue::kFilmFile)));
    BulkWriter loanWriter(dir.filePath(QString::fromLatin1(catalogue::kLoanFile)));
    Summary summary;
    for (int i = 0; i < films.size(); ++i) {
        const Film& f = films[i];
        const bool czech = f.language == QLatin1String("Čeština") || f.language == QLatin1String("Slovenština");
        const bool titulky = !czech && random.bounded(100) < 65;
        const bool dubbing = !czech && random.bounded(100) < 35;
        const bool stereo = f.year >= 1970 && random.bounded(100) < 80;
        const bool dolby = f.year >= 1990 && random.bounded(100) < 45;
        const int minutes = f.length.hour() * 60 + f.length.minute();
        const int cds = std::clamp(1 + (minutes - 20) / 110, 1, 5);
        QVariantMap film{
            {QStringLiteral("CisloCD"), numbers[size_t(i)]},
            {QStringLiteral("TitulCZ"), f.titleCZ},
            {QStringLiteral("TitulEN"), f.titleEN},
            {QStringLiteral("Delka"), f.length},
            {QStringLiteral("Zanr"), f.genre},
            {QStringLiteral("Jazykfilmu"), f.language},
            {QStringLiteral("Roknatoceni"), f.year},
            {QStringLiteral("Produkce"), f.production},
            {QStringLiteral("Kvalitafilmu"), 1 + int(random.bounded(5))},
            {QStringLiteral("PocetCD"), cds},
            {QStringLiteral("TitulkyCZ"), titulky},
            {QStringLiteral("DubbingCZ"), dubbing},
            {QStringLiteral("Stereo"), stereo},
            {QStringLiteral("Dolby"), dolby},
            {QStringLiteral("Stav"), stavText(titulky, dubbing, stereo, dolby)},
        };
        if (random.bounded(100) < 25)
            film.insert(QStringLiteral("Pozn"), kNotes[int(random.bounded(kNotes.size()))]);

        // Loan history: oldest first, the last one possibly still running.
        const int loans = random.bounded(100) < 45 ? 1 + int(random.bounded(4)) : 0;
        QDate date = today.addDays(-int(random.bounded(1500, 2200)));
        QString borrower;
        for (int n = 0; n < loans; ++n) {
            date = date.addDays(20 + int(random.bounded(400)));
            if (date >= today)
                date = today.addDays(-1 - int(random.bounded(30)));
            borrower = kBorrowers[int(random.bounded(kBorrowers.size()))];
            loanWriter.add({{QStringLiteral("CisloCD"), numbers[size_t(i)]},
                            {QStringLiteral("DatumPujceni"), date},
                            {QStringLiteral("Pujcenokomu"), borrower}});
            ++summary.loans;
        }
        if (loans > 0) {
            film.insert(QStringLiteral("Pujcenokdy"), date);
            if (random.bounded(100) < 30) {
                film.insert(QStringLiteral("Pujcenokomu"), borrower);
                ++summary.lent;
            }
        }
        filmWriter.add(film);
        ++summary.films;
    }
    filmWriter.commit();
    loanWriter.commit();
    return summary;
}

} // namespace store::sample
