// SPDX-License-Identifier: GPL-2.0-or-later
// Backups of the catalogue in the working directory made in the background:
// the snapshot is taken at once, so a change that follows waits for the copy
// and is not in it; the copy runs on a thread of its own while the window
// goes on. A line in the status bar tells when it is done; a failure, and
// older backups removed for room on the disk, are told in a message.
#pragma once

#include "backup_folders.h"

#include <QList>
#include <QObject>
#include <QString>

template <class T>
class QFutureWatcher;

struct BackupOutcome;

class BackgroundBackups : public QObject {
    Q_OBJECT
public:
    // Lives as long as `owner` (the main window); waits for its copies when destroyed.
    explicit BackgroundBackups(QObject* owner);
    ~BackgroundBackups() override;

    // The main window's one runner; null before it is made.
    static BackgroundBackups* instance();

    // Starts a backup into `root` (empty: the catalogue's backup folder).
    // A catalogue that cannot be read is told at once; returns false then.
    bool start(store::backup::Kind kind, const QString& root = {});
    bool running() const { return !jobs_.isEmpty(); }
    // Blocks until every copy started is written (or failed) and told.
    void waitForAll();

private:
    void tell(QFutureWatcher<BackupOutcome>* job);

    QList<QFutureWatcher<BackupOutcome>*> jobs_;
};
