// SPDX-License-Identifier: GPL-2.0-or-later
// Byte strings kept end to end in blocks of 1 MiB that never move once
// written: a store that grows to millions of keys or texts without ever
// holding a second copy of them, each addressed by 32 bits.
#pragma once

#include <QtGlobal>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class ByteBlocks {
public:
    // Where `bytes` now lie (block number above kBlockBits, place in the block below).
    quint32 append(std::string_view bytes) {
        // A string longer than a block gets a block of its own.
        if (blocks_.empty() || blocks_.back().size() + bytes.size() > blocks_.back().capacity()) {
            blocks_.emplace_back();
            blocks_.back().reserve(std::max(kBlockSize, bytes.size()));
        }
        std::string& block = blocks_.back();
        const auto at = quint32((blocks_.size() - 1) << kBlockBits | block.size());
        block.append(bytes);
        bytes_ += bytes.size();
        return at;
    }
    std::string_view at(quint32 place, quint32 length) const {
        return std::string_view(blocks_[place >> kBlockBits]).substr(place & (kBlockSize - 1), length);
    }
    // Bytes appended since the last clear.
    size_t size() const { return bytes_; }
    void clear() {
        blocks_.clear();
        bytes_ = 0;
    }

private:
    static constexpr int kBlockBits = 20;
    static constexpr size_t kBlockSize = size_t(1) << kBlockBits;
    std::vector<std::string> blocks_;
    size_t bytes_ = 0;
};

} // namespace store
