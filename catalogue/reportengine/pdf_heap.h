// SPDX-License-Identifier: GPL-2.0-or-later
// Heap settings for writing long PDF documents.
#pragma once

namespace report {

// Keeps freed memory in the process instead of returning it to the system at
// once. Qt's PDF writer takes two 10 MB buffers to compress every page and
// frees them again; handing them back and faulting them in anew for the next
// page cost a fifth of the time of a long document. Set once per process.
void keepHeapForPdfPages();

} // namespace report
