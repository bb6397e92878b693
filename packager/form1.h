// SPDX-License-Identifier: GPL-2.0-or-later
// The packager's one window: banner, COMPILE and Exit, the target group, input and output paths.
#pragma once

#include "file_dialog.h"
#include "file_io.h"
#include "packager_build.h"
#include "payload.h"

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(const PackagerBuild& build, const CarriedPayloads& payloads, FileSystem& files);

    QLabel* Image1;
    QPushButton* Button3;
    QPushButton* Button1;
    QGroupBox* RadioGroup1;
    QButtonGroup* RadioGroup1Items;
    QLineEdit* Edit1;
    QPushButton* Button2;
    QLineEdit* Edit2;
    QPushButton* Button4;

    FileDialog OpenDialog1;
    FileDialog SaveDialog1;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeControls();
    QString derivedOutputName() const;

    const PackagerBuild& build_;
    const CarriedPayloads& payloads_;
    FileSystem& files_;
};
