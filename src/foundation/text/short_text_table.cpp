/*
 * Implements the packed-index text column. The inline set() writes in place or at the pool's end
 * while there is room, and otherwise calls append_growing(), which compacts when the 16 MiB limit
 * would be passed and then at least doubles the room. grow() reallocates and copies only the used
 * prefix; compact() copies the live texts in index order into a fresh buffer. prefault_pool()
 * touches pages one 64 KiB stretch ahead. Every reallocation resets pool_ready_ to pool_used_, so
 * prefaulting restarts at the new buffer's used end.
 */
#include "foundation/text/short_text_table.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

ShortTextTable::ShortTextTable(std::size_t capacity) : capacity_(capacity) {
    // Checked before any use: a length above 255 would not fit the 8 length bits of a packed
    // entry.
    if (capacity > kMaxCapacity) {
        throw std::invalid_argument("ShortTextTable: capacity beyond 255 characters");
    }
}

ShortTextTable::ShortTextTable(ShortTextTable&& other) noexcept
    : capacity_(other.capacity_),
      index_(std::exchange(other.index_, {})),
      pool_(std::move(other.pool_)),
      pool_used_(std::exchange(other.pool_used_, 0)),
      pool_room_(std::exchange(other.pool_room_, 0)),
      pool_ready_(std::exchange(other.pool_ready_, 0)) {}

ShortTextTable& ShortTextTable::operator=(ShortTextTable&& other) noexcept {
    capacity_ = other.capacity_;
    index_ = std::exchange(other.index_, {});
    pool_ = std::move(other.pool_);
    pool_used_ = std::exchange(other.pool_used_, 0);
    pool_room_ = std::exchange(other.pool_room_, 0);
    pool_ready_ = std::exchange(other.pool_ready_, 0);
    return *this;
}

void ShortTextTable::resize(std::size_t entries) {
    index_.resize(entries);
    // 1000 entries of capacity 40 ask for 40,000 characters of room; grow ignores a room no larger
    // than the current one, so shrinking never frees memory.
    grow(std::min(entries * capacity_, kMaxPool));
}

void ShortTextTable::clear() {
    std::fill(index_.begin(), index_.end(), 0u);
    pool_used_ = 0;
}

void ShortTextTable::append_growing(std::uint32_t& packed_entry, std::string_view value) {
    const std::string text(value);  // the pool may move, and value with it
    packed_entry = 0;               // its old text is not kept by a compaction
    if (pool_used_ + text.size() > kMaxPool) {
        compact();
        if (pool_used_ + text.size() > kMaxPool) {
            throw std::length_error("ShortTextTable: texts beyond 16 MiB");
        }
    }
    // At least doubles the room: with room 1000 and 990 used, a 20-character text asks for
    // max(2000, 1010) = 2000.
    grow(std::min(std::max(2 * pool_room_, pool_used_ + text.size()), kMaxPool));
    std::copy(text.begin(), text.end(), pool_.get() + pool_used_);
    packed_entry = packed(pool_used_, text.size());
    pool_used_ += text.size();
}

void ShortTextTable::grow(std::size_t room) {
    if (room <= pool_room_) {
        return;
    }
    // Left uninitialised, so the pages stay untouched until prefaulted or written.
    auto larger = std::make_unique_for_overwrite<char[]>(room);
    std::copy(pool_.get(), pool_.get() + pool_used_, larger.get());
    pool_ = std::move(larger);
    pool_room_ = room;
    pool_ready_ = pool_used_;
}

void ShortTextTable::compact() {
    auto kept = std::make_unique_for_overwrite<char[]>(pool_room_);
    std::size_t used = 0;
    for (std::uint32_t& packed_entry : index_) {
        const std::size_t length = packed_entry & kLengthMask;
        const char* const text = pool_.get() + (packed_entry >> kLengthBits);
        std::copy(text, text + length, kept.get() + used);
        // Empty entries get offset 0, so they read as an empty view at the pool's start.
        packed_entry = length == 0 ? 0 : packed(used, length);
        used += length;
    }
    pool_ = std::move(kept);
    pool_used_ = used;
    pool_ready_ = used;
}

void ShortTextTable::prefault_pool() {
    // A stretch of 16 pages: as many faults saved per request to the system.
    constexpr std::size_t kStretch = 64 * 1024;
    // Capped at pool_room_, so the prefault never reaches past the allocation.
    const std::size_t end = std::min(pool_used_ + kStretch, pool_room_);
    prefault_for_writing(pool_.get() + pool_ready_, end - pool_ready_);
    pool_ready_ = end;
}
