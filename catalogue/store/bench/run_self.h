// SPDX-License-Identifier: GPL-2.0-or-later
// Measuring in a process of its own, so that the peak memory is the step's own.
#pragma once

#include <QStringList>

namespace bench {

// Runs this program again with `arguments`, its output shown as its own; its exit status.
int runSelf(const QStringList& arguments);

} // namespace bench
