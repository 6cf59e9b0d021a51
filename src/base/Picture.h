#pragma once

#include <atomic>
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
// work. Pixel coordinates start at 0 at the top left. Move-only: a copy is asked for, with
// Clone() (made at once) or Assign() (shared until written).
//
// Assign() shares the pixels, as the same mosaic is often kept under several names (the picture,
// its view layers, the output). The shared pixels are copied when one of the pictures is written
// through a non-const Data(), Row() or Pixel() (copy on write); reading through a const picture
// never copies. Several threads may make the first write of a picture together, but none may
// read that same picture meanwhile: its pixels move. A writer that hands the rows of a picture
// it has not just sized to several threads calls Data() first, so that a failed copy throws on
// the calling thread.
class Picture {
  public:
    Picture() = default;
    Picture(int width, int height, PixelFormat format = PixelFormat::Bgr24);
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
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
    // A deep copy, made now.
    Picture Clone() const;
    // Gives this picture another picture's size, format and pixels, shared until either of the
    // two is written.
    void Assign(const Picture& other);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    PixelFormat Format() const { return format_; }
    int BytesPerPixel() const { return static_cast<int>(format_); }
    size_t RowBytes() const { return static_cast<size_t>(width_) * BytesPerPixel(); }
    size_t ByteSize() const { return RowBytes() * static_cast<size_t>(height_); }

    // The writable accessors first give the picture pixels of its own when they are shared.
    uint8_t* Data() {
        Own();
        return pixels_.get();
    }
    const uint8_t* Data() const { return pixels_.get(); }
    uint8_t* Row(int y) { return Data() + static_cast<size_t>(y) * RowBytes(); }
    const uint8_t* Row(int y) const { return Data() + static_cast<size_t>(y) * RowBytes(); }
    uint8_t* Pixel(int x, int y) { return Row(y) + static_cast<size_t>(x) * BytesPerPixel(); }
    const uint8_t* Pixel(int x, int y) const {
        return Row(y) + static_cast<size_t>(x) * BytesPerPixel();
    }

  private:
    using PixelBuffer = std::shared_ptr<uint8_t[]>;

    void Own() {
        if (shared_.load(std::memory_order_acquire)) Unshare();
    }
    void Unshare();

    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Bgr24;
    PixelBuffer pixels_;
    // Set while another picture may hold the same pixels; only cleared by Unshare, by letting the
    // pixels go and by the moves, so a write never lands in pixels another picture shows.
    mutable std::atomic<bool> shared_{false};
};

// A 24-bit picture of that size with every pixel black.
Picture BlackPicture(int width, int height);

}  // namespace tz
