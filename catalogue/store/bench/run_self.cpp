// SPDX-License-Identifier: GPL-2.0-or-later
// This program again, in a child process.
#include "run_self.h"

#include <QFileInfo>
#include <QProcess>
#include <cstdio>

namespace bench {

int runSelf(const QStringList& arguments)
{
    std::fflush(stdout);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), arguments);
    child.waitForFinished(-1);
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
}

} // namespace bench
