// SPDX-License-Identifier: GPL-2.0-or-later
// Commands to the second program and its answers.
#include "second_program_driver.h"

SecondProgram::SecondProgram(const QString& folder)
{
    process_.start(SECOND_PROGRAM, {folder});
    ready_ = answer() == "ready";
}

SecondProgram::~SecondProgram()
{
    process_.closeWriteChannel();
    if (!process_.waitForFinished(20000))
        process_.kill();
    process_.waitForFinished();
}

QString SecondProgram::command(const QString& line)
{
    process_.write((line + "\n").toUtf8());
    return answer();
}

QString SecondProgram::answer()
{
    while (!process_.canReadLine())
        if (!process_.waitForReadyRead(30000))
            return "<no answer: " + QString::fromUtf8(process_.readAllStandardError()) + ">";
    return QString::fromUtf8(process_.readLine()).trimmed();
}
