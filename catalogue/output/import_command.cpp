// SPDX-License-Identifier: GPL-2.0-or-later
// Open dialog, preview and write of the CSV import.
#include "import_command.h"

#include "bgrcolor.h"
#include "czech_count.h"
#include "dialogcolours.h"
#include "formbackground.h"
#include "formfont.h"
#include "show_store_error.h"
#include "store_error.h"
#include "table.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

namespace {

QString toAdd(qsizetype films)
{
    return QStringLiteral("%1 %2.").arg(czechForm(films, "Přidá se", "Přidají se", "Přidá se"),
                                        czechCount(films, "nový film", "nové filmy", "nových filmů"));
}

QString written(const ImportResult& result)
{
    QString text = QStringLiteral("%1 %2.").arg(czechForm(result.written, "Zapsán", "Zapsány", "Zapsáno"),
                                                czechCount(result.written, "nový film", "nové filmy", "nových filmů"));
    if (!result.skipped.isEmpty())
        text += QStringLiteral(" %1 mezitím přidal jiný program, %2.")
                    .arg(czechCount(result.skipped.size(), "film", "filmy", "filmů"),
                         czechForm(result.skipped.size(), "byl přeskočen", "byly přeskočeny", "bylo přeskočeno"));
    return text;
}

// A busy cursor for the whole step and, when it takes long, a progress window.
class ImportBusy {
public:
    ImportBusy(QWidget* owner, const QString& text) : progress_(owner)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        progress_.setWindowTitle("Import dat");
        progress_.setLabelText(text);
        progress_.setCancelButton(nullptr);
        progress_.setMinimumDuration(500);
        progress_.setWindowModality(Qt::WindowModal);
    }
    ~ImportBusy() { QApplication::restoreOverrideCursor(); }
    // For a step during which the event loop turns: the window at once, so
    // that nothing else is started meanwhile.
    void showAtOnce()
    {
        progress_.setMinimumDuration(0);
        progress_.setValue(0);
    }
    ImportProgress callback()
    {
        return [this](qint64 done, qint64 total) {
            progress_.setMaximum(int(std::min<qint64>(total, INT_MAX)));
            progress_.setValue(int(std::min<qint64>(done, INT_MAX)));
        };
    }

private:
    QProgressDialog progress_;
};

// Files and plans up to these sizes are checked and written at once: they
// take a few milliseconds, and nothing else happens meanwhile.
constexpr qint64 kQuickFileBytes = 256 << 10;
constexpr qsizetype kQuickWriteFilms = 2000;

// Runs `work` on a thread of its own while the event loop turns, with its
// progress as far as it came given to `progress` now and then; an error of
// the work is thrown here. The work touches no window and no cursor of the
// program: it reads and writes the files on connections of its own.
template <typename Result>
Result onOwnThread(const std::function<Result(const ImportProgress&)>& work, const ImportProgress& progress)
{
    std::atomic<qint64> done{0}, total{0};
    std::optional<Result> result;
    std::exception_ptr failure;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            result = work([&done, &total](qint64 d, qint64 t) {
                total = t;
                done = d;
            });
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (total > 0 && progress)
            progress(done, total);
    });
    ticks.start(40);
    loop.exec();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

// Runs `work` with the busy cursor and progress window of `text`: at once
// when `quick`, otherwise on a thread of its own.
template <typename Result>
Result runStep(QWidget* owner, const QString& text, bool quick,
               const std::function<Result(const ImportProgress&)>& work)
{
    ImportBusy busy(owner, text);
    if (quick)
        return work(busy.callback());
    busy.showAtOnce();
    return onOwnThread(work, busy.callback());
}

// Lines of the report put into the preview at once; a longer report follows
// in slices of this many lines, one per turn of the event loop.
constexpr int kReportSlice = 4000;

// The end of the slice of `text` that starts at `from`: after its last line break.
qsizetype sliceEnd(const QString& text, qsizetype from)
{
    qsizetype end = from;
    for (int line = 0; line < kReportSlice; ++line) {
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), end);
        if (lineEnd < 0)
            return text.size();
        end = lineEnd + 1;
    }
    return end;
}

// Shows `text` in `view`, a long text a slice at a time so that the window
// keeps answering; the view holds the whole text in the end.
void showInSlices(QPlainTextEdit* view, const QString& text)
{
    const qsizetype first = sliceEnd(text, 0);
    if (first >= text.size()) {
        view->setPlainText(text);
        return;
    }
    // A slice ends after a line break, which appendPlainText puts back between paragraphs.
    view->setPlainText(text.left(first - 1));
    auto* next = new QTimer(view);
    auto from = std::make_shared<qsizetype>(first);
    QObject::connect(next, &QTimer::timeout, view, [view, next, text, from] {
        const qsizetype end = sliceEnd(text, *from);
        const qsizetype lineBreak = end < text.size() ? 1 : 0;
        view->appendPlainText(QStringView(text).sliced(*from, end - *from - lineBreak).toString());
        *from = end;
        if (end >= text.size())
            next->deleteLater();
    });
    next->start(0);
}

struct CheckedImport {
    ImportPlan plan;
    QString report;
};

} // namespace

ImportPreview::ImportPreview(QWidget* owner, const QString& fileName, const ImportPlan& plan,
                             std::function<ImportResult()> write)
    : ImportPreview(owner, fileName, plan, importReport(plan), std::move(write))
{
}

ImportPreview::ImportPreview(QWidget* owner, const QString& fileName, const ImportPlan& plan, const QString& report,
                             std::function<ImportResult()> write)
    : QDialog(owner), write_(std::move(write))
{
    setObjectName("ImportDat");
    setWindowTitle("Import dat");
    setModal(true);
    setFormBackground(*this, dialogcolour::body);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Import ze souboru „%1“").arg(fileName), this);
    title->setFont(formFont(13, true));
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, bgrColor(dialogcolour::caption));
    title->setPalette(pal);
    layout->addWidget(title);

    const bool faulty = !plan.faults.isEmpty();
    verdict_ = new QLabel(this);
    verdict_->setObjectName("Verdikt");
    verdict_->setFont(formFont(11, true));
    verdict_->setWordWrap(true);
    if (faulty)
        verdict_->setText("Soubor obsahuje chybné řádky: nic se nezapíše. Opravte je a import opakujte.");
    else if (plan.films.isEmpty())
        verdict_->setText("Soubor neobsahuje žádný nový film.");
    else
        verdict_->setText(toAdd(plan.films.size()));
    if (faulty) {
        QPalette red = verdict_->palette();
        red.setColor(QPalette::WindowText, bgrColor(dialogcolour::maroon));
        verdict_->setPalette(red);
    }
    layout->addWidget(verdict_);

    report_ = new QPlainTextEdit(this);
    showInSlices(report_, report);
    report_->setReadOnly(true);
    report_->setFont(formFont(11));
    layout->addWidget(report_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    import_ = new QPushButton("Importovat", this);
    import_->setObjectName("Importovat");
    import_->setEnabled(!faulty && !plan.films.isEmpty());
    close_ = new QPushButton("Storno", this);
    close_->setObjectName("Storno");
    buttons->addWidget(import_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    connect(import_, &QPushButton::clicked, this, &ImportPreview::importNow);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 400);
}

void ImportPreview::importNow()
{
    ImportResult result;
    try {
        result = write_();
    } catch (const store::StoreError& error) {
        showStoreError(error);
        return;
    }
    verdict_->setText(written(result));
    import_->hide();
    close_->setText("Zavřít");
    close_->setFocus();
    disconnect(close_, nullptr, this, nullptr);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void runImportCommand(QWidget* owner, store::Table& films, const std::function<void()>& beforeWrite)
{
    const QString path = QFileDialog::getOpenFileName(owner, "Import dat ze souboru CSV", QString(),
                                                      "Soubor CSV (*.csv);;Všechny soubory (*)", nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty())
        importFile(owner, films, path, beforeWrite);
}

void importFile(QWidget* owner, store::Table& films, const QString& path, const std::function<void()>& beforeWrite)
{
    try {
        films.checkWritable();
        const QString filmFile = QFileInfo(films.filePath()).absoluteFilePath();
        const bool quickFile = QFileInfo(path).size() <= kQuickFileBytes;
        auto checked = std::make_unique<CheckedImport>(runStep<CheckedImport>(
            owner, "Kontrolují se řádky souboru …", quickFile, [&](const ImportProgress& progress) {
                ImportPlan plan = checkCsvImport(readImportFile(path), filmKeysOfFile(filmFile), progress);
                QString report = importReport(plan);
                return CheckedImport{std::move(plan), std::move(report)};
            }));
        {
            ImportPreview preview(owner, QFileInfo(path).fileName(), checked->plan, checked->report, [&] {
                if (beforeWrite)
                    beforeWrite();
                const ImportResult result = runStep<ImportResult>(
                    owner, "Zapisují se nové filmy …", checked->plan.films.size() <= kQuickWriteFilms,
                    [&](const ImportProgress& progress) { return writeImport(filmFile, checked->plan, progress); });
                films.refresh();
                return result;
            });
            // The preview keeps what it has still to show.
            checked->report.clear();
            preview.exec();
        }
        // The lines of a long file take a while to free as well.
        if (quickFile) {
            checked.reset();
        } else {
            onOwnThread<bool>([&checked](const ImportProgress&) {
                checked.reset();
                return true;
            }, {});
        }
    } catch (const store::StoreError& error) {
        showStoreError(error);
    }
}
