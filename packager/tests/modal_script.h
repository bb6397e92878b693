// SPDX-License-Identifier: GPL-2.0-or-later
// Answers the modal windows a test action opens, one handler per window in order, from inside
// their event loops; a window nobody expected is recorded and closed with Escape.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

class ModalScript {
public:
    using Handler = std::function<void(QWidget*)>;

    ModalScript();
    void then(Handler handler) { handlers_.push_back(std::move(handler)); }

    // Titles of every modal window seen, in order.
    QStringList seen;
    // Titles of the windows that appeared with no handler left.
    QStringList unexpected;
    bool done() const { return handlers_.empty(); }

private:
    void poll();

    QTimer timer_;
    QPointer<QWidget> last_;
    std::deque<Handler> handlers_;
};
