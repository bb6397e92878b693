// SPDX-License-Identifier: GPL-2.0-or-later
// The restore window: backup list, differences and the confirmed restore.
#include "restoredialog.h"

#include "application.h"
#include "backup_folders.h"
#include "backup_report.h"
#include "bgrcolor.h"
#include "dialogcolours.h"
#include "field_text.h"
#include "formbackground.h"
#include "formfont.h"
#include "store_error.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

// Lets the user pick a backup, see how the current catalogue differs from it, and restore it after
// a confirmation. Listing, comparing and restoring run through QtConcurrent, each with its own
// watcher. The worker functions put the text of a StoreError into a result struct, and the
// finished signals hand that struct to slots on the window's thread, where the widgets are
// updated. waitingFor_ goes up before each start and down in the matching slot. The restore button
// becomes enabled only after a comparison without error.
struct ListedBackup {
    store::backup::Backup backup;
    store::backup::CatalogueCounts counts;
    QString error;
};

// The folder travels with the result, so showDifferences can recognise a result that the selection
// has meanwhile left behind. With a non-empty error the differences are still in their initial
// state.
struct ComparedBackup {
    QString folder;
    store::backup::CatalogueDifferences differences;
    QString error;
};

// Either result is set or error holds the message; finishRestore decides by result alone.
struct RestoreOutcome {
    std::optional<store::backup::RestoreResult> result;
    QString error;
};

namespace {

// Column 0 of each list row carries the backup's path and time under these roles, so
// selectedFolder and confirmRestore need not parse the visible text.
constexpr int kPathRole = Qt::UserRole;
constexpr int kTakenRole = Qt::UserRole + 1;
// Lines shown under one heading; the rest is counted.
constexpr int kLinesShown = 500;

QString dateText(const QDateTime& taken)
{
    return store::fieldtext::shortDate(taken.date()) + QLatin1Char(' ') + taken.toString(QStringLiteral("H:mm"));
}

// A backup that raises a StoreError still yields an entry, with the message in error, so one
// damaged folder does not end the whole listing.
ListedBackup counted(const store::backup::Backup& backup)
{
    ListedBackup listed{backup, {}, {}};
    try {
        listed.counts = store::backup::countCatalogue(backup.path);
    } catch (const store::StoreError& error) {
        listed.error = error.message();
    }
    return listed;
}

// The order of listBackups is kept, so the row that showList selects first is the first one
// returned there.
QList<ListedBackup> listAll(const QString& root)
{
    QList<ListedBackup> all;
    for (const store::backup::Backup& backup : store::backup::listBackups(root))
        all.append(counted(backup));
    return all;
}

ComparedBackup compare(const QString& folder)
{
    ComparedBackup compared{folder, {}, {}};
    try {
        // The catalogue is the current directory of the process, here and in restore, so changing
        // that directory would redirect both.
        compared.differences = store::backup::compareWithBackup(QStringLiteral("."), folder);
    } catch (const store::StoreError& error) {
        compared.error = error.message();
    }
    return compared;
}

RestoreOutcome restore(const QString& folder, const QString& root)
{
    RestoreOutcome outcome;
    try {
        outcome.result =
            store::backup::restoreCatalogue(QStringLiteral("."), folder, root, QDateTime::currentDateTime());
    } catch (const store::StoreError& error) {
        outcome.error = error.message();
    }
    return outcome;
}

QLabel* caption(QWidget* parent, const QString& text, int size, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setFont(formFont(size, bold));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, bgrColor(dialogcolour::caption));
    label->setPalette(pal);
    return label;
}

// The item is created without a parent; the tree takes ownership when the caller inserts it. For a
// backup with an error the film column reads "poškozená", the other two figures stay blank and the
// message becomes the tooltip of the date.
QTreeWidgetItem* row(const ListedBackup& listed)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, dateText(listed.backup.taken));
    item->setText(1, store::backup::kindCaption(listed.backup.kind));
    if (listed.error.isEmpty()) {
        item->setText(2, QString::number(listed.counts.films));
        item->setText(3, QString::number(listed.counts.lentCds));
        item->setText(4, QString::number(listed.counts.loans));
    } else {
        item->setText(2, QStringLiteral("poškozená"));
        item->setToolTip(0, listed.error);
    }
    for (int column = 2; column <= 4; ++column)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    item->setData(0, kPathRole, listed.backup.path);
    item->setData(0, kTakenRole, listed.backup.taken);
    item->setToolTip(1, QDir::toNativeSeparators(listed.backup.path));
    return item;
}

} // namespace

RestoreDialog::RestoreDialog(QWidget* owner, const QString& root)
    : QDialog(owner), root_(root), listing_(new QFutureWatcher<QList<ListedBackup>>(this)),
      comparing_(new QFutureWatcher<ComparedBackup>(this)), restoring_(new QFutureWatcher<RestoreOutcome>(this))
{
    setObjectName("ObnovitZeZalohy");
    setWindowTitle("Obnovit ze zálohy");
    setModal(true);
    setFormBackground(*this, dialogcolour::body);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption(this, "Obnovit katalog ze zálohy", 13, true));
    auto* where = caption(this, QStringLiteral("Zálohy ve složce %1:").arg(QDir::toNativeSeparators(root)), 11, false);
    where->setWordWrap(true);
    layout->addWidget(where);

    list_ = new QTreeWidget(this);
    list_->setObjectName("SeznamZaloh");
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({"Datum a čas", "Druh zálohy", "Filmy", "Zapůjčená CD", "Výpůjčky"});
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    list_->setColumnWidth(0, 110);
    for (int column = 2; column <= 4; ++column) {
        list_->setColumnWidth(column, 85);
        list_->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    list_->setFont(formFont(11));
    layout->addWidget(list_, 2);

    differencesCaption_ = caption(this, "Co se v katalogu od zálohy změnilo (obnova to vrátí):", 11, true);
    layout->addWidget(differencesCaption_);
    differences_ = new QTreeWidget(this);
    differences_->setObjectName("RozdilyProtiZaloze");
    differences_->setHeaderHidden(true);
    differences_->setFont(formFont(11));
    layout->addWidget(differences_, 3);

    auto* buttons = new QHBoxLayout;
    other_ = new QPushButton("Jiná záloha…", this);
    other_->setObjectName("JinaZaloha");
    restore_ = new QPushButton("Obnovit", this);
    restore_->setObjectName("Obnovit");
    restore_->setEnabled(false);
    close_ = new QPushButton("Zavřít", this);
    close_->setObjectName("Zavrit");
    buttons->addWidget(other_);
    buttons->addStretch();
    buttons->addWidget(restore_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    connect(other_, &QPushButton::clicked, this, &RestoreDialog::chooseFolder);
    connect(restore_, &QPushButton::clicked, this, &RestoreDialog::confirmRestore);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QTreeWidget::currentItemChanged, this, &RestoreDialog::compareSelected);
    // The watchers are connected before the first setFuture below, so a listing that ends quickly
    // cannot finish before its slot is attached.
    connect(listing_, &QFutureWatcherBase::finished, this, &RestoreDialog::showList);
    connect(comparing_, &QFutureWatcherBase::finished, this, &RestoreDialog::showDifferences);
    connect(restoring_, &QFutureWatcherBase::finished, this, &RestoreDialog::finishRestore);

    new QTreeWidgetItem(differences_, {"Načítám zálohy…"});
    // Counted before the work starts, so busy() is already true when the constructor returns.
    ++waitingFor_;
    listing_->setFuture(QtConcurrent::run(listAll, root));
    resize(640, 520);
}

// Blocks until work in progress has ended. No worker outlives the dialog, and a restore that has
// started runs to its end.
RestoreDialog::~RestoreDialog()
{
    listing_->waitForFinished();
    comparing_->waitForFinished();
    restoring_->waitForFinished();
}

bool RestoreDialog::busy() const { return waitingFor_ > 0; }

// Gives an empty string when no row is current, which compareSelected takes as nothing to compare.
QString RestoreDialog::selectedFolder() const
{
    const QTreeWidgetItem* item = list_->currentItem();
    return item ? item->data(0, kPathRole).toString() : QString();
}

void RestoreDialog::showList()
{
    --waitingFor_;
    const QList<ListedBackup> all = listing_->result();
    for (const ListedBackup& listed : all)
        list_->addTopLevelItem(row(listed));
    // The loading line goes before a row is selected: setCurrentItem emits currentItemChanged, and
    // compareSelected then puts its own progress line into this tree, which a later clear would
    // remove.
    differences_->clear();
    if (all.isEmpty())
        new QTreeWidgetItem(differences_, {"Složka zatím neobsahuje žádnou zálohu. Jinou zálohu vyberte tlačítkem "
                                           "„Jiná záloha…“."});
    else
        list_->setCurrentItem(list_->topLevelItem(0));
}

void RestoreDialog::addBackupFolder(const QString& folder)
{
    // The time of a hand-picked folder is the last change of its vidrolfm.db; if that file does
    // not exist, lastModified gives an invalid QDateTime.
    const QFileInfo films(QDir(folder).filePath(QStringLiteral("vidrolfm.db")));
    const store::backup::Backup chosen{QFileInfo(folder).absoluteFilePath(), films.lastModified(), 1,
                                       store::backup::Kind::Manual};
    // Unlike the first listing, this count runs directly on the calling thread. The kind Manual
    // only fills the struct, as its caption is replaced on the next line.
    QTreeWidgetItem* item = row(counted(chosen));
    item->setText(1, QStringLiteral("vybraná složka"));
    list_->insertTopLevelItem(0, item);
    // Selecting the new row starts its comparison through currentItemChanged.
    list_->setCurrentItem(item);
}

void RestoreDialog::chooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, "Vyberte složku se zálohou katalogu", root_,
                                                             QFileDialog::DontUseNativeDialog);
    // Cancelling the folder dialog gives an empty string and leaves the list as it was.
    if (!folder.isEmpty())
        addBackupFolder(folder);
}

// Starts a comparison for the current row, or only notes the folder in comparedFolder_ when one is
// already running, because the watcher follows a single future. Moving from A to B to C while A is
// being compared runs A and then C; B is skipped.
void RestoreDialog::compareSelected()
{
    // Stays disabled until showDifferences has a matching result without error, so a restore is
    // not offered while the comparison is still open.
    restore_->setEnabled(false);
    differences_->clear();
    const QString folder = selectedFolder();
    if (folder.isEmpty())
        return;
    new QTreeWidgetItem(differences_, {"Porovnávám se současným katalogem…"});
    comparedFolder_ = folder;
    if (!comparing_->isRunning()) {
        ++waitingFor_;
        comparing_->setFuture(QtConcurrent::run(compare, folder));
    }
}

void RestoreDialog::showDifferences()
{
    --waitingFor_;
    const ComparedBackup compared = comparing_->result();
    // The selection moved on meanwhile: compare that one now.
    if (compared.folder != comparedFolder_) {
        // Counted up again within the same slot, so callers on this thread do not see busy() turn
        // false between the two comparisons.
        ++waitingFor_;
        comparing_->setFuture(QtConcurrent::run(compare, comparedFolder_));
        return;
    }
    differences_->clear();
    // Returning here leaves the restore button disabled, so a backup that could not be compared
    // cannot be restored from this window.
    if (!compared.error.isEmpty()) {
        new QTreeWidgetItem(differences_, {compared.error});
        return;
    }
    for (const store::backup::ReportSection& section : store::backup::differenceReport(compared.differences)) {
        auto* heading = new QTreeWidgetItem(differences_, {section.title});
        heading->setFont(0, formFont(11, true));
        for (int i = 0; i < section.lines.size() && i < kLinesShown; ++i)
            new QTreeWidgetItem(heading, {section.lines[i]});
        // With 730 lines the first 500 are listed and a last entry counts the other 230; with
        // exactly 500 there is no such entry.
        if (section.lines.size() > kLinesShown)
            new QTreeWidgetItem(heading, {QStringLiteral("… a dalších %1").arg(section.lines.size() - kLinesShown)});
        heading->setExpanded(true);
    }
    // Also reached when the report has no sections, so a backup without reported differences can
    // still be restored.
    restore_->setEnabled(true);
}

void RestoreDialog::confirmRestore()
{
    const QString folder = selectedFolder();
    // The current row is used without a null test because the button leading here is enabled only
    // after a comparison, which needs a current row to start.
    const QDateTime taken = list_->currentItem()->data(0, kTakenRole).toDateTime();
    QMessageBox question(QMessageBox::Question, windowTitle(),
                         QStringLiteral("Nahradit celý katalog zálohou z %1?\n\nSoučasný stav katalogu se nejdřív "
                                        "uloží jako záloha „před obnovou“.")
                             .arg(dateText(taken)),
                         QMessageBox::NoButton, this);
    QPushButton* yes = question.addButton("Obnovit", QMessageBox::AcceptRole);
    question.addButton("Storno", QMessageBox::RejectRole);
    question.setDefaultButton(yes);
    question.exec();
    // Only the "Obnovit" button goes on; Storno and Escape both end here with nothing changed.
    if (question.clickedButton() != yes)
        return;
    // Keeps the user from changing the selection or starting a second restore while files are
    // being replaced. finishRestore lifts the lock after a failure.
    for (QWidget* control : std::initializer_list<QWidget*>{list_, other_, restore_, close_})
        control->setEnabled(false);
    differences_->clear();
    new QTreeWidgetItem(differences_, {"Obnovuji katalog ze zálohy…"});
    // Override cursors form a stack in QApplication, so this call needs its counterpart in
    // finishRestore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++waitingFor_;
    restoring_->setFuture(QtConcurrent::run(restore, folder, root_));
}

void RestoreDialog::finishRestore()
{
    --waitingFor_;
    QApplication::restoreOverrideCursor();
    const RestoreOutcome outcome = restoring_->result();
    // On success the controls stay disabled, since accept() closes the dialog; the caller reads
    // the outcome through restored().
    if (outcome.result) {
        restored_ = outcome.result;
        accept();
        return;
    }
    // The restore button is left out on purpose of the sequence: the comparison started below
    // enables it again if it succeeds.
    for (QWidget* control : std::initializer_list<QWidget*>{list_, other_, close_})
        control->setEnabled(true);
    // Called before the message is shown, so that the tree no longer says a restore is in progress
    // while the user reads the error.
    compareSelected();
    FormApplication::showError(outcome.error);
}
