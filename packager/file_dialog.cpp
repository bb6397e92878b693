// Qt's own file dialog set up as the packager's open and save dialogs.
#include "file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

FileDialog::FileDialog(Kind kind, QString title, QString filter, QString fileName)
    : kind_(kind), title_(std::move(title)), filter_(std::move(filter)), fileName_(std::move(fileName))
{
}

bool FileDialog::execute(QWidget* parent)
{
    QFileDialog dialog(parent, title_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The pattern is shown apart from its description only in Qt's filter syntax; the list shows
    // the description alone.
    const QString description = filter_.section('|', 0, 0);
    const QString pattern = filter_.section('|', 1);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(description + " (" + pattern + ")");
    // Neither dialog insists on an existing file, and the save dialog replaces without asking.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (kind_ == Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    const QFileInfo start(fileName_);
    if (fileName_.contains('/'))
        dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName_ = dialog.selectedFiles().first();
    return true;
}
