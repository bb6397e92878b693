// SPDX-License-Identifier: GPL-2.0-or-later
// An order of a table cursor built in the background, on a connection of its
// own, while the cursor goes on (Table::prepareOrder); the records the cursor
// posts or deletes meanwhile are placed again when the order is taken over.
#pragma once

#include "table_order.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>

namespace store {

class BackgroundOrder {
public:
    BackgroundOrder() = default;
    ~BackgroundOrder() { drop(); }
    BackgroundOrder(const BackgroundOrder&) = delete;
    BackgroundOrder& operator=(const BackgroundOrder&) = delete;

    // Starts building order `index` of the cursor (`info` its fields) from
    // `table` in the file at `path`, read-only; `label` names the file in errors.
    // `done`, when given, runs on the building thread once the build has ended
    // (finished() is true by then), also after a failure.
    void start(int index, const QString& path, const QString& table, const QString& label,
               const QList<FieldDef>& fields, const IndexInfo& info, std::function<void()> done = {});
    // Whether an order is being built (or built and not yet taken over), and which.
    bool building() const { return pending_.valid(); }
    bool isFor(int index) const { return building() && index_ == index; }
    int index() const { return index_; }
    // False only while the build is still running.
    bool ready() const;
    // True once the build has ended; take() then waits no longer than for its thread to return.
    bool finished() const { return building() && finished_->load(); }

    // A record the cursor posted or deleted; nothing when no order is building.
    void touch(qint64 rowid);

    // The record of `rowid` as the file holds it now; nothing when it is gone.
    using Reread = std::function<std::optional<QList<QVariant>>(qint64 rowid)>;
    // Waits for the rest of the build and returns the order with every touched
    // record placed again as `reread` gives it. A failed build throws its
    // StoreError. Nothing is building afterwards.
    TableOrder take(const Reread& reread);
    // Abandons the build: waits for its thread and drops the order or the error.
    void drop();

private:
    void reset();

    int index_ = -2;
    std::future<TableOrder> pending_;
    std::set<qint64> touched_;
    std::shared_ptr<std::atomic<bool>> finished_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace store
