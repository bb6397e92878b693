// SPDX-License-Identifier: GPL-2.0-or-later
// Leftovers of a program that died while committing a loan: the joint
// transaction's master journal ("vidrolfm.db-mj…") outlives its child
// journals, and SQLite itself never removes it.
#pragma once

#include <QString>

namespace store::catalogue {

// Removes the master journals of the catalogue's table files in `folder` that
// no transaction can use any more: none while a rollback journal of a table
// file exists (a transaction is running or a crash is still to be rolled
// back), nor one younger than a few seconds. Returns how many were removed.
int removeStaleJournals(const QString& folder);

} // namespace store::catalogue
