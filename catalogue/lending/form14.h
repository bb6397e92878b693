// SPDX-License-Identifier: GPL-2.0-or-later
// The lending history panel: a tool window listing the loans of the current
// film's CD, newest first, from the data module's history query.
#pragma once

#include <QWidget>

class DBGrid;
class Panel;

class TForm14 : public QWidget {
    Q_OBJECT
public:
    explicit TForm14(QWidget* parent);

    Panel* Panel1;
    DBGrid* RxDBGrid1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
};

extern TForm14* Form14;
