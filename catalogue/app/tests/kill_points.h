// SPDX-License-Identifier: GPL-2.0-or-later
// Programs run with the kill-point tool preloaded (common/testtools/kill_point.c):
// stopped right before a chosen call that changes a file of their folder, as a
// crash or a power cut at that step would stop them.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct KillPointRun {
    bool killed = false;   // stopped by the tool
    int exitCode = -1;     // when it ended by itself
    QByteArray output;     // standard output and error
    QStringList calls;     // the file-changing calls counted, "fdatasync vidrolfm.db-journal"
};

// Runs `program` with `arguments` in `folder`: to its end when `killAt` is 0
// (`calls` then lists every file-changing call), else until the tool kills it
// right before its call number `killAt` (1 = the first).
KillPointRun runToKillPoint(const QString& program, const QStringList& arguments, const QString& folder, int killAt);

// The environment that preloads the tool for a program of one's own: it stops
// before call `at` (0: never) with SIGKILL, or with SIGSTOP when `suspend`;
// `busyMark` is created when the program first finds a file of `folder`
// locked by another program.
QProcessEnvironment killPointEnvironment(const QString& folder, int at, bool suspend = false,
                                         const QString& busyMark = {});

// Waits until the program `pid` is suspended (as the tool suspends it): true,
// or false when it ended or a minute passed.
bool waitUntilStopped(qint64 pid);
