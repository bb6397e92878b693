// SPDX-License-Identifier: GPL-2.0-or-later
// Background read of a table's word index and its upkeep.
#include "word_search.h"

#include "sqlite_db.h"
#include "store_error.h"

#include <chrono>

namespace store {

// The arguments are kept as members so that restart() can repeat the read without them.
void WordSearch::start(const QString& path, const QString& table, const QString& label,
                       const QList<FieldDef>& fields, const QList<int>& searched) {
    path_ = path;
    table_ = table;
    label_ = label;
    fields_ = fields;
    searched_ = searched;
    restart();
}

// The task works on copies and shares only the cancel flag, so the members stay free for the
// calling thread. Each read gets a new flag, as the old one may be set already.
void WordSearch::restart() {
    stop();
    active_ = true;
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    pending_ = std::async(std::launch::async, [path = path_, table = table_, label = label_, fields = fields_,
                                               searched = searched_, cancel = cancel_] {
        // A StoreError thrown in the task is held by the future and comes out of get() in index()
        // or stop().
        SqliteDb db;
        db.openToRead(path, label);
        auto index = std::make_unique<WordIndex>(fields, searched);
        index->build(db, table, *cancel);
        return index;
    });
}

// Blocks until the task ends, which after the flag is set takes at most the records up to
// build()'s next check. The error of an abandoned read is dropped.
void WordSearch::stop() {
    if (pending_.valid()) {
        cancel_->store(true);
        try {
            pending_.get();
        } catch (const StoreError&) {
        }
    }
    index_.reset();
    touched_.clear();
    lastHits_.reset();
    active_ = false;
}

// True also when no read was started or the last one failed, so index() may still throw.
bool WordSearch::ready() const {
    return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const WordIndex& WordSearch::index(const Reread& reread) {
    if (pending_.valid()) {
        try {
            index_ = pending_.get();
        } catch (const StoreError&) {
            // get() has already released the future, so this only clears the state and does not
            // wait again.
            stop();
            throw;
        }
        // The background read may have seen these records before or after the write, so their
        // present state is fetched now.
        for (const qint64 rowid : touched_) {
            if (const std::optional<QList<QVariant>> record = reread(rowid))
                index_->put(rowid, *record);
            else
                index_->remove(rowid);
        }
        touched_.clear();
    }
    if (!index_)
        throw StoreError(QStringLiteral("Hledání v tabulce „%1“ není připraveno.").arg(table_));
    return *index_;
}

namespace {

// True when every record holding all of `now` holds all of `before`: each
// earlier word lies inside the word typed at its place.
bool narrows(const std::vector<std::string>& before, const std::vector<std::string>& now) {
    // {"cel"} then {"celisti", "2"} narrows; the same words in another order usually do not, which
    // merely costs a full pass.
    if (before.empty() || before.size() > now.size())
        return false;
    for (size_t i = 0; i < before.size(); ++i)
        if (now[i].find(before[i]) == std::string::npos)
            return false;
    return true;
}

} // namespace

// Call index() first, as index_ is used unchecked. The result stays valid until the next matching,
// put, remove, restart or stop.
const WordIndex::Hits& WordSearch::matching(const std::vector<std::string>& words) {
    const WordIndex::Hits* within = lastHits_ && narrows(lastWords_, words) ? &*lastHits_ : nullptr;
    // Built in a local first, because `within` points into lastHits_.
    WordIndex::Hits hits = index_->matching(words, within);
    lastHits_ = std::move(hits);
    lastWords_ = words;
    return *lastHits_;
}

// While a read is pending only the rowid is noted; index() fetches the values later.
void WordSearch::put(qint64 rowid, const QList<QVariant>& record) {
    lastHits_.reset();
    if (pending_.valid())
        touched_.insert(rowid);
    else if (index_)
        index_->put(rowid, record);
}

void WordSearch::remove(qint64 rowid) {
    lastHits_.reset();
    if (pending_.valid())
        touched_.insert(rowid);
    else if (index_)
        index_->remove(rowid);
}

} // namespace store
