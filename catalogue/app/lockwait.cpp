// SPDX-License-Identifier: GPL-2.0-or-later
// The user-interface side of the table store's waits for locked files.
#include "lockwait.h"

#include "backup_runner.h"
#include "form1.h"
#include "sqlite_db.h"
#include "statusbar.h"

#include <QApplication>
#include <QTimer>

namespace {

bool waiting = false;
bool handlingEvents = false;
QString statusBefore;

void endWait()
{
    if (!waiting || handlingEvents)
        return;
    waiting = false;
    QApplication::restoreOverrideCursor();
    if (Form1)
        Form1->StatusBar1->setText(0, statusBefore);
}

// Runs once the statement that waited is over: the first pass of the event
// loop that is not one of the wait's own.
QTimer& endTimer()
{
    static QTimer* timer = [] {
        auto* t = new QTimer(qApp);
        t->setSingleShot(true);
        t->setInterval(0);
        QObject::connect(t, &QTimer::timeout, endWait);
        return t;
    }();
    return *timer;
}

void waitFor(const QString& file)
{
    if (!waiting) {
        waiting = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (Form1) {
            statusBefore = Form1->StatusBar1->text(0);
            // A change right after a backup began waits for its copy.
            const BackgroundBackups* backups = BackgroundBackups::instance();
            Form1->StatusBar1->setText(0, backups && backups->running()
                                              ? QString("Čekám na dokončení zálohy katalogu…")
                                              : QString("Čekám na soubor „%1“, který používá jiný program…").arg(file));
        }
    }
    // A window painted meanwhile may read a table and wait in turn: that
    // inner wait only sleeps.
    if (handlingEvents)
        return;
    handlingEvents = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    handlingEvents = false;
    endTimer().start();
}

} // namespace

void showLockWaits() { store::setLockWait(waitFor); }
