// The loan overview window: two tabs over LoanOverview, print and CSV export.
#include "loanoverviewwindow.h"

#include "datamodule.h"
#include "dialogcolours.h"
#include "form1.h"
#include "form2.h"
#include "formlib/bgrcolor.h"
#include "formlib/formfont.h"
#include "formlib/panel.h"
#include "formlib/savedialog.h"
#include "lending_look.h"
#include "registry_file.h"
#include "report_project.h"
#include "show_store_error.h"
#include "store_error.h"
#include "table.h"
#include "text1250.h"
#include "toolwindowlook.h"
#include "window_places.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

LoanOverviewWindow* LoanOverviewForm = nullptr;

namespace {

constexpr quint32 kOldLoanBackground = 14606067;  // RGB #F3DEDE
constexpr quint32 kOldLoanText = 2960786;         // RGB #922D2D
// The data connection that the overview's layouts of "report.rav" print.
const QString kPrintedRows = QStringLiteral("RvPrehledPujcek");

QTableWidget* table(QWidget* parent, const char* name, const QStringList& titles, const QList<int>& widths)
{
    auto* t = new QTableWidget(0, int(titles.size()), parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(titles);
    toolwindowlook::grid(t);
    for (int c = 0; c < widths.size(); ++c)
        t->setColumnWidth(c, widths[c]);
    // The title column takes what the window has to spare.
    t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    return t;
}

QTableWidgetItem* cell(const QString& text, bool right = false)
{
    auto* item = new QTableWidgetItem(text);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QString dateText(const QDate& date) { return date.isValid() ? date.toString("d.M.yyyy") : QString(); }

}

LoanOverviewWindow::LoanOverviewWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName("FormPrehledPujcek");
    setWindowTitle("Přehled půjček");
    toolwindowlook::body(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolwindowlook::headerBar(this, "Přehled půjček"));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 6, 6, 6);
    row->addWidget(toolwindowlook::caption(this, "Zvýraznit půjčky delší než :"));
    SpinDni = new QSpinBox(this);
    SpinDni->setObjectName("SpinDni");
    SpinDni->setRange(1, 9999);
    SpinDni->setFont(formFont(11, true));
    {
        store::RegistryFile registry;
        SpinDni->setValue(store::settings::readLoanDays(registry));
    }
    row->addWidget(SpinDni);
    row->addWidget(toolwindowlook::caption(this, "dní"));
    row->addStretch(1);
    const auto addButton = [&](const char* name, const QString& text, int width, std::function<void()> clicked) {
        QLabel* caption = nullptr;
        Panel* panel = lendinglook::button(this, {0, 0, width, 17}, text, &caption, this, std::move(clicked));
        panel->setObjectName(name);
        panel->setFixedSize(width, 17);
        row->addSpacing(6);
        row->addWidget(panel);
    };
    addButton("PanelTisk", "Tisk", 69, [this] { print(); });
    addButton("PanelExport", "Export do CSV ...", 110, [this] { exportCsv(); });
    addButton("PanelZavrit", "Zavřít", 69, [this] { close(); });
    layout->addLayout(row);

    Tabs = new QTabWidget(this);
    Tabs->setObjectName("Tabs");
    Tabs->setFont(formFont(11, true));
    TableZapujcene = table(Tabs, "TableZapujcene", {"CD", "Český název", "Zapůjčeno komu", "Datum", "Dní"},
                           {44, 220, 150, 80, 40});
    Tabs->addTab(TableZapujcene, "Zapůjčená CD");

    auto* byBorrower = new QWidget(Tabs);
    auto* split = new QHBoxLayout(byBorrower);
    split->setContentsMargins(4, 4, 4, 4);
    TableVypujcovatele = table(byBorrower, "TableVypujcovatele", {"Vypůjčovatel", "CD nyní", "Půjček"}, {150, 56, 50});
    TableVypujcovatele->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    TableVypujcovatele->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
    TableHistorie = table(byBorrower, "TableHistorie", {"CD", "Český název", "Zapůjčeno", "Stav"}, {44, 180, 80, 70});
    split->addWidget(TableVypujcovatele, 2);
    split->addWidget(TableHistorie, 3);
    Tabs->addTab(byBorrower, "Podle vypůjčovatelů");
    auto* tabsBox = new QVBoxLayout;
    tabsBox->setContentsMargins(6, 0, 6, 6);
    tabsBox->addWidget(Tabs);
    layout->addLayout(tabsBox, 1);

    again_ = new QTimer(this);
    again_->setSingleShot(true);
    connect(again_, &QTimer::timeout, this, [this] { reload(); });
    // Posts and deletes of this program and what the data module reads again
    // after other programs changed the files: the loans are read again once
    // the change has run.
    for (store::DataSet* set : {static_cast<store::DataSet*>(DM->vidrolfm), static_cast<store::DataSet*>(DM->Pujcovna)})
        connect(set, &store::DataSet::rowsChanged, this, [this] {
            if (isVisible())
                again_->start(0);
        });
    connect(SpinDni, &QSpinBox::valueChanged, this, [this](int days) {
        store::RegistryFile registry;
        store::settings::writeLoanDays(registry, days);
        fillLent();
    });
    connect(TableVypujcovatele, &QTableWidget::currentCellChanged, this, [this] { fillHistory(); });
    connect(TableZapujcene, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        if (r < overview_.lent().size())
            makeCurrent(overview_.lent()[r].cd);
    });
    connect(TableHistorie, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        if (QTableWidgetItem* item = TableHistorie->item(r, 0))
            makeCurrent(item->text().toLongLong());
    });
    Form2->RvProject1->addConnection(kPrintedRows, &printed_);
    LoanOverviewForm = this;
}

LoanOverviewWindow::~LoanOverviewWindow()
{
    if (Form2)
        Form2->RvProject1->addConnection(kPrintedRows, nullptr);
    if (LoanOverviewForm == this)
        LoanOverviewForm = nullptr;
}

void LoanOverviewWindow::showAndRaise()
{
    const bool first = !placed_;
    if (first) {
        placed_ = true;
        toolwindowlook::restorePlace(this, store::settings::kLoanOverviewWindow, {640, 400});
    }
    reload();
    show();
    if (first)
        toolwindowlook::keepOnScreen(this);
    raise();
    activateWindow();
}

void LoanOverviewWindow::reload(const QDate& today)
{
    try {
        overview_.load(today);
    } catch (const store::StoreError& error) {
        showStoreError(error);
    }
    fillLent();
    fillBorrowers();
}

bool LoanOverviewWindow::standsOut(int row) const
{
    return row < overview_.lent().size() && overview_.lent()[row].daysOut > SpinDni->value();
}

void LoanOverviewWindow::fillLent()
{
    const QList<LentCd>& lent = overview_.lent();
    TableZapujcene->setRowCount(int(lent.size()));
    for (int r = 0; r < lent.size(); ++r) {
        const LentCd& c = lent[r];
        const QList<QTableWidgetItem*> items = {cell(QString::number(c.cd), true), cell(c.title), cell(c.borrower),
                                                cell(dateText(c.lent), true), cell(QString::number(c.daysOut), true)};
        const bool old = standsOut(r);
        for (int col = 0; col < items.size(); ++col) {
            if (old) {
                items[col]->setBackground(bgrColor(kOldLoanBackground));
                items[col]->setForeground(bgrColor(kOldLoanText));
                items[col]->setFont(formFont(11, true));
            }
            TableZapujcene->setItem(r, col, items[col]);
        }
    }
}

void LoanOverviewWindow::fillBorrowers()
{
    const QString chosen = TableVypujcovatele->currentItem()
        ? TableVypujcovatele->item(TableVypujcovatele->currentRow(), 0)->text()
        : QString();
    const QList<Borrower>& borrowers = overview_.borrowers();
    const QSignalBlocker quiet(TableVypujcovatele);
    TableVypujcovatele->setRowCount(int(borrowers.size()));
    int chosenRow = borrowers.isEmpty() ? -1 : 0;
    for (int r = 0; r < borrowers.size(); ++r) {
        TableVypujcovatele->setItem(r, 0, cell(borrowers[r].name));
        TableVypujcovatele->setItem(r, 1, cell(QString::number(borrowers[r].cdsNow), true));
        TableVypujcovatele->setItem(r, 2, cell(QString::number(borrowers[r].loans), true));
        if (borrowers[r].name == chosen)
            chosenRow = r;
    }
    if (chosenRow >= 0)
        TableVypujcovatele->setCurrentCell(chosenRow, 0);
    fillHistory();
}

void LoanOverviewWindow::fillHistory()
{
    const int r = TableVypujcovatele->currentRow();
    const QList<LoggedLoan> loans = r >= 0 && TableVypujcovatele->item(r, 0)
        ? overview_.loansOf(TableVypujcovatele->item(r, 0)->text())
        : QList<LoggedLoan>();
    TableHistorie->setRowCount(int(loans.size()));
    for (int i = 0; i < loans.size(); ++i) {
        TableHistorie->setItem(i, 0, cell(QString::number(loans[i].cd), true));
        TableHistorie->setItem(i, 1, cell(loans[i].title));
        TableHistorie->setItem(i, 2, cell(dateText(loans[i].date), true));
        TableHistorie->setItem(i, 3, cell(loans[i].stillOut ? "zapůjčeno" : "vráceno"));
    }
}

void LoanOverviewWindow::makeCurrent(qint64 cd)
{
    try {
        DM->vidrolfm->locate("CisloCD", cd);
    } catch (const store::StoreError& error) {
        showStoreError(error);
    }
}

void LoanOverviewWindow::print()
{
    const bool lentTab = Tabs->currentIndex() == 0;
    printed_.setRows(lentTab ? lentRows(overview_.lent(), SpinDni->value()) : borrowerRows(overview_.borrowers()));
    Form2->runReport(lentTab ? "Prehledpujcek" : "Prehledvypujcovatelu");
}

void LoanOverviewWindow::exportCsv()
{
    const QString path = askFileToSave(this, "Export přehledu půjček", "CSV soubory (*.csv)", "csv");
    if (!path.isEmpty())
        writeCsv(path);
}

void LoanOverviewWindow::writeCsv(const QString& path)
{
    try {
        store::text1250::writeWhole(path, Tabs->currentIndex() == 0 ? loanOverviewCsv(overview_.lent())
                                                                     : borrowersCsv(overview_.borrowers()));
    } catch (const store::StoreError& error) {
        showStoreError(error);
    }
}

void LoanOverviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void LoanOverviewWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (placed_)
        toolwindowlook::storePlace(this, store::settings::kLoanOverviewWindow);
}
