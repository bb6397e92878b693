// SPDX-License-Identifier: GPL-2.0-or-later
// The main form, kept for the dialogs that centre over it.
#include "mainform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
QWidget* theMainForm = nullptr;
}

void setMainForm(QWidget* form) { theMainForm = form; }

QRect mainFormFrame()
{
    return theMainForm ? theMainForm->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
}
