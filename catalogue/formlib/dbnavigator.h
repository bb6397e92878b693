// SPDX-License-Identifier: GPL-2.0-or-later
// A record navigator: a row of ten buttons (first, prior, next, last, insert,
// delete, edit, post, cancel, refresh) acting on the table of a data source.
#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

class DataSource;
class QToolButton;

class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    static constexpr int kButtons = 10;

    explicit DBNavigator(QWidget* parent);

    void setDataSource(DataSource* source);
    // Status-bar hints and tips of the buttons, in the order of Button.
    void setHints(const QStringList& hints);
    // Asked before a delete; the default asks the user in a message box.
    void setConfirmDelete(std::function<bool()> confirm) { confirmDelete_ = std::move(confirm); }

    QToolButton* button(Button which) const { return buttons_[which]; }
    // What a click on the button does; errors of the table propagate.
    void click(Button which);

private:
    void updateButtons();

    DataSource* source_ = nullptr;
    std::array<QToolButton*, kButtons> buttons_{};
    std::function<bool()> confirmDelete_;
};
