// SPDX-License-Identifier: GPL-2.0-or-later
// An open or save file dialog that keeps its file name between uses, as the form library's do.
#pragma once

#include <QString>

class QWidget;

class FileDialog {
public:
    enum Kind { Open, Save };

    // `filter` is one entry "description|pattern".
    FileDialog(Kind kind, QString title, QString filter, QString fileName);

    // Shows the dialog starting at fileName(); on confirmation keeps the chosen path.
    bool execute(QWidget* parent);

    QString fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }

private:
    Kind kind_;
    QString title_;
    QString filter_;
    QString fileName_;
};
