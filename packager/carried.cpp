// SPDX-License-Identifier: GPL-2.0-or-later
// The carried blocks, placed in the executable by carried.S; each ends where its end label is.
#include "carried.h"

extern "C" {
extern const unsigned char carried_image_dos[], carried_image_dos_end[];
extern const unsigned char carried_image_fullscreen[], carried_image_fullscreen_end[];
extern const unsigned char carried_image_windowed[], carried_image_windowed_end[];
extern const unsigned char carried_dll[], carried_dll_end[];
extern const unsigned char carried_linux_image_fullscreen[], carried_linux_image_fullscreen_end[];
extern const unsigned char carried_linux_image_windowed[], carried_linux_image_windowed_end[];
extern const unsigned char carried_linux_dll[], carried_linux_dll_end[];
}

namespace {
Payload block(const unsigned char* begin, const unsigned char* end) { return {begin, std::size_t(end - begin)}; }
}

const CarriedPayloads& carriedPayloads()
{
    static const CarriedPayloads payloads = {
        {block(carried_image_dos, carried_image_dos_end),
         block(carried_image_fullscreen, carried_image_fullscreen_end),
         block(carried_image_windowed, carried_image_windowed_end)},
        block(carried_dll, carried_dll_end),
    };
    return payloads;
}

const CarriedPayloads& linuxPayloads()
{
    static const CarriedPayloads payloads = {
        {block(carried_image_dos, carried_image_dos_end),
         block(carried_linux_image_fullscreen, carried_linux_image_fullscreen_end),
         block(carried_linux_image_windowed, carried_linux_image_windowed_end)},
        block(carried_linux_dll, carried_linux_dll_end),
    };
    return payloads;
}
