// SPDX-License-Identifier: GPL-2.0-or-later
// System error numbers mapped onto the run-time library's I/O error texts.
#include "io_error_text.h"

#include <cerrno>

std::string ioErrorText(int error)
{
    switch (error) {
    case ENOENT:
        return "File not found";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return "File access denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(error);
    }
}
