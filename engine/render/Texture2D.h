// Texture2D: an RGBA8 image asset; PNG/JPG load and encode.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

// Rows are stored bottom row first: pixel (0, 0) is the bottom-left corner, as the GPU and
// the screen coordinates have it. Loading and encoding flip to and from the files' top-first rows.
class Texture2D {
public:
    Texture2D(int width, int height);
    ~Texture2D();
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D&) = delete;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    int Width() const { return width; }
    int Height() const { return height; }
    // width * height * 4 bytes, RGBA, bottom row first.
    const std::vector<uint8_t>& RawData() const { return pixels; }
    std::vector<uint8_t>& RawData() { return pixels; }

    // Coordinates outside the image are clamped.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Resizes (pixels are cleared to transparent black).
    void Reinitialize(int width, int height);
    // Marks the pixels changed so that backends upload them again.
    void Apply();
    unsigned Version() const { return version; }
    uint64_t Id() const { return id; }

    // Replaces size and pixels from PNG or JPG bytes; false (texture unchanged) when the
    // bytes are not an image.
    bool LoadImage(const std::vector<uint8_t>& bytes);
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);
    // Empty when encoding fails.
    std::vector<uint8_t> EncodeToPNG() const;
    // quality 1..100 (clamped).
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

    // A shared 4x4 white texture.
    static std::shared_ptr<Texture2D> WhiteTexture();

private:
    int width;
    int height;
    std::vector<uint8_t> pixels;
    unsigned version = 1;
    uint64_t id;
};

}  // namespace engine
