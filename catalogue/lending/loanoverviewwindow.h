// SPDX-License-Identifier: GPL-2.0-or-later
// "Přehled půjček": every CD lent now, oldest loan first, with loans older
// than N days standing out; a second tab by borrower with their loan log.
#pragma once

#include "loan_overview.h"
#include "loan_overview_print.h"

#include <QWidget>
#include <exception>
#include <memory>

class QLabel;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTimer;
class BorrowerModel;
class HistoryModel;
class LentModel;
class OverviewLoader;
struct ReadOverview;

class LoanOverviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit LoanOverviewWindow(QWidget* parent);
    ~LoanOverviewWindow() override;

    QSpinBox* SpinDni;                 // N: loans older than this stand out
    QLabel* LabelNacitam;              // shown while the loans are read
    QTabWidget* Tabs;
    QTableView* TableZapujcene;      // first tab: CDs lent now
    QTableView* TableVypujcovatele;  // second tab: borrowers
    QTableView* TableHistorie;       // second tab: the chosen borrower's loans

    void showAndRaise();
    // Starts reading the loans again as of `today` on a thread of its own; the
    // tabs stay empty until they are read, a read still running is replaced.
    void reload(const QDate& today = QDate::currentDate());
    // True while a read of the loans is due or running.
    bool loading() const;
    const LoanOverview& overview() const { return overview_; }
    // True when the row of the first tab is drawn as an old loan.
    bool standsOut(int row) const;

    // Prints the tab shown: the lent CDs through the report "Prehledpujcek"
    // (days past the limit bold, the limit in the heading), the borrowers
    // through "Prehledvypujcovatelu".
    void print();
    // Asks for a file (".csv" added to a name without an extension) and writes
    // the tab shown to it.
    void exportCsv();
    // Writes the tab shown as CSV to `path`, whole; a failure is shown.
    void writeCsv(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Waits for the read due or running and shows it, so that what is printed
    // or written is what the files hold.
    void settle();
    // Shows the read, or the error it threw.
    void take(std::unique_ptr<ReadOverview> read, std::exception_ptr failure);
    void fillHistory();
    static void makeCurrent(qint64 cd);

    LoanOverview overview_;
    QList<LoggedLoan> history_;  // of the borrower chosen, as TableHistorie shows it
    OverviewRows printed_;
    LentModel* lentModel_;
    BorrowerModel* borrowerModel_;
    HistoryModel* historyModel_;
    QTimer* again_;
    OverviewLoader* loader_;
    bool placed_ = false;
};

extern LoanOverviewWindow* LoanOverviewForm;
