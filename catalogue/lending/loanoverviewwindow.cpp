// SPDX-License-Identifier: GPL-2.0-or-later
// The loan overview window: two tabs over LoanOverview, print and CSV export.
#include "loanoverviewwindow.h"

#include "datamodule.h"
#include "dialogcolours.h"
#include "form2.h"
#include "formfont.h"
#include "lending_look.h"
#include "overview_loader.h"
#include "overview_models.h"
#include "panel.h"
#include "registry_file.h"
#include "report_project.h"
#include "savedialog.h"
#include "show_store_error.h"
#include "store_error.h"
#include "table.h"
#include "text1250.h"
#include "toolwindowlook.h"
#include "window_places.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// Shows the loans on two tabs and prints or exports the tab in front. Showing the window or a
// change in the film or loan data set leads to reload(), which empties the lists and starts the
// loader; take() later swaps the lists read into place. The models read overview_ and history_
// where they lie, so both are changed only inside the models' reset(). Printing and writing call
// settle() first, which brings in a read that is still due or running.
LoanOverviewWindow* LoanOverviewForm = nullptr;

namespace {

// The data connection that the overview's layouts of "report.rav" print.
const QString kPrintedRows = QStringLiteral("RvPrehledPujcek");

// Column 1 gets the stretch whatever its width in `widths`; a table whose long text is in another
// column has to change the resize modes after this call.
QTableView* table(QWidget* parent, const char* name, OverviewModel* model, const QList<int>& widths)
{
    auto* t = new QTableView(parent);
    t->setObjectName(name);
    t->setModel(model);
    toolwindowlook::grid(t);
    for (int c = 0; c < widths.size(); ++c)
        t->setColumnWidth(c, widths[c]);
    // The title column takes what the window has to spare.
    t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    return t;
}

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
        // The stored limit is set before valueChanged is connected further down, so filling the
        // box neither writes the registry nor reaches lentModel_, which does not exist yet.
        store::RegistryFile registry;
        SpinDni->setValue(store::settings::readLoanDays(registry));
    }
    row->addWidget(SpinDni);
    row->addWidget(toolwindowlook::caption(this, "dní"));
    row->addSpacing(12);
    LabelNacitam = toolwindowlook::caption(this, "Načítám…");
    LabelNacitam->setObjectName("LabelNacitam");
    LabelNacitam->hide();
    row->addWidget(LabelNacitam);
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
    lentModel_ = new LentModel(*this, this);
    borrowerModel_ = new BorrowerModel(overview_, this);
    historyModel_ = new HistoryModel(history_, this);
    TableZapujcene = table(Tabs, "TableZapujcene", lentModel_, {44, 220, 150, 80, 40});
    Tabs->addTab(TableZapujcene, "Zapůjčená CD");

    auto* byBorrower = new QWidget(Tabs);
    auto* split = new QHBoxLayout(byBorrower);
    split->setContentsMargins(4, 4, 4, 4);
    TableVypujcovatele = table(byBorrower, "TableVypujcovatele", borrowerModel_, {150, 56, 50});
    // The name in column 0 takes the spare width here, so the stretch that table() gave column 1
    // is taken back.
    TableVypujcovatele->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    TableVypujcovatele->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
    TableHistorie = table(byBorrower, "TableHistorie", historyModel_, {44, 180, 80, 70});
    split->addWidget(TableVypujcovatele, 2);
    split->addWidget(TableHistorie, 3);
    Tabs->addTab(byBorrower, "Podle vypůjčovatelů");
    auto* tabsBox = new QVBoxLayout;
    tabsBox->setContentsMargins(6, 0, 6, 6);
    tabsBox->addWidget(Tabs);
    layout->addLayout(tabsBox, 1);

    loader_ = new OverviewLoader(
        [this](std::unique_ptr<ReadOverview> read, std::exception_ptr failure) { take(std::move(read), failure); },
        this);
    again_ = new QTimer(this);
    again_->setSingleShot(true);
    connect(again_, &QTimer::timeout, this, [this] { reload(); });
    // Posts and deletes of this program and what the data module reads again
    // after other programs changed the files: the loans are read again once
    // the change has run.
    for (store::DataSet* set : {static_cast<store::DataSet*>(DM->vidrolfm), static_cast<store::DataSet*>(DM->Pujcovna)})
        connect(set, &store::DataSet::rowsChanged, this, [this] {
            // A hidden window can skip the change, since showAndRaise() reads again anyway.
            // Starting a timer that is already active restarts it, so several changes signalled in
            // one go end in a single reload().
            if (isVisible())
                again_->start(0);
        });
    connect(SpinDni, &QSpinBox::valueChanged, this, [this](int days) {
        store::RegistryFile registry;
        store::settings::writeLoanDays(registry, days);
        // The limit changes only how rows look, not which rows there are, so nothing is read
        // again.
        lentModel_->lookChanged();
    });
    // The selection model came with the model set in table(); giving the view another model later
    // would replace it and lose this connection.
    connect(TableVypujcovatele->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { fillHistory(); });
    // The table's row is used directly as the index into the list, here and for the history, so
    // the models must keep the order of the lists.
    connect(TableZapujcene, &QTableView::doubleClicked, this,
            [this](const QModelIndex& at) { makeCurrent(overview_.lent()[at.row()].cd); });
    connect(TableHistorie, &QTableView::doubleClicked, this,
            [this](const QModelIndex& at) { makeCurrent(history_[at.row()].cd); });
    // The project is given the address of a member, which is why the destructor puts null under
    // the same name.
    Form2->RvProject1->addConnection(kPrintedRows, &printed_);
    LoanOverviewForm = this;
}

// Members are destroyed before the QWidget base deletes its child widgets, so tables left to the
// base would outlive overview_ and history_.
LoanOverviewWindow::~LoanOverviewWindow()
{
    if (Form2)
        Form2->RvProject1->addConnection(kPrintedRows, nullptr);
    // Only the window that the global points to clears it, so the end of another instance leaves
    // the pointer alone.
    if (LoanOverviewForm == this)
        LoanOverviewForm = nullptr;
    // The views go while the lists their models read are still here.
    delete Tabs;
}

// Each call reads the loans again, even when the window is open already. The stored place is
// restored on the first call only, so later calls leave the window where the user moved it.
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
    const QModelIndex current = TableVypujcovatele->currentIndex();
    // The name must be taken before overview_ is emptied below. A row number would not do, because
    // the borrowers are ordered by CDs out and may change places between two reads.
    const QString chosen = current.isValid() ? overview_.borrowers()[current.row()].name : QString();
    // The lists shown go with the read, which frees them on its thread.
    auto retired = std::make_unique<ReadOverview>();
    historyModel_->reset([&] { std::swap(retired->history, history_); });
    // Two models read overview_, so the swap runs with both of them inside a reset; otherwise one
    // table could still count rows that have gone.
    lentModel_->reset([&] { borrowerModel_->reset([&] { std::swap(retired->overview, overview_); }); });
    loader_->start(today, QDir::currentPath(), chosen, std::move(retired));
    LabelNacitam->show();
    Tabs->setCursor(Qt::BusyCursor);
}

bool LoanOverviewWindow::loading() const { return again_->isActive() || loader_->running(); }

// A read that is only due is started at once instead of waiting for the timer. finish() then
// blocks until the thread ends and calls take() before it returns, so the lists are filled when
// this method is done. With nothing due or running the lists stay as they are.
void LoanOverviewWindow::settle()
{
    if (again_->isActive()) {
        again_->stop();
        reload();
    }
    loader_->finish();
}

// Runs on the window's thread, called from the event loop or from within settle(). After a failure
// `read` is null and the tabs stay empty, as reload() left them.
void LoanOverviewWindow::take(std::unique_ptr<ReadOverview> read, std::exception_ptr failure)
{
    LabelNacitam->hide();
    Tabs->unsetCursor();
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const store::StoreError& error) {
            showStoreError(error);
        }
        return;
    }
    lentModel_->reset([&] { borrowerModel_->reset([&] { std::swap(overview_, read->overview); }); });
    if (read->chosen >= 0) {
        // The history of this row came with the read. Without the blocker the new current row
        // would call fillHistory(), which would search the log again on the window's thread.
        const QSignalBlocker quiet(TableVypujcovatele->selectionModel());
        TableVypujcovatele->setCurrentIndex(borrowerModel_->index(read->chosen, 0));
    }
    historyModel_->reset([&] { std::swap(history_, read->history); });
}

// The loan must be longer than the limit: with 14 set, 14 days do not stand out and 15 do. A loan
// without a date has 0 days and the box starts at 1, so it never stands out. The row is checked
// because a cell may ask after the list was emptied.
bool LoanOverviewWindow::standsOut(int row) const
{
    return row < overview_.lent().size() && overview_.lent()[row].daysOut > SpinDni->value();
}

// Searches the log on the window's thread whenever another borrower becomes current; without a
// current row the history is emptied.
void LoanOverviewWindow::fillHistory()
{
    const QModelIndex current = TableVypujcovatele->currentIndex();
    historyModel_->reset([&] {
        history_ = current.isValid() ? overview_.loansOf(overview_.borrowers()[current.row()].name) : QList<LoggedLoan>();
    });
}

// A store error is shown here, so that it does not pass out through the Qt signal that led to the
// call.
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
    settle();
    const bool lentTab = Tabs->currentIndex() == 0;
    // The tab decides both the rows and the report below, and the two must agree, because the two
    // kinds of rows have different field names.
    printed_.setRows(lentTab ? lentRows(overview_.lent(), SpinDni->value()) : borrowerRows(overview_.borrowers()));
    Form2->runReport(lentTab ? "Prehledpujcek" : "Prehledvypujcovatelu");
}

void LoanOverviewWindow::exportCsv()
{
    // The file is asked for before writeCsv() settles the lists, so changes that arrive while the
    // dialog is open are still written. An empty path writes nothing.
    const QString path = askFileToSave(this, "Export přehledu půjček", "CSV soubory (*.csv)", "csv");
    if (!path.isEmpty())
        writeCsv(path);
}

void LoanOverviewWindow::writeCsv(const QString& path)
{
    settle();
    try {
        store::text1250::writeWhole(path, Tabs->currentIndex() == 0 ? loanOverviewCsv(overview_.lent())
                                                                     : borrowersCsv(overview_.borrowers()));
    } catch (const store::StoreError& error) {
        showStoreError(error);
    }
}

// A plain QWidget, unlike a QDialog, does not close on Escape by itself.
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
    // Until showAndRaise() has restored the stored place, hiding the window must not overwrite it.
    if (placed_)
        toolwindowlook::storePlace(this, store::settings::kLoanOverviewWindow);
}
