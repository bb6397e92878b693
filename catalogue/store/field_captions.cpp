// SPDX-License-Identifier: GPL-2.0-or-later
// Field captions of the catalogue's tables, as the windows label them.
#include "field_captions.h"

#include "dataset.h"

#include <QHash>
#include <QList>
#include <utility>

namespace store::catalogue {

namespace {

using Captions = QList<std::pair<const char*, const char*>>;

const Captions& captionsOf(const QString& table)
{
    static const QHash<QString, Captions> captions = {
        {QStringLiteral("vidrolfm"),
         {{"CisloCD", "Číslo filmu"}, {"TitulCZ", "Český název"}, {"TitulEN", "Orig. název"},
          {"Delka", "Délka"}, {"Zanr", "Žánr"}, {"Jazykfilmu", "Jazyk"}, {"Roknatoceni", "Rok"},
          {"Produkce", "Produkce"}, {"Kvalitafilmu", "Kvalita"}, {"PocetCD", "Počet CD"},
          {"TitulkyCZ", "České titulky"}, {"DubbingCZ", "Český dubbing"}, {"Stereo", "Stereo"},
          {"Dolby", "Dolby Surround"}, {"Pozn", "Poznámky"}, {"Pujcenokomu", "Půjčeno komu"},
          {"Pujcenokdy", "Půjčeno kdy"}}},
        {QStringLiteral("pujcovna"),
         {{"CisloCD", "Číslo CD"}, {"DatumPujceni", "Datum půjčení"}, {"Pujcenokomu", "Půjčeno komu"}}},
        {QStringLiteral("zanr"), {{"Zanr", "Název žánru"}, {"Barva", "Barva písma"}}},
        {QStringLiteral("quality"), {{"IDkvalita", "Stupeň"}, {"Popis", "Slovní popis úrovně kvality"}}},
    };
    static const Captions none;
    const auto found = captions.constFind(table.toLower());
    return found == captions.constEnd() ? none : *found;
}

} // namespace

void setFieldCaptions(DataSet& set, const QString& table)
{
    for (const auto& [field, caption] : captionsOf(table))
        set.setDisplayLabel(QString::fromUtf8(field), QString::fromUtf8(caption));
}

QString fieldCaption(const QString& table, const QString& field)
{
    for (const auto& [name, caption] : captionsOf(table))
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(caption);
    return field;
}

} // namespace store::catalogue
