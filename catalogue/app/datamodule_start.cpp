// SPDX-License-Identifier: GPL-2.0-or-later
// The data module made at start-up and ended with the program: its tables,
// query and data sources, the menu, the clock and the export dialogs, then the
// tables opened in their fixed order while the main window shows them.
#include "datamodule.h"

#include "catalogue_schema.h"
#include "datasource.h"
#include "field_captions.h"
#include "film_display.h"
#include "query.h"
#include "stale_journals.h"
#include "store_error.h"
#include "table.h"
#include "undo_history.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

namespace {
store::Table* table(const char* file, QObject* parent)
{
    auto* table = new store::Table(file, parent);
    store::catalogue::setFieldCaptions(*table, QFileInfo(file).completeBaseName());
    return table;
}
}

TDM::TDM(FilmDisplay& display, QWidget* window) : QObject(window), display_(&display)
{
    setObjectName("DM");
    DM = this;
    undoHistory = new store::undo::UndoHistory(this);
    vidrolfm = table("vidrolfm.db", this);
    vidrolfm->setIndexName("index_CD");
    connect(vidrolfm, &store::DataSet::afterPost, this, &TDM::vidrolfmAfterPost);
    connect(vidrolfm, &store::DataSet::afterScroll, this, &TDM::vidrolfmAfterPost);
    vidrolfms = new DataSource(vidrolfm, this);
    quality = table("quality.db", this);
    qualitys = new DataSource(quality, this);
    Pujcovna = table("pujcovna.db", this);
    connect(Pujcovna, &store::DataSet::afterPost, this, &TDM::vidrolfmAfterPost);
    connect(Pujcovna, &store::DataSet::afterScroll, this, &TDM::vidrolfmAfterPost);
    PujcovnaSQL = new store::Query(this);
    PujcovnaSQLS = new DataSource(PujcovnaSQL, this);
    zanr = table("zanr.db", this);
    zanr->setIndexFieldNames("Zanr");
    zanrs = new DataSource(zanr, this);
    buildMenu();
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TDM::Timer1Timer);
    SaveDialog1 = new QFileDialog(window);
    SaveDialog2 = new QFileDialog(window);
    for (QFileDialog* dialog : {SaveDialog1, SaveDialog2})
        dialog->setAcceptMode(QFileDialog::AcceptSave);

    display_->attachDataModule(*this);
    try {
        for (store::Table* t : {vidrolfm, quality, Pujcovna, zanr})
            store::catalogue::openCatalogueTable(*t);
    } catch (...) {
        // The tables go with this half-made module: no window may read them.
        display_->detachDataModule();
        throw;
    }
    // Every crash is rolled back now that the tables were read.
    store::catalogue::removeStaleJournals(".");
    // An empty catalogue runs no scroll: the window shows the empty state from its first paint.
    if (vidrolfm->isEmpty())
        vidrolfmAfterPost();
    try {
        // The title order of a large catalogue takes a while to sort: it is
        // sorted in the background now rather than when the user asks for it.
        vidrolfm->prepareOrder("Index_Titul");
    } catch (const store::StoreError&) {
        // No such order in the file: the sort command reports it when chosen.
    }
    Timer1->start();
    fileWatch_ = new QTimer(this);
    fileWatch_->setInterval(250);
    connect(fileWatch_, &QTimer::timeout, this, &TDM::showOutsideChanges);
    fileWatch_->start();
}

TDM::~TDM()
{
    display_->detachDataModule();
    // The tables close after this: nothing may follow their last events.
    for (store::DataSet* set : std::initializer_list<store::DataSet*>{vidrolfm, quality, Pujcovna, PujcovnaSQL, zanr})
        set->disconnect();
    if (DM == this)
        DM = nullptr;
}
