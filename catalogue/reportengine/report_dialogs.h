// SPDX-License-Identifier: GPL-2.0-or-later
// The engine's dialogs: output options, status window and print preview.
#pragma once

#include "report_system.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTimer;

namespace report {

// Output options: preview (preselected), printer, or a file in one of the
// offered formats with its name.
class OutputDialog : public QDialog {
    Q_OBJECT
public:
    OutputDialog(const SystemSettings& settings, const QList<FileFormat>& offered, QWidget* parent = nullptr);
    OutputChoice choice() const;
    QButtonGroup* destinations() const { return destinations_; }
    QLineEdit* fileName() const { return fileName_; }

private:
    void browse();
    void updateState();

    QList<FileFormat> offered_;
    QButtonGroup* destinations_;
    QComboBox* format_;
    QLineEdit* fileName_;
    QWidget* fileRow_;
    QPushButton* ok_;
};

// The print preview: pages at a zoom, page moves and printing. It shows the
// first page at once and counts the others in slices while the user looks.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(ReportSystem& system, ReportDocument& document, QWidget* parent = nullptr);
    int page() const { return page_; }
    double zoom() const { return zoom_; }
    QString pageText() const;
    void showPage(int index);
    void setZoom(double percent);

private:
    void countSlice();
    void render();
    void updateLabel();

    ReportSystem& system_;
    ReportDocument& document_;
    QTimer* counting_;
    bool wantsLast_ = false;   // "last page" asked for while counting
    int page_ = 0;
    double zoom_ = 100;
    QScrollArea* scroll_;
    QLabel* picture_;
    QLabel* pageLabel_;
    QLabel* zoomLabel_;
};

} // namespace report
