// SPDX-License-Identifier: GPL-2.0-or-later
// TForm1: the packager window, its placement and its four click handlers.
#include "form1.h"

#include "io_error_text.h"
#include "output_name.h"
#include "output_writer.h"

#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {
const char* const targetCaptions[] = {"MS DOS", "Windows 32bit fulscreen", "Windows 32bit windowed"};

std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A file the snapshot can be read from; a folder does not count.
bool fileExists(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
}
}

TForm1::TForm1(const PackagerBuild& build, const CarriedPayloads& payloads, FileSystem& files)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint),
      OpenDialog1(FileDialog::Open, build.openTitle, build.openFilter, build.openDefaultName),
      SaveDialog1(FileDialog::Save, "Select target EXE file", "Executable files|*.exe", "*.exe"),
      build_(build), payloads_(payloads), files_(files)
{
    setWindowTitle(build.caption);
    setFixedSize(294, 315);

    Image1 = new QLabel(this);
    Image1->setPixmap(build.drawBanner());
    Button3 = new QPushButton("COMPILE", this);
    Button1 = new QPushButton("Exit", this);
    RadioGroup1 = new QGroupBox(" Compile to: ", this);
    RadioGroup1Items = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        RadioGroup1Items->addButton(new QRadioButton(targetCaptions[i], RadioGroup1), i);
        // A build without the Windows programs carries nothing for their targets.
        RadioGroup1Items->button(i)->setEnabled(payloads.images[i].size != 0);
    }
    RadioGroup1Items->button(payloads.images[targetWindowed].size != 0 ? targetWindowed : targetDos)->setChecked(true);
    Edit1 = new QLineEdit(this);
    Button2 = new QPushButton("Select IN file", this);
    Edit2 = new QLineEdit(this);
    Button4 = new QPushButton("Select OUT file", this);
    placeControls();
    for (auto [widget, name] : {std::pair<QWidget*, const char*>{Image1, "Image1"}, {Button3, "Button3"},
                                {Button1, "Button1"}, {RadioGroup1, "RadioGroup1"}, {Edit1, "Edit1"},
                                {Button2, "Button2"}, {Edit2, "Edit2"}, {Button4, "Button4"}})
        widget->setObjectName(name);

    for (QPushButton* button : {Button3, Button1, Button2, Button4})
        button->setAutoDefault(true); // Enter presses the focused button
    Button3->setDefault(true);
    setTabOrder(Button3, Button1);
    setTabOrder(Button1, RadioGroup1Items->button(0));
    setTabOrder(RadioGroup1Items->button(0), RadioGroup1Items->button(1));
    setTabOrder(RadioGroup1Items->button(1), RadioGroup1Items->button(2));
    setTabOrder(RadioGroup1Items->button(2), Edit1);
    setTabOrder(Edit1, Button2);
    setTabOrder(Button2, Edit2);
    setTabOrder(Edit2, Button4);
    Button3->setFocus();

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
}

void TForm1::placeControls()
{
    Image1->setGeometry(0, 0, 294, 183);
    Button3->setGeometry(8, 192, 75, 25);
    Button1->setGeometry(8, 224, 75, 25);
    RadioGroup1->setGeometry(96, 184, 193, 73);
    Edit1->setGeometry(8, 264, 193, 21);
    Button2->setGeometry(208, 264, 83, 25);
    Edit2->setGeometry(8, 288, 193, 21);
    Button4->setGeometry(208, 288, 83, 25);
    // Items share the group's height below its caption line, as a radio group lays them out.
    const int textHeight = fontMetrics().height();
    const int space = RadioGroup1->height() - textHeight - 5;
    const int itemHeight = space / 3;
    const int top = textHeight + 1 + (space % 3) / 2;
    for (int i = 0; i < 3; ++i)
        RadioGroup1Items->button(i)->setGeometry(8, top + i * itemHeight, RadioGroup1->width() - 10,
                                                 itemHeight);
}

void TForm1::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        const QRect screen = this->screen()->availableGeometry();
        move(screen.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    QWidget::showEvent(event);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // Enter anywhere but on another button presses the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Button3->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString TForm1::derivedOutputName() const
{
    return QFile::decodeName(outputName(localPath(Edit1->text()), build_.extension).c_str());
}

void TForm1::Button1Click() { close(); }

void TForm1::Button2Click()
{
    if (!OpenDialog1.execute(this))
        return;
    Edit1->setText(OpenDialog1.fileName());
    if (Edit2->text().isEmpty())
        Edit2->setText(derivedOutputName());
}

void TForm1::Button4Click()
{
    if (SaveDialog1.execute(this))
        Edit2->setText(SaveDialog1.fileName());
}

void TForm1::Button3Click()
{
    while (!fileExists(Edit1->text())) {
        if (!OpenDialog1.execute(this))
            return;
        Edit1->setText(OpenDialog1.fileName());
    }
    if (Edit2->text().isEmpty()) {
        SaveDialog1.setFileName(derivedOutputName());
        if (!SaveDialog1.execute(this))
            return;
        Edit2->setText(SaveDialog1.fileName());
    }

    const int target = RadioGroup1Items->checkedId();
    setEnabled(false);
    try {
        writeOutput(files_, payloads_.images[target], build_.marker, localPath(Edit1->text()),
                    localPath(Edit2->text()), needsDll(target) ? &payloads_.dll : nullptr, build_.conversion);
    } catch (const FileError& failure) {
        setEnabled(true);
        QMessageBox::critical(this, QGuiApplication::applicationDisplayName(),
                              QString::fromStdString(ioErrorText(failure.error)));
        return;
    } catch (const SnapshotError& failure) {
        setEnabled(true);
        QMessageBox::critical(this, QGuiApplication::applicationDisplayName(), QString::fromStdString(failure.text));
        return;
    }
    setEnabled(true);

    if (needsDll(target)) {
        QMessageBox warning(QMessageBox::NoIcon, "Warning:",
                            "Library Alleg40.dll must be distributed with compiled program !",
                            QMessageBox::Ok, this);
        warning.exec();
    }
}
