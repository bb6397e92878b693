// SPDX-License-Identifier: GPL-2.0-or-later
// `Stav`: the summary of a film's four flags kept beside them for the printed lists.
#pragma once

#include <QString>

// "{titulky} {dubbing} {stereo} {dolby} " with the pieces of the flags not set left out.
inline QString stavText(bool titulky, bool dubbing, bool stereo, bool dolby)
{
    QString text;
    if (titulky)
        text += QStringLiteral("{titulky} ");
    if (dubbing)
        text += QStringLiteral("{dubbing} ");
    if (stereo)
        text += QStringLiteral("{stereo} ");
    if (dolby)
        text += QStringLiteral("{dolby} ");
    return text;
}
