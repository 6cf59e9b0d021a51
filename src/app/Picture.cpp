#include "app/Picture.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace tz {

namespace {

// A large picture is written whole right after it is made; asking the system for all its pages
// at once costs far less than taking them one page fault at a time. Without the request (older
// systems) the pages simply come on first touch.
void PrefaultLarge(uint8_t* pixels, size_t bytes) {
    constexpr size_t kLarge = size_t{4} << 20;
    if (bytes < kLarge) return;
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(pixels) + page - 1) / page * page;
    const uintptr_t end = (reinterpret_cast<uintptr_t>(pixels) + bytes) / page * page;
#ifdef MADV_POPULATE_WRITE
    if (end > begin)
        (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
}

}  // namespace

Picture::Picture(int width, int height, PixelFormat format) : format_(format) {
    SetSize(width, height);
}

void Picture::SetSize(int width, int height) {
    SetSize(width, height, format_);
}

void Picture::SetSize(int width, int height, PixelFormat format) {
    if (width <= 0 || height <= 0) {
        format_ = format;
        Clear();
        return;
    }
    const size_t newBytes =
        static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(format);
    if (newBytes != ByteSize() || !pixels_) {
        pixels_.reset();  // give the old memory back before asking for the new
        width_ = height_ = 0;
        // Uninitialised on purpose: callers overwrite.
        pixels_ = PixelBuffer(new uint8_t[newBytes]);
        PrefaultLarge(pixels_.get(), newBytes);
    }
    width_ = width;
    height_ = height;
    format_ = format;
}

Picture Picture::Adopt(int width, int height, PixelFormat format, uint8_t* pixels,
                       PixelRelease release) {
    Picture picture;
    picture.pixels_ = PixelBuffer(pixels, PixelDeleter{std::move(release)});
    picture.width_ = width;
    picture.height_ = height;
    picture.format_ = format;
    return picture;
}

void Picture::PixelDeleter::operator()(uint8_t* pixels) const {
    if (release)
        release(pixels);
    else
        delete[] pixels;
}

void Picture::Clear() {
    pixels_.reset();
    width_ = height_ = 0;
}

void Picture::Fill(uint8_t blue, uint8_t green, uint8_t red, uint8_t alpha) {
    if (Empty()) return;
    const uint8_t pixel[4] = {blue, green, red, alpha};
    const int bpp = BytesPerPixel();
    uint8_t* first = Row(0);
    for (int x = 0; x < width_; ++x)
        std::memcpy(first + static_cast<size_t>(x) * bpp, pixel, bpp);
    for (int y = 1; y < height_; ++y)
        std::memcpy(Row(y), first, RowBytes());
}

Picture Picture::Clone() const {
    Picture copy;
    copy.Assign(*this);
    return copy;
}

void Picture::Assign(const Picture& other) {
    if (&other == this) return;
    SetSize(other.width_, other.height_, other.format_);
    if (!other.Empty()) std::memcpy(pixels_.get(), other.pixels_.get(), other.ByteSize());
}

}  // namespace tz
