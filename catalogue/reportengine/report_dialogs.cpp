// SPDX-License-Identifier: GPL-2.0-or-later
// Output options dialog, status window, preview window and the dialog-based UI.
#include "report_dialogs.h"

#include "page_painter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

OutputDialog::OutputDialog(const SystemSettings& settings, const QList<FileFormat>& offered, QWidget* parent)
    : QDialog(parent), offered_(offered)
{
    setObjectName("OutputDialog");
    setWindowTitle(settings.optionsTitle);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Výstup", this);
    auto* groupLayout = new QVBoxLayout(group);
    destinations_ = new QButtonGroup(this);
    const char* captions[] = {"Náhled", "Tiskárna", "Soubor"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(captions[i], group);
        destinations_->addButton(button, i);
        groupLayout->addWidget(button);
    }
    destinations_->button(int(Destination::Preview))->setChecked(true);
    destinations_->button(int(Destination::File))->setEnabled(!offered.isEmpty());

    fileRow_ = new QWidget(group);
    auto* fileLayout = new QGridLayout(fileRow_);
    fileLayout->setContentsMargins(20, 0, 0, 0);
    format_ = new QComboBox(fileRow_);
    for (const FileFormat& f : offered)
        format_->addItem(f.name);
    fileName_ = new QLineEdit(fileRow_);
    auto* browse = new QPushButton("…", fileRow_);
    fileLayout->addWidget(new QLabel("Formát :", fileRow_), 0, 0);
    fileLayout->addWidget(format_, 0, 1, 1, 2);
    fileLayout->addWidget(new QLabel("Soubor :", fileRow_), 1, 0);
    fileLayout->addWidget(fileName_, 1, 1);
    fileLayout->addWidget(browse, 1, 2);
    groupLayout->addWidget(fileRow_);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Cancel)->setText("Zrušit");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &OutputDialog::browse);
    connect(destinations_, &QButtonGroup::idClicked, this, &OutputDialog::updateState);
    connect(fileName_, &QLineEdit::textChanged, this, &OutputDialog::updateState);
    setMinimumWidth(360);
    updateState();
}

OutputChoice OutputDialog::choice() const
{
    OutputChoice c;
    c.destination = Destination(destinations_->checkedId());
    c.format = format_->currentText();
    c.fileName = fileName_->text().trimmed();
    // A name without an extension gets the format's first one.
    const FileFormat& format = offered_.value(format_->currentIndex());
    const QString extension = format.extensions.section(';', 0, 0).remove('*');
    if (c.destination == Destination::File && !extension.isEmpty() && QFileInfo(c.fileName).suffix().isEmpty())
        c.fileName += extension;
    return c;
}

void OutputDialog::browse()
{
    const FileFormat& format = offered_.value(format_->currentIndex());
    const QString filter = QStringLiteral("%1 (%2)").arg(format.name, QString(format.extensions).replace(';', ' '));
    const QString name = QFileDialog::getSaveFileName(this, windowTitle(), fileName_->text(), filter, nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (!name.isEmpty())
        fileName_->setText(name);
}

void OutputDialog::updateState()
{
    const bool file = destinations_->checkedId() == int(Destination::File);
    fileRow_->setEnabled(file);
    ok_->setEnabled(!file || !fileName_->text().trimmed().isEmpty());
}

PreviewWindow::PreviewWindow(ReportSystem& system, ReportDocument& document, QWidget* parent)
    : QDialog(parent), system_(system), document_(document)
{
    setObjectName("PreviewWindow");
    setWindowTitle(system.settings.previewTitle);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);
    const auto action = [this, bar](const QString& text, const QString& name, auto slot) {
        QAction* a = bar->addAction(text, this, slot);
        a->setObjectName(name);
        return a;
    };
    action("|◀", "first", [this] { showPage(0); });
    action("◀", "previous", [this] { showPage(page_ - 1); });
    pageLabel_ = new QLabel(bar);
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(pageLabel_);
    action("▶", "next", [this] { showPage(page_ + 1); });
    action("▶|", "last", [this] {
        wantsLast_ = !document_.isCounted();
        showPage(document_.countedPages() - 1);
    });
    bar->addSeparator();
    action("−", "zoomOut", [this] { setZoom(zoom_ / 1.25); });
    zoomLabel_ = new QLabel(bar);
    zoomLabel_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(zoomLabel_);
    action("+", "zoomIn", [this] { setZoom(zoom_ * 1.25); });
    action("Skutečná velikost", "zoom100", [this] { setZoom(100); });
    action("Celá šířka", "zoomWidth", [this] {
        setZoom(100.0 * (scroll_->viewport()->width() - 20) / (document_.pageSize().width() / 25.4 * logicalDpiX()));
    });
    bar->addSeparator();
    QAction* print = action("Tisk", "print", [this] {
        counting_->stop();
        try {
            system_.print(document_);
        } catch (const ReportError& error) {
            QMessageBox::critical(this, windowTitle(), error.message());
        }
        updateLabel();
        if (!document_.isCounted())
            counting_->start();
    });
    print->setEnabled(system.settings.printFromPreview);
    action("Zavřít", "close", [this] { accept(); });

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    picture_ = new QLabel(scroll_);
    scroll_->setWidget(picture_);
    layout->addWidget(scroll_, 1);
    zoom_ = system.settings.previewZoom;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize() * 0.8);

    counting_ = new QTimer(this);
    counting_->setInterval(0);
    connect(counting_, &QTimer::timeout, this, &PreviewWindow::countSlice);
    if (!document_.isCounted())
        counting_->start();
    render();
}

QString PreviewWindow::pageText() const { return pageLabel_->text(); }

void PreviewWindow::countSlice()
{
    try {
        // Short slices keep the window answering while the pages are counted.
        if (!document_.countPages(QDeadlineTimer(40)) && !wantsLast_) {
            updateLabel();
            return;
        }
    } catch (const ReportError& error) {
        counting_->stop();
        QMessageBox::critical(this, windowTitle(), error.message());
        return;
    }
    if (document_.isCounted()) {
        counting_->stop();
        // The page shown so far said "…" for the number of pages.
        render();
    }
    if (wantsLast_) {
        wantsLast_ = !document_.isCounted();
        showPage(document_.countedPages() - 1);
    }
}

void PreviewWindow::showPage(int index)
{
    page_ = std::clamp(index, 0, std::max(0, document_.countedPages() - 1));
    render();
}

void PreviewWindow::setZoom(double percent)
{
    zoom_ = std::clamp(percent, 10.0, 800.0);
    render();
}

void PreviewWindow::render()
{
    const QImage image = pageImage(document_.page(page_), document_.pageSize(), logicalDpiX() * zoom_ / 100);
    picture_->setPixmap(QPixmap::fromImage(image));
    picture_->resize(image.size());
    updateLabel();
    zoomLabel_->setText(QStringLiteral("%1 %").arg(qRound(zoom_)));
}

void PreviewWindow::updateLabel()
{
    pageLabel_->setText(QStringLiteral("Strana %1 z %2")
                            .arg(page_ + 1)
                            .arg(document_.isCounted() ? QString::number(document_.countedPages())
                                                       : QString::number(document_.countedPages()) + "…"));
}

namespace {

// Modal to the application, so that while it shows, only its "Zrušit" button
// takes the user's input.
class StatusWindow : public QDialog {
public:
    explicit StatusWindow(const QString& title)
    {
        setObjectName("StatusWindow");
        setWindowTitle(title);
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        text_ = new QLabel(this);
        text_->setMinimumWidth(260);
        text_->setAlignment(Qt::AlignCenter);
        layout->addWidget(text_);
        auto* buttons = new QHBoxLayout;
        ok_ = new QPushButton("OK", this);
        ok_->setEnabled(false);
        stop_ = new QPushButton("Zrušit", this);
        buttons->addStretch();
        buttons->addWidget(ok_);
        buttons->addWidget(stop_);
        buttons->addStretch();
        layout->addLayout(buttons);
        connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
        connect(stop_, &QPushButton::clicked, this, [this] { stopped_ = true; });
        shown_.start();
    }

    // Repaints at most every 50 ms: a page takes far less.
    bool setText(const QString& text)
    {
        if (shown_.isValid() && shown_.elapsed() < 50 && !text_->text().isEmpty())
            return !stopped_;
        text_->setText(text);
        QApplication::processEvents();
        shown_.restart();
        return !stopped_;
    }

    void waitForOk()
    {
        text_->setText("Hotovo");
        stop_->setEnabled(false);
        ok_->setEnabled(true);
        ok_->setFocus();
        exec();
    }

private:
    QLabel* text_;
    QPushButton* ok_;
    QPushButton* stop_;
    QElapsedTimer shown_;
    bool stopped_ = false;
};

class DialogUi : public ReportUi {
public:
    std::optional<OutputChoice> chooseOutput(const SystemSettings& settings, const QList<FileFormat>& offered) override
    {
        OutputDialog dialog(settings, offered, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.choice();
    }

    bool showStatus(const SystemSettings& settings, const QString& text) override
    {
        if (!status_) {
            status_ = std::make_unique<StatusWindow>(settings.statusTitle);
            status_->show();
        }
        return status_->setText(text);
    }

    void finishStatus(const SystemSettings&, bool waitForOk) override
    {
        if (status_ && waitForOk)
            status_->waitForOk();
        status_.reset();
    }

    void showPreview(ReportSystem& system, ReportDocument& document) override
    {
        PreviewWindow window(system, document, QApplication::activeWindow());
        if (system.settings.previewMaximised) {
            // Also without a window manager that would maximise it.
            if (QScreen* screen = QGuiApplication::primaryScreen())
                window.setGeometry(screen->availableGeometry());
            window.setWindowState(Qt::WindowMaximized);
        }
        window.setModal(system.settings.previewModal);
        window.exec();
    }

    bool setUpPrinter(const SystemSettings&, QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setWindowTitle(QStringLiteral("Tisk"));
        return dialog.exec() == QDialog::Accepted;
    }

private:
    std::unique_ptr<StatusWindow> status_;
};

} // namespace

std::unique_ptr<ReportUi> makeDialogUi() { return std::make_unique<DialogUi>(); }

} // namespace report
