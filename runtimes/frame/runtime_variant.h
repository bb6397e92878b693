// SPDX-License-Identifier: GPL-2.0-or-later
// The build a translation unit belongs to, from the RUNTIME_VARIANT_* definition its target sets.
#pragma once

enum class Variant { windowed, fullscreen, dos };

#if defined(RUNTIME_VARIANT_WINDOWED)
constexpr Variant build_variant = Variant::windowed;
#elif defined(RUNTIME_VARIANT_FULLSCREEN)
constexpr Variant build_variant = Variant::fullscreen;
#elif defined(RUNTIME_VARIANT_DOS)
constexpr Variant build_variant = Variant::dos;
#else
#error "a runtime build defines RUNTIME_VARIANT_WINDOWED, _FULLSCREEN or _DOS"
#endif
