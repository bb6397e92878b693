// SPDX-License-Identifier: GPL-2.0-or-later
// The word index of a table cursor: read in the background on a connection of
// its own, then kept in step with the cursor's posts and deletes.
#pragma once

#include "word_index.h"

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

class WordSearch {
public:
    WordSearch() = default;
    ~WordSearch() { stop(); }
    WordSearch(const WordSearch&) = delete;
    WordSearch& operator=(const WordSearch&) = delete;

    // Starts reading `searched` fields of the table file at `path`; a read in
    // progress is abandoned.
    void start(const QString& path, const QString& table, const QString& label, const QList<FieldDef>& fields,
               const QList<int>& searched);
    // Reads the file again with the same fields (after another program changed it).
    void restart();
    // Abandons the index and any read in progress.
    void stop();
    bool active() const { return active_; }
    // False only while the read is in progress.
    bool ready() const;

    // The index, waiting for a read in progress; records this cursor wrote
    // meanwhile are read again through `reread` (nothing: deleted). A failed
    // read throws its StoreError and leaves the search inactive.
    using Reread = std::function<std::optional<QList<QVariant>>(qint64 rowid)>;
    const WordIndex& index(const Reread& reread);

    // The records of the index (taken over by index()) holding every word; a
    // search that narrows the previous one looks only among its records.
    const WordIndex::Hits& matching(const std::vector<std::string>& words);

    void put(qint64 rowid, const QList<QVariant>& record);
    void remove(qint64 rowid);

private:
    QString path_, table_, label_;
    QList<FieldDef> fields_;
    QList<int> searched_;
    bool active_ = false;
    std::unique_ptr<WordIndex> index_;
    std::future<std::unique_ptr<WordIndex>> pending_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::set<qint64> touched_;
    std::vector<std::string> lastWords_;
    std::optional<WordIndex::Hits> lastHits_;  // dropped by every change
};

} // namespace store
