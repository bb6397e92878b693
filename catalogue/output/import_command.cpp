// Open dialog, preview and write of the CSV import.
#include "import_command.h"

#include "dialogcolours.h"
#include "file_reason.h"
#include "formlib/bgrcolor.h"
#include "formlib/formbackground.h"
#include "formlib/formfont.h"
#include "show_store_error.h"
#include "store_error.h"
#include "table.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ImportPreview::ImportPreview(QWidget* owner, const QString& fileName, const ImportPlan& plan) : QDialog(owner)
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
    auto* verdict = new QLabel(this);
    verdict->setFont(formFont(11, true));
    if (faulty)
        verdict->setText("Soubor obsahuje chybné řádky: nic se nezapíše. Opravte je a import opakujte.");
    else if (plan.films.isEmpty())
        verdict->setText("Soubor neobsahuje žádný nový film.");
    else
        verdict->setText(QStringLiteral("Přidá se %1 nových filmů najednou.").arg(plan.films.size()));
    if (faulty) {
        QPalette red = verdict->palette();
        red.setColor(QPalette::WindowText, bgrColor(dialogcolour::maroon));
        verdict->setPalette(red);
    }
    layout->addWidget(verdict);

    report_ = new QPlainTextEdit(importReport(plan), this);
    report_->setReadOnly(true);
    report_->setFont(formFont(11));
    layout->addWidget(report_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    import_ = new QPushButton("Importovat", this);
    import_->setObjectName("Importovat");
    import_->setEnabled(!faulty && !plan.films.isEmpty());
    auto* cancel = new QPushButton("Storno", this);
    cancel->setObjectName("Storno");
    buttons->addWidget(import_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(import_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 400);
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
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw store::StoreError(QStringLiteral("Soubor „%1“ nelze otevřít: %2")
                                        .arg(QFileInfo(path).absoluteFilePath(), store::fileReason(path, file.error(), false)));
        const ImportPlan plan = checkCsvImport(readImportFile(file), filmKeysOf(films));
        ImportPreview preview(owner, QFileInfo(path).fileName(), plan);
        if (preview.exec() != QDialog::Accepted)
            return;
        if (beforeWrite)
            beforeWrite();
        writeImport(QFileInfo(films.filePath()).absoluteFilePath(), plan);
        films.refresh();
    } catch (const store::StoreError& error) {
        showStoreError(error);
    }
}
