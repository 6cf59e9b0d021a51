#include "base/Picture.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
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
    // In pieces on all cores: the system clears and accounts every page, which takes a while.
    constexpr uintptr_t kPiece = uintptr_t{4} << 20;
    const auto pieces = static_cast<int64_t>((end - begin + kPiece - 1) / kPiece);
#pragma omp parallel for schedule(dynamic, 1)
    for (int64_t i = 0; i < pieces; ++i) {
        const uintptr_t from = begin + static_cast<uintptr_t>(i) * kPiece;
        const uintptr_t to = std::min(from + kPiece, end);
        (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    }
#endif
}

// Uninitialised on purpose: callers overwrite.
std::shared_ptr<uint8_t[]> AllocatePixels(size_t bytes) {
    std::shared_ptr<uint8_t[]> pixels(new uint8_t[bytes]);
    PrefaultLarge(pixels.get(), bytes);
    return pixels;
}

}  // namespace

Picture::Picture(int width, int height, PixelFormat format) : format_(format) {
    SetSize(width, height);
}

Picture::Picture(Picture&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      format_(other.format_),
      pixels_(std::move(other.pixels_)),
      shared_(other.shared_.load(std::memory_order_relaxed)) {
    other.width_ = other.height_ = 0;
    other.shared_.store(false, std::memory_order_relaxed);
}

Picture& Picture::operator=(Picture&& other) noexcept {
    if (this == &other) return *this;
    pixels_ = std::move(other.pixels_);
    width_ = other.width_;
    height_ = other.height_;
    format_ = other.format_;
    shared_.store(other.shared_.load(std::memory_order_relaxed), std::memory_order_relaxed);
    other.width_ = other.height_ = 0;
    other.shared_.store(false, std::memory_order_relaxed);
    return *this;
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
    // Shared pixels are left to the other pictures: the content is undefined anyway.
    if (newBytes != ByteSize() || !pixels_ || shared_.load(std::memory_order_acquire)) {
        Clear();  // give the old memory back before asking for the new
        pixels_ = AllocatePixels(newBytes);
    }
    width_ = width;
    height_ = height;
    format_ = format;
}

Picture Picture::Adopt(int width, int height, PixelFormat format, uint8_t* pixels,
                       PixelRelease release) {
    Picture picture;
    picture.pixels_ = PixelBuffer(pixels, [release = std::move(release)](uint8_t* given) {
        if (release) release(given);
    });
    picture.width_ = width;
    picture.height_ = height;
    picture.format_ = format;
    return picture;
}

void Picture::Clear() {
    pixels_.reset();
    width_ = height_ = 0;
    shared_.store(false, std::memory_order_relaxed);
}

// Copies shared pixels before the first write. The lock lets several threads make that first
// write at once: the first copies, the others find the picture its own.
void Picture::Unshare() {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (!shared_.load(std::memory_order_relaxed)) return;
    if (pixels_.use_count() > 1) {
        PixelBuffer own = AllocatePixels(ByteSize());
        std::memcpy(own.get(), pixels_.get(), ByteSize());
        pixels_ = std::move(own);
    } else {
        // The other holders are gone; their reads happen before the writes that follow.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    shared_.store(false, std::memory_order_release);
}

void Picture::Fill(uint8_t blue, uint8_t green, uint8_t red, uint8_t alpha) {
    if (Empty()) return;
    SetSize(width_, height_, format_);  // new pixels rather than a copy of shared ones
    const uint8_t pixel[4] = {blue, green, red, alpha};
    const int bpp = BytesPerPixel();
    uint8_t* first = Row(0);
    for (int x = 0; x < width_; ++x)
        std::memcpy(first + static_cast<size_t>(x) * bpp, pixel, bpp);
    for (int y = 1; y < height_; ++y)
        std::memcpy(Row(y), first, RowBytes());
}

Picture Picture::Clone() const {
    Picture copy(width_, height_, format_);
    if (!Empty()) std::memcpy(copy.pixels_.get(), pixels_.get(), ByteSize());
    return copy;
}

void Picture::Assign(const Picture& other) {
    if (&other == this) return;
    if (other.Empty()) {
        format_ = other.format_;
        Clear();
        return;
    }
    pixels_ = other.pixels_;
    width_ = other.width_;
    height_ = other.height_;
    format_ = other.format_;
    other.shared_.store(true, std::memory_order_release);
    shared_.store(true, std::memory_order_release);
}

Picture BlackPicture(int width, int height) {
    Picture picture(width, height);
    picture.Fill(0, 0, 0);
    return picture;
}

}  // namespace tz
