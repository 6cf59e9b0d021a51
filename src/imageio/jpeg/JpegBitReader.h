#pragma once

#include <cstdint>
#include <cstring>
#include <span>

namespace tz {

// Reads the entropy-coded data of a JPEG scan bit by bit, taking out the zero byte stuffed
// after each 0xFF. At a marker or the end of the data it goes on with zero bits, as libjpeg
// does, and counts them: ReadPastData tells whether any of them were taken.
class JpegBitReader {
  public:
    explicit JpegBitReader(std::span<const uint8_t> data)
        : next_(data.data()), end_(data.data() + data.size()) {}

    // Tops the buffer up to more than 56 bits.
    void Fill() {
        if (count_ > 56) return;
        if (end_ - next_ >= 8) {
            uint64_t word;
            std::memcpy(&word, next_, 8);
            if (!HasFfByte(word)) {
                const int take = (64 - count_) / 8;
                word = __builtin_bswap64(word) >> (64 - 8 * take);
                buffer_ |= word << (64 - count_ - 8 * take);
                count_ += 8 * take;
                next_ += take;
                return;
            }
        }
        while (count_ <= 56) {
            buffer_ |= uint64_t{NextByte()} << (56 - count_);
            count_ += 8;
        }
    }
    // Fills when fewer than `bits` are left; one code with its magnitude takes at most 31.
    void Need(int bits) {
        if (count_ < bits) Fill();
    }
    uint32_t Peek(int bits) const { return static_cast<uint32_t>(buffer_ >> (64 - bits)); }
    void Drop(int bits) {
        buffer_ <<= bits;
        count_ -= bits;
    }
    uint32_t Take(int bits) {
        const uint32_t value = Peek(bits);
        Drop(bits);
        return value;
    }

    bool ReadPastData() const { return count_ < padding_; }

    // At the end of a restart interval: the rest of the last byte is dropped and the marker
    // RSTn must follow right away. False when it does not (libjpeg then searches for it).
    bool Restart(int n) {
        const int left = count_ - padding_;
        if (left < 0 || left >= 8 || end_ - next_ < 2 || next_[0] != 0xFF || next_[1] != 0xD0 + n) {
            return false;
        }
        next_ += 2;
        buffer_ = 0;
        count_ = padding_ = 0;
        return true;
    }

  private:
    static bool HasFfByte(uint64_t word) {
        const uint64_t inverted = ~word;
        return ((inverted - 0x0101010101010101ULL) & ~inverted & 0x8080808080808080ULL) != 0;
    }
    uint8_t NextByte() {
        if (next_ < end_ && next_[0] != 0xFF) return *next_++;
        if (end_ - next_ >= 2 && next_[1] == 0) {
            next_ += 2;
            return 0xFF;
        }
        padding_ += 8;  // a marker or the end: stay there
        return 0;
    }

    const uint8_t* next_;
    const uint8_t* end_;
    uint64_t buffer_ = 0;  // the next bits, from the top
    int count_ = 0;        // how many bits of the buffer are filled
    int padding_ = 0;      // how many of the bits read were made up after the data
};

}  // namespace tz
