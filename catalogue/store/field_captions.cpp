// Field captions of the catalogue's tables, as the windows label them.
#include "field_captions.h"

#include "dataset.h"

#include <QHash>
#include <QList>
#include <utility>

namespace store::catalogue {

void setFieldCaptions(DataSet& set, const QString& table)
{
    using Captions = QList<std::pair<const char*, const char*>>;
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
    for (const auto& [field, caption] : captions.value(table.toLower()))
        set.setDisplayLabel(QString::fromUtf8(field), QString::fromUtf8(caption));
}

} // namespace store::catalogue
