// Open dialog, preview and write of the CSV import.
#include "import_command.h"

#include "czech_count.h"
#include "dialogcolours.h"
#include "formlib/bgrcolor.h"
#include "formlib/formbackground.h"
#include "formlib/formfont.h"
#include "show_store_error.h"
#include "store_error.h"
#include "table.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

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

} // namespace

ImportPreview::ImportPreview(QWidget* owner, const QString& fileName, const ImportPlan& plan,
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

    report_ = new QPlainTextEdit(importReport(plan), this);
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
        ImportPlan plan;
        {
            ImportBusy busy(owner, "Kontrolují se řádky souboru …");
            plan = checkCsvImport(readImportFile(path), filmKeysOf(films), busy.callback());
        }
        const QString filmFile = QFileInfo(films.filePath()).absoluteFilePath();
        ImportPreview preview(owner, QFileInfo(path).fileName(), plan, [&] {
            if (beforeWrite)
                beforeWrite();
            ImportBusy busy(owner, "Zapisují se nové filmy …");
            const ImportResult result = writeImport(filmFile, plan, busy.callback());
            films.refresh();
            return result;
        });
        preview.exec();
    } catch (const store::StoreError& error) {
        showStoreError(error);
    }
}
