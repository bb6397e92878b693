// SPDX-License-Identifier: GPL-2.0-or-later
// "Obnovit ze zálohy": the catalogue's backups with their date, kind and
// figures, what changed in the catalogue since the chosen one, and the
// restore itself once confirmed. Lists, comparisons and the restore run in
// the background; the window stays responsive.
#pragma once

#include "backup_compare.h"
#include "backup_restore.h"

#include <QDialog>
#include <QList>
#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;
template <class T>
class QFutureWatcher;

struct ListedBackup;
struct ComparedBackup;
struct RestoreOutcome;

class RestoreDialog : public QDialog {
    Q_OBJECT
public:
    // Lists the backups in `root`, the catalogue's backup folder.
    RestoreDialog(QWidget* owner, const QString& root);
    ~RestoreDialog() override;

    QTreeWidget* backupList() const { return list_; }
    QTreeWidget* differenceTree() const { return differences_; }
    QPushButton* restoreButton() const { return restore_; }
    // True from the start of reading, comparing or restoring until its result is shown.
    bool busy() const;

    // Adds a backup folder from elsewhere at the top of the list and selects it.
    void addBackupFolder(const QString& folder);
    // After a restore, what it did.
    const std::optional<store::backup::RestoreResult>& restored() const { return restored_; }

private:
    void showList();
    void compareSelected();
    void showDifferences();
    void confirmRestore();
    void finishRestore();
    void chooseFolder();
    QString selectedFolder() const;

    QString root_;
    QTreeWidget* list_;
    QLabel* differencesCaption_;
    QTreeWidget* differences_;
    QPushButton* other_;
    QPushButton* restore_;
    QPushButton* close_;
    QFutureWatcher<QList<ListedBackup>>* listing_;
    QFutureWatcher<ComparedBackup>* comparing_;
    QFutureWatcher<RestoreOutcome>* restoring_;
    QString comparedFolder_;
    int waitingFor_ = 0;   // results not yet shown
    std::optional<store::backup::RestoreResult> restored_;
};
