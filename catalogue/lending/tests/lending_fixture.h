// SPDX-License-Identifier: GPL-2.0-or-later
// Shared pieces of the lending tests: the windows on a small catalogue and
// dialog driving (the stored state is read through test_catalogue.h).
#pragma once

#include "catalogue_fixture.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// Runs `act` on the active modal widget once the event loop of a modal dialog runs.
void whenShownImpl(std::function<void(QWidget*)> act);

class LendingFixture : public CatalogueFixture {
protected:
    // The standard catalogue (1 at home, 2 lent to "Jan Novák" since 5.3.2024, 7 at home).
    void startStandard();
    static void moveToCd(int cd);

    // Makes the loan log refuse every new row, as a damaged or foreign file would.
    static void refuseLogInserts();

    // Runs `act` on the modal dialog of type D once it is shown; a dialog the
    // action leaves open is rejected afterwards so no test can hang.
    template <class D>
    static void whenShown(std::function<void(D&)> act);
    static QWidget* modalDialog();
    // Types text (Czech letters too) into a widget with the focus moved there.
    static void typeText(QWidget* widget, const QString& text);
    static QString today();
};

template <class D>
void LendingFixture::whenShown(std::function<void(D&)> act)
{
    whenShownImpl([act](QWidget* widget) {
        D* dialog = qobject_cast<D*>(widget);
        if (!dialog) {
            ADD_FAILURE() << "the expected dialog is not shown";
            return;
        }
        act(*dialog);
    });
}
