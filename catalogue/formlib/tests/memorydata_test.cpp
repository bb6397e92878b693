// SPDX-License-Identifier: GPL-2.0-or-later
// The in-memory table: editing like a cursor, events, and a grid bound to it.
#include "datasource.h"
#include "dbgrid.h"
#include "memorydata.h"
#include "store_error.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
using store::DataSetState;
using store::FieldKind;

MemoryData* makeList(QObject* parent)
{
    auto* list = new MemoryData({{"CisloCD", FieldKind::Integer}, {"TitulCZ", FieldKind::Text}}, parent);
    list->open();
    for (const auto& [cd, title] : {std::pair{3, "Tři"}, std::pair{5, "Pět"}, std::pair{9, "Devět"}}) {
        list->append();
        list->field("cislocd").setAsInteger(cd);
        list->field("TITULCZ").setAsString(title);
        list->post();
    }
    return list;
}

TEST(MemoryData, AppendEditCancelDeleteKeepRowsAndPosition)
{
    QObject owner;
    MemoryData* list = makeList(&owner);
    ASSERT_EQ(list->recordCount(), 3);
    EXPECT_EQ(list->recNo(), 2);

    list->first();
    list->edit();
    list->field("TitulCZ").setAsString("Jiný");
    list->cancel();
    EXPECT_EQ(list->field("TitulCZ").asString(), "Tři");

    list->append();
    EXPECT_EQ(list->state(), DataSetState::Insert);
    list->cancel();
    EXPECT_EQ(list->recNo(), 0) << "cancelling a new record returns to the one before";
    EXPECT_EQ(list->recordCount(), 3);

    list->next();
    list->deleteRecord();
    EXPECT_EQ(list->recordCount(), 2);
    EXPECT_EQ(list->field("CisloCD").asInteger(), 9) << "the following record becomes current";
    list->deleteRecord();
    EXPECT_EQ(list->field("CisloCD").asInteger(), 3) << "or the new last one";

    EXPECT_THROW(list->field("CisloCD").setAsInteger(1), store::StoreError) << "not in edit mode";
    list->edit();
    EXPECT_THROW(list->field("CisloCD").setAsString("abc"), store::StoreError);
    EXPECT_EQ(list->field("CisloCD").asInteger(), 3) << "a refused value leaves the field as it was";

    list->close();
    list->open();
    EXPECT_EQ(list->recordCount(), 0) << "closing empties the table";
}

TEST(MemoryData, EventsMatchTheTableCursor)
{
    QObject owner;
    MemoryData* list = makeList(&owner);
    QSignalSpy scrolls(list, &store::DataSet::afterScroll);
    QSignalSpy posts(list, &store::DataSet::afterPost);
    list->first();
    list->edit();
    list->field("TitulCZ").setAsString("Změna");
    list->next();  // posts the pending edit first
    EXPECT_EQ(posts.count(), 1);
    EXPECT_EQ(scrolls.count(), 2);
    list->prior();
    EXPECT_EQ(list->field("TitulCZ").asString(), "Změna");
}

TEST(MemoryData, GridShowsRowsAndFollowsTheCurrentRecord)
{
    QObject owner;
    MemoryData* list = makeList(&owner);
    DataSource source(list, &owner);
    DBGrid grid(nullptr);
    grid.setColumns({{"CisloCD", "CD"}, {"TitulCZ", "Název"}});
    grid.setDataSource(&source);
    ASSERT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->index(1, 1).data().toString(), "Pět");
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(grid.model()->index(0, 0));
    EXPECT_EQ(list->recNo(), 0);
    list->last();
    EXPECT_EQ(grid.currentIndex().row(), 2);
    list->deleteRecord();
    EXPECT_EQ(grid.model()->rowCount(), 2);
}
}
