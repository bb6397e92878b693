// SPDX-License-Identifier: GPL-2.0-or-later
// Starting programs under the kill-point tool and reading its log.
#include "kill_points.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

QProcessEnvironment killPointEnvironment(const QString& folder, int at, bool suspend, const QString& busyMark)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", KILL_POINT_LIBRARY);
    // The folder must exist, since canonicalPath() gives an empty string otherwise. Links are
    // resolved here just as for the prefix cut from the log in runToKillPoint.
    environment.insert("KILL_POINT_FOLDER", QDir(folder).canonicalPath());
    environment.insert("KILL_POINT_AT", QString::number(at));
    if (suspend)
        environment.insert("KILL_POINT_SIGNAL", "STOP");
    if (!busyMark.isEmpty())
        environment.insert("KILL_POINT_BUSY", busyMark);
    // A program built with the address sanitizer accepts the tool loaded before its runtime.
    const QString sanitizer = environment.value("ASAN_OPTIONS");
    // Options already set are kept: "a=1" becomes "a=1:verify_asan_link_order=0".
    environment.insert("ASAN_OPTIONS", (sanitizer.isEmpty() ? QString() : sanitizer + ':') + "verify_asan_link_order=0");
    return environment;
}

KillPointRun runToKillPoint(const QString& program, const QStringList& arguments, const QString& folder, int killAt)
{
    // The log lies outside `folder`, apart from the files under test, and goes away with this
    // function.
    QTemporaryDir logFolder;
    const QString log = logFolder.filePath("calls.log");
    QProcessEnvironment environment = killPointEnvironment(folder, killAt);
    // Only a full run is logged, so `calls` stays empty when `killAt` is not 0.
    if (killAt == 0)
        environment.insert("KILL_POINT_LOG", log);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    KillPointRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the end, so that the output and exit status read below are final.
        process.waitForFinished();
    }
    run.output = process.readAll();
    run.killed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    QFile calls(log);
    if (calls.open(QIODevice::ReadOnly)) {
        const QString prefix = QDir(folder).canonicalPath() + '/';
        // Drops the first word and the folder: "1 fdatasync /x/a.db" in folder /x becomes
        // "fdatasync a.db".
        for (const QByteArray& line : calls.readAll().split('\n'))
            if (!line.isEmpty())
                run.calls << QString::fromLocal8Bit(line.mid(line.indexOf(' ') + 1)).replace(prefix, QString());
    }
    return run;
}

bool waitUntilStopped(qint64 pid)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        QFile stat(QString("/proc/%1/stat").arg(pid));
        // The entry in /proc disappears once the program has ended and been waited for.
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // "PID (name) STATE ...": the state follows the name's closing parenthesis.
        const QByteArray line = stat.readAll();
        // The name may itself hold spaces or parentheses, hence the last one: in "12 (a b) T" it
        // is at 7 and the state at 9.
        const QByteArray state = line.mid(line.lastIndexOf(')') + 2, 1);
        if (state == "T")
            return true;
        // Ended, but not yet waited for by its parent.
        if (state == "Z" || state == "X")
            return false;
        QThread::msleep(1);
    }
    return false;
}
