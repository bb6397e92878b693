// SPDX-License-Identifier: GPL-2.0-or-later
// Save dialog with a default extension.
#include "savedialog.h"

#include <QFileDialog>

QString askFileToSave(QWidget* parent, const QString& title, const QString& filter, const QString& suffix,
                      const QString& proposedName)
{
    QFileDialog dialog(parent, title);
    dialog.setObjectName("SaveDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
