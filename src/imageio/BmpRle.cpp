#include "imageio/BmpRle.h"

#include <algorithm>
#include <vector>

namespace tz {
namespace {

// The rows as the codes fill them: a position that moves right and up the file's rows.
class RleCanvas {
  public:
    RleCanvas(uint32_t width, uint32_t height,
              const std::function<void(uint32_t, std::span<const uint16_t>)>& row)
        : line_(width, kSkippedPixel), height_(height), row_(row) {}

    bool Done() const { return y_ >= height_; }
    void Put(uint16_t index) {
        if (x_ < line_.size()) line_[x_] = index;
        ++x_;
    }
    void EndRow() {
        row_(y_, line_);
        std::fill(line_.begin(), line_.end(), kSkippedPixel);
        ++y_;
        x_ = 0;
    }
    void Jump(uint8_t right, uint8_t up) {
        const uint64_t x = x_;
        for (int i = 0; i < up && !Done(); ++i)
            EndRow();
        x_ = x + right;
    }
    void EndPicture() {
        while (!Done())
            EndRow();
    }

  private:
    std::vector<uint16_t> line_;
    uint64_t x_ = 0;  // may run past the row's end, up to 255 a code
    uint32_t y_ = 0;
    const uint32_t height_;
    const std::function<void(uint32_t, std::span<const uint16_t>)>& row_;
};

// The n-th index of a run of packed indexes: whole bytes at 8 bits, high nibble first at 4.
uint16_t IndexAt(const uint8_t* packed, int n, int bitsPerPixel) {
    if (bitsPerPixel == 8) return packed[n];
    return n % 2 == 0 ? packed[n / 2] >> 4 : packed[n / 2] & 0x0F;
}

Status CutOff() {
    return Status::Error(ErrorKind::Corrupt, "the compressed pixel data is cut off");
}

}  // namespace

Status ExpandBmpRle(std::span<const uint8_t> data, int bitsPerPixel, uint32_t width,
                    uint32_t height,
                    const std::function<void(uint32_t, std::span<const uint16_t>)>& row) {
    RleCanvas canvas(width, height, row);
    size_t at = 0;
    while (!canvas.Done()) {
        if (data.size() - at < 2) return CutOff();
        const uint8_t count = data[at], code = data[at + 1];
        at += 2;
        if (count > 0) {  // a run of one index (8 bits), or of two alternating ones (4 bits)
            for (int i = 0; i < count; ++i)
                canvas.Put(IndexAt(&code, bitsPerPixel == 8 ? 0 : i % 2, bitsPerPixel));
        } else if (code == 0) {
            canvas.EndRow();
        } else if (code == 1) {
            canvas.EndPicture();
        } else if (code == 2) {
            if (data.size() - at < 2) return CutOff();
            canvas.Jump(data[at], data[at + 1]);
            at += 2;
        } else {  // `code` indexes as they are, padded to an even number of bytes
            const size_t bytes = bitsPerPixel == 8 ? code : (code + 1u) / 2;
            if (data.size() - at < bytes) return CutOff();
            for (int i = 0; i < code; ++i)
                canvas.Put(IndexAt(data.data() + at, i, bitsPerPixel));
            at += std::min(data.size() - at, bytes + bytes % 2);
        }
    }
    return Status::Ok();
}

}  // namespace tz
