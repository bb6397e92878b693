// SPDX-License-Identifier: GPL-2.0-or-later
// A CSV import file of many made-up films in the export's layout, Windows-1250.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

inline QByteArray generatedCsv(int films, qint64 firstCd = 1)
{
    static const char* const genres[] = {"Komedie", "Drama", "Sci-fi", "Western", "Životopisný"};
    static const char* const languages[] = {"Čeština", "Angličtina", "Francouzština"};
    QString text = QStringLiteral("Číslo CD;Český název filmu;Originální název filmu;Žánr;Délka;Počet CD;Jazyk filmu;"
                                  "Produkce;Rok natočení;Kvalita nahrávky;Titulky;Dubbing;Stereo;Dolby Surround;\r\n"
                                  ";;;;;;;;;;;;;\r\n");
    text.reserve(films * 110);
    for (int i = 0; i < films; ++i) {
        text += QStringLiteral("%1;Žluťoučký kůň číslo %2;Yellow Horse %2;%3;%4:%5:00;%6;%7;ČR;%8;%9;")
                    .arg(firstCd + i)
                    .arg(i)
                    .arg(QString::fromUtf8(genres[i % 5]))
                    .arg(1 + i % 3)
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 2)
                    .arg(QString::fromUtf8(languages[i % 3]))
                    .arg(1930 + i % 90)
                    .arg(1 + i % 4);
        for (int flag = 0; flag < 4; ++flag)
            text += (i >> flag) & 1 ? QStringLiteral("Ano;") : QStringLiteral("Ne;");
        text += QStringLiteral("\r\n");
    }
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}
