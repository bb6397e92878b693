// SPDX-License-Identifier: GPL-2.0-or-later
// The constants that make the one packager source into `zxpack` or `pmdpack`.
#pragma once

#include "snapshot_conversion.h"

#include <QPixmap>

struct PackagerBuild {
    const char* caption;         // window caption
    const char* openTitle;       // OpenDialog1's title
    const char* openFilter;      // OpenDialog1's one filter: "description|pattern"
    const char* openDefaultName; // OpenDialog1's starting file name
    const char* extension;       // snapshot extension of the output name rule, upper case
    const char* marker;          // the four bytes between runtime image and snapshot
    QPixmap (*drawBanner)();     // the 294 x 183 picture of the machine
    const SnapshotConversion* conversion; // what the build converts rather than packs as it is; may be null
};

extern const PackagerBuild zxBuild;
extern const PackagerBuild pmdBuild;
