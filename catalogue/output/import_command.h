// SPDX-License-Identifier: GPL-2.0-or-later
// The menu command "Import dat…": a CSV file chosen, checked and previewed;
// the new films written only when the user confirms a preview without faults.
#pragma once

#include "csv_import.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace store {
class Table;
}

// The preview: counts of new, matching and faulty lines with the lists of
// each. "Importovat" is offered only when no line is faulty and a film is
// new; it runs `write`, after which the preview says how many films were
// written and offers only "Zavřít".
class ImportPreview : public QDialog {
    Q_OBJECT
public:
    ImportPreview(QWidget* owner, const QString& fileName, const ImportPlan& plan,
                  std::function<ImportResult()> write);
    // The same with the plan's report made already (importReport).
    ImportPreview(QWidget* owner, const QString& fileName, const ImportPlan& plan, const QString& report,
                  std::function<ImportResult()> write);

    QPushButton* importButton() const { return import_; }
    QPushButton* closeButton() const { return close_; }
    QPlainTextEdit* report() const { return report_; }
    QLabel* verdict() const { return verdict_; }

private:
    void importNow();

    std::function<ImportResult()> write_;
    QLabel* verdict_;
    QPushButton* import_;
    QPushButton* close_;
    QPlainTextEdit* report_;
};

// Asks for the file, then runs importFile on it.
void runImportCommand(QWidget* owner, store::Table& films, const std::function<void()>& beforeWrite = {});

// Reads and checks `path` against what the file of `films` holds (a busy
// cursor and, for a long file, a progress window meanwhile, the window
// answering: the reading, the check and the write run on a thread of their
// own), shows the preview and, when confirmed, runs `beforeWrite`, writes the
// new films and reads the table again. A
// write-protected film table is refused before anything is read, as edits
// are. A file or store failure is shown by the default error display;
// nothing is written then.
void importFile(QWidget* owner, store::Table& films, const QString& path, const std::function<void()>& beforeWrite = {});
