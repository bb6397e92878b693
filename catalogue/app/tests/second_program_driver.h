// SPDX-License-Identifier: GPL-2.0-or-later
// The catalogue as another program on the same folder (second_program.cpp),
// driven line by line from a test.
#pragma once

#include <QProcess>
#include <QString>

class SecondProgram {
public:
    // Starts it on the catalogue in `folder` and waits until its windows are up.
    explicit SecondProgram(const QString& folder);
    ~SecondProgram();  // ends it
    SecondProgram(const SecondProgram&) = delete;
    SecondProgram& operator=(const SecondProgram&) = delete;

    bool ready() const { return ready_; }
    // Runs one command ("lend 7 Petr Malý") and returns the answer: "ok", or
    // "refused: " and the messages the program showed.
    QString command(const QString& line);

private:
    QString answer();
    QProcess process_;
    bool ready_ = false;
};
