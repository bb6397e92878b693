// "Přehled půjček": every CD lent now, oldest loan first, with loans older
// than N days standing out; a second tab by borrower with their loan log.
#pragma once

#include "loan_overview.h"

#include <QWidget>

class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;

class LoanOverviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit LoanOverviewWindow(QWidget* parent);

    QSpinBox* SpinDni;                 // N: loans older than this stand out
    QTabWidget* Tabs;
    QTableWidget* TableZapujcene;      // first tab: CDs lent now
    QTableWidget* TableVypujcovatele;  // second tab: borrowers
    QTableWidget* TableHistorie;       // second tab: the chosen borrower's loans

    void showAndRaise();
    // Reads the loans again as of `today` and refills the tabs.
    void reload(const QDate& today = QDate::currentDate());
    const LoanOverview& overview() const { return overview_; }
    // True when the row of the first tab is drawn as an old loan.
    bool standsOut(int row) const;

    // Prints the overview through the report "Prehledpujcek".
    void print();
    // Asks for a file and writes the first tab as CSV.
    void exportCsv();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fillLent();
    void fillBorrowers();
    void fillHistory();
    static void makeCurrent(qint64 cd);

    LoanOverview overview_;
    QDate today_;
    QTimer* again_;
    bool placed_ = false;
};

extern LoanOverviewWindow* LoanOverviewForm;
