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

// The preview: counts of new, matching and faulty lines with the lists of the
// last two. "Importovat" is offered only when no line is faulty and a film is new.
class ImportPreview : public QDialog {
    Q_OBJECT
public:
    ImportPreview(QWidget* owner, const QString& fileName, const ImportPlan& plan);

    QPushButton* importButton() const { return import_; }
    QPlainTextEdit* report() const { return report_; }

private:
    QPushButton* import_;
    QPlainTextEdit* report_;
};

// Asks for the file, then runs importFile on it.
void runImportCommand(QWidget* owner, store::Table& films, const std::function<void()>& beforeWrite = {});

// Reads and checks `path` against `films`, shows the preview and, when
// confirmed, runs `beforeWrite`, writes the new films and reads the table
// again. A file or store failure is shown by the default error display;
// nothing is written then.
void importFile(QWidget* owner, store::Table& films, const QString& path, const std::function<void()>& beforeWrite = {});
