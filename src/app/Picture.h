#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace tz {

enum class PixelFormat : uint8_t {
    Bgr24 = 3,   // bytes blue, green, red
    Bgra32 = 4,  // bytes blue, green, red, alpha
};

// A bitmap with packed rows (no padding) and 64-bit offsets, so pictures of 250 million pixels
// work. Pixel coordinates start at 0 at the top left. Move-only: copying a mosaic is expensive
// and must be asked for with Clone().
class Picture {
public:
    Picture() = default;
    Picture(int width, int height, PixelFormat format = PixelFormat::Bgr24);
    Picture(Picture&&) noexcept = default;
    Picture& operator=(Picture&&) noexcept = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Gives pixels back to whoever provided them (unmaps a file mapping, say).
    using PixelRelease = std::function<void(uint8_t* pixels)>;
    // A picture over pixels it does not allocate itself: `pixels` holds width x height pixels of
    // `format` and stays valid until `release` is called with it, once, when the picture lets
    // them go (destruction, Clear, or SetSize to another byte size, which then allocates).
    static Picture Adopt(int width, int height, PixelFormat format, uint8_t* pixels,
                         PixelRelease release);

    // Gives the picture a new size (and format); the pixel content is undefined afterwards.
    // Throws std::bad_alloc when the memory cannot be had; the picture is then empty.
    void SetSize(int width, int height);
    void SetSize(int width, int height, PixelFormat format);
    // Releases the pixels: 0 x 0, same format.
    void Clear();
    // Sets every pixel; alpha is ignored for 24-bit pictures.
    void Fill(uint8_t blue, uint8_t green, uint8_t red, uint8_t alpha = 255);
    // A deep copy.
    Picture Clone() const;
    // Copies another picture's size, format and pixels into this one.
    void Assign(const Picture& other);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    PixelFormat Format() const { return format_; }
    int BytesPerPixel() const { return static_cast<int>(format_); }
    size_t RowBytes() const { return static_cast<size_t>(width_) * BytesPerPixel(); }
    size_t ByteSize() const { return RowBytes() * static_cast<size_t>(height_); }

    uint8_t* Data() { return pixels_.get(); }
    const uint8_t* Data() const { return pixels_.get(); }
    uint8_t* Row(int y) { return pixels_.get() + static_cast<size_t>(y) * RowBytes(); }
    const uint8_t* Row(int y) const { return pixels_.get() + static_cast<size_t>(y) * RowBytes(); }
    uint8_t* Pixel(int x, int y) { return Row(y) + static_cast<size_t>(x) * BytesPerPixel(); }
    const uint8_t* Pixel(int x, int y) const {
        return Row(y) + static_cast<size_t>(x) * BytesPerPixel();
    }

private:
    // Frees heap pixels with delete[], adopted ones through their release function.
    struct PixelDeleter {
        PixelRelease release;
        void operator()(uint8_t* pixels) const;
    };
    using PixelBuffer = std::unique_ptr<uint8_t[], PixelDeleter>;

    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Bgr24;
    PixelBuffer pixels_;
};

}  // namespace tz
