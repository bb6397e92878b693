// SPDX-License-Identifier: GPL-2.0-or-later
// The runtime images and "Alleg40.dll" that this packager build carries.
#pragma once

#include "payload.h"

// The window's targets: the MS-DOS stand-in and the Windows programs with the Windows DLL.
const CarriedPayloads& carriedPayloads();
// The MS-DOS stand-in and the Linux builds of the fullscreen and windowed runtime, with the
// Linux library written as "Alleg40.dll".
const CarriedPayloads& linuxPayloads();
