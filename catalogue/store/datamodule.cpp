// SPDX-License-Identifier: GPL-2.0-or-later
// The data module's operations on its tables: the display handler, the flag
// summary, the clock and the look at other programs' changes.
#include "datamodule.h"

#include "field_text.h"
#include "film_display.h"
#include "query.h"
#include "store_error.h"
#include "table.h"

#include <QTime>

TDM* DM = nullptr;

void TDM::showOutsideChanges()
{
    try {
        const bool films = vidrolfm->refreshIfChanged();
        const bool loans = Pujcovna->refreshIfChanged();
        if (films || loans)
            vidrolfmAfterPost();
    } catch (const store::StoreError&) {
        // A file busy or unreadable just now: the next look, or the user's next step, tells.
    }
}

void TDM::vidrolfmAfterPost()
{
    display_->showFlags(vidrolfm->field("TitulkyCZ").asBoolean(), vidrolfm->field("DubbingCZ").asBoolean(),
                        vidrolfm->field("Stereo").asBoolean(), vidrolfm->field("Dolby").asBoolean());
    display_->showLending(!vidrolfm->field("Pujcenokomu").asString().isEmpty());

    const store::Field cd = vidrolfm->field("CisloCD");
    PujcovnaSQL->close();
    if (cd.isNull())
        return;
    PujcovnaSQL->setSql("select * from pujcovna where cislocd=(:cd) order by DatumPujceni desc");
    PujcovnaSQL->setParam("cd", cd.value());
    PujcovnaSQL->open();
}

QString TDM::stavText() const
{
    QString stav;
    const std::pair<const char*, const char*> pieces[] = {
        {"TitulkyCZ", "{titulky} "}, {"DubbingCZ", "{dubbing} "}, {"Stereo", "{stereo} "}, {"Dolby", "{dolby} "}};
    for (const auto& [field, piece] : pieces)
        if (vidrolfm->field(field).asBoolean())
            stav += piece;
    return stav;
}

void TDM::UpdateStav()
{
    vidrolfm->edit();
    try {
        vidrolfm->field("Stav").setAsString(stavText());
        vidrolfm->post();
    } catch (const store::StoreError&) {
        // The record stays as the file holds it, so flags and Stav agree.
        vidrolfm->cancel();
        throw;
    }
}

void TDM::Timer1Timer() { display_->showClock(" " + store::fieldtext::longTime(QTime::currentTime())); }
