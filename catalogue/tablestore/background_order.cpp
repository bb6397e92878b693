// SPDX-License-Identifier: GPL-2.0-or-later
// An order built on a thread of its own, then adjusted to the cursor's own writes.
#include "background_order.h"

#include "sqlite_db.h"
#include "store_error.h"

#include <chrono>

namespace store {

void BackgroundOrder::start(int index, const QString& path, const QString& table, const QString& label,
                            const QList<FieldDef>& fields, const IndexInfo& info, std::function<void()> done) {
    index_ = index;
    touched_.clear();
    finished_ = std::make_shared<std::atomic<bool>>(false);
    pending_ = std::async(std::launch::async, [path, table, label, fields, info, finished = finished_,
                                               done = std::move(done)] {
        // Marks the end and notifies also when the build throws.
        struct End {
            const std::shared_ptr<std::atomic<bool>>& finished;
            const std::function<void()>& done;
            ~End() {
                finished->store(true);
                if (done)
                    done();
            }
        } end{finished, done};
        SqliteDb db;
        db.openToRead(path, label);
        TableOrder order;
        order.build(db, table, fields, info);
        return order;
    });
}

bool BackgroundOrder::ready() const {
    return !building() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void BackgroundOrder::touch(qint64 rowid) {
    if (building())
        touched_.insert(rowid);
}

TableOrder BackgroundOrder::take(const Reread& reread) {
    TableOrder order;
    try {
        order = pending_.get();
    } catch (const StoreError&) {
        reset();
        throw;
    }
    // Records the cursor wrote after the other connection read them.
    for (const qint64 rowid : touched_) {
        order.remove(rowid);
        if (const std::optional<QList<QVariant>> record = reread(rowid))
            order.insert(rowid, *record);
    }
    reset();
    return order;
}

void BackgroundOrder::drop() {
    if (pending_.valid()) {
        pending_.wait();
        try {
            pending_.get();
        } catch (const StoreError&) {
        }
    }
    reset();
}

void BackgroundOrder::reset() {
    index_ = -2;
    touched_.clear();
}

} // namespace store
