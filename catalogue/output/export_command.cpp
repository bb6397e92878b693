// SPDX-License-Identifier: GPL-2.0-or-later
// Save dialog and progress of the two export commands.
#include "export_command.h"

#include "show_store_error.h"
#include "store_error.h"
#include "table.h"

#include <QFileDialog>
#include <QProgressDialog>

namespace {

// Asks for a target file and writes the film table to it behind a window-modal progress window.
// The caller's dialog is set up anew for the chosen format on every run, then its result decides
// whether exportFilmsToFile is called. A store error is shown and ends the command before the
// table's cursor is moved.
void setUpDialog(QFileDialog& dialog, ExportFormat format)
{
    const bool csv = format == ExportFormat::Csv;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(csv ? "Export do souboru CSV" : "Export do souboru TXT");
    dialog.setNameFilter(csv ? "Exportní soubor CSV (*.csv)" : "Textové soubory (*.txt)");
    dialog.setDefaultSuffix(csv ? "csv" : "txt");
    dialog.selectFile(QString());
}

} // namespace

void runExportCommand(QFileDialog& dialog, store::Table& films, ExportFormat format)
{
    setUpDialog(dialog, format);
    // value(0) gives an empty string for an empty selection, so an accepted dialog without a file
    // ends here like a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().value(0).isEmpty())
        return;
    const QString path = dialog.selectedFiles().value(0);

    QProgressDialog progress(dialog.parentWidget());
    progress.setWindowTitle(dialog.windowTitle());
    progress.setLabelText("Zapisuje se soubor …");
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(500);
    progress.setWindowModality(Qt::WindowModal);
    try {
        // The maximum is set first because a new progress dialog ends at 100. Calls come every
        // 5000 rows: 12000 films report 5000 and 10000, and the window goes when `progress` leaves
        // scope.
        exportFilmsToFile(path, films, format, [&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
        });
    } catch (const store::StoreError& error) {
        showStoreError(error);
        return;
    }
    films.last();
}
