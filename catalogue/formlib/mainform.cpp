// The main form, kept for the dialogs that centre over it.
#include "mainform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
QWidget* form = nullptr;
}

QWidget* mainForm() { return form; }

void setMainForm(QWidget* newForm) { form = newForm; }

QRect mainFormFrame()
{
    return form ? form->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
}
