// SPDX-License-Identifier: GPL-2.0-or-later
// Snapshots on the window's thread, copies on the pool's.
#include "backup_runner.h"

#include "application.h"
#include "backup_snapshot.h"
#include "backup_write.h"
#include "form1.h"
#include "statusbar.h"
#include "store_error.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

// Carries a backup from the window's thread to a pool thread and its result back. start() reads
// the snapshot, then hands the writing to copy(), whose BackupOutcome brings back either the
// written backup or an error text. A job stays in jobs_ from start() until tell() reports it,
// whether the finished signal or waitForAll() gets there first.
struct BackupOutcome {
    std::optional<store::backup::WrittenBackup> written;
    QString error;
};

namespace {

BackgroundBackups* current = nullptr;

// Runs on a pool thread, so it shows nothing itself: a StoreError becomes text for tell() to
// display. The shared pointer keeps the snapshot alive until the job is done with it.
BackupOutcome copy(const std::shared_ptr<store::backup::CatalogueSnapshot>& snapshot, const QString& root,
                   store::backup::Kind kind, const QDateTime& now)
{
    BackupOutcome outcome;
    try {
        outcome.written = store::backup::writeBackup(*snapshot, root, kind, now);
    } catch (const store::StoreError& error) {
        outcome.error = error.message();
    }
    return outcome;
}

} // namespace

BackgroundBackups::BackgroundBackups(QObject* owner) : QObject(owner) { current = this; }

BackgroundBackups::~BackgroundBackups()
{
    // The watchers are children of this object, so their jobs are finished and told while it is
    // still whole.
    waitForAll();
    // A runner made later has already taken the pointer over and must keep it.
    if (current == this)
        current = nullptr;
}

BackgroundBackups* BackgroundBackups::instance() { return current; }

bool BackgroundBackups::start(store::backup::Kind kind, const QString& root)
{
    std::shared_ptr<store::backup::CatalogueSnapshot> snapshot;
    try {
        snapshot = std::make_shared<store::backup::CatalogueSnapshot>(QStringLiteral("."));
    } catch (const store::StoreError& error) {
        FormApplication::showError(QStringLiteral("Zálohu katalogu nelze uložit: %1").arg(error.message()));
        return false;
    }
    const QString target = root.isEmpty() ? store::backup::backupRoot(QStringLiteral(".")) : root;
    auto* job = new QFutureWatcher<BackupOutcome>(this);
    jobs_.append(job);
    // Connected before setFuture, so that even a copy that finishes at once is told.
    connect(job, &QFutureWatcherBase::finished, this, [this, job] { tell(job); });
    // The time is taken here, so a wait for a free pool thread does not shift the backup's time.
    job->setFuture(QtConcurrent::run(copy, snapshot, target, kind, QDateTime::currentDateTime()));
    return true;
}

void BackgroundBackups::waitForAll()
{
    // tell() removes the job from the list, which moves the loop on. It is called directly because
    // the finished signal needs the event loop, which is blocked here.
    while (!jobs_.isEmpty()) {
        QFutureWatcher<BackupOutcome>* job = jobs_.first();
        job->waitForFinished();
        tell(job);
    }
}

void BackgroundBackups::tell(QFutureWatcher<BackupOutcome>* job)
{
    // A finished signal delivered after waitForAll() finds its job gone, so no backup is told
    // twice.
    if (!jobs_.removeOne(job))
        return;
    const BackupOutcome outcome = job->result();
    // Deletion is deferred because this can run inside the watcher's own signal.
    job->deleteLater();
    QString line;
    if (!outcome.error.isEmpty()) {
        line = QStringLiteral(" Zálohu katalogu se nepodařilo uložit.");
        FormApplication::showError(outcome.error);
    } else if (outcome.written) {
        const store::backup::Backup& backup = outcome.written->backup;
        line = QStringLiteral(" Katalog zálohován (%1): %2")
                   .arg(store::backup::kindCaption(backup.kind), QFileInfo(backup.path).fileName());
        if (!outcome.written->removedForSpace.isEmpty())
            FormApplication::showError(
                QStringLiteral("Na disku nebylo místo pro zálohu katalogu: nejstarší automatické zálohy byly smazány "
                               "(%1). Záloha je uložena ve složce %2.")
                    .arg(outcome.written->removedForSpace.join(QStringLiteral(", ")),
                         QDir::toNativeSeparators(backup.path)));
    }
    if (!line.isEmpty() && Form1)
        Form1->StatusBar1->setText(0, line);
}
