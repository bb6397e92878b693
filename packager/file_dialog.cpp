// SPDX-License-Identifier: GPL-2.0-or-later
// Qt's own file dialog set up as the packager's open and save dialogs.
#include "file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

FileDialog::FileDialog(Kind kind, QString title, QString filter, QString fileName)
    : kind_(kind), title_(std::move(title)), filter_(std::move(filter)), fileName_(std::move(fileName))
{
}

bool FileDialog::execute(QWidget* parent)
{
    QFileDialog dialog(parent, title_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Qt writes a filter as "description (pattern)"; the list shows the description alone.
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
    // A name without a folder starts in the working folder.
    const QFileInfo start(fileName_);
    dialog.setDirectory(fileName_.contains('/') ? start.absolutePath() : QDir::currentPath());
    dialog.selectFile(start.fileName());
    // A pattern typed as the name is not a choice: the dialog stays until a name or cancel.
    QString chosen;
    do {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        chosen = dialog.selectedFiles().first();
    } while (QFileInfo(chosen).fileName().contains(QRegularExpression("[*?]")));
    fileName_ = chosen;
    return true;
}
