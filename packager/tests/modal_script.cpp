// SPDX-License-Identifier: GPL-2.0-or-later
// Polls for the next modal window and hands it to the next handler.
#include "modal_script.h"

#include <QApplication>
#include <QTest>

ModalScript::ModalScript()
{
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

void ModalScript::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || (!last_.isNull() && last_.data() == modal))
        return;
    last_ = modal;
    seen << modal->windowTitle();
    if (handlers_.empty()) {
        unexpected << modal->windowTitle();
        QTest::keyClick(modal, Qt::Key_Escape);
        return;
    }
    Handler handler = std::move(handlers_.front());
    handlers_.pop_front();
    handler(modal);
}
