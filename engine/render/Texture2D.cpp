// Texture2D pixels, PNG/JPG decoding and encoding through stb.
#include "engine/render/Texture2D.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/render/internal/AssetIds.h"

namespace engine {
namespace {

// Keeps an image as RGBA bytes, four per pixel with the bottom row first, and converts it from and
// to image files through stb. Files run top row first, so loading and encoding both pass through
// TopFirst. SetPixel and Fill change only the bytes, and Apply raises the version to mark a
// change; LoadImage and Reinitialize call it themselves. Each texture, copies included, has its
// own id, which the destructor reports to the backend.
uint8_t ToByte(float f) {
    return uint8_t(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// stb may deliver the file in several pieces, so each call appends to the vector passed as
// context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The image with rows top first, as files keep them.
std::vector<uint8_t> TopFirst(const std::vector<uint8_t>& pixels, int w, int h) {
    std::vector<uint8_t> out(pixels.size());
    size_t row = size_t(w) * 4;
    // With h = 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + size_t(h - 1 - y) * row, pixels.data() + size_t(y) * row, row);
    return out;
}

}  // namespace

// The buffer is sized from the clamped members, not the arguments, so width and height must be
// declared before pixels in the class.
Texture2D::Texture2D(int w, int h)
    : width(std::max(1, w)),
      height(std::max(1, h)),
      pixels(size_t(width) * size_t(height) * 4, 0),
      id(detail::NextAssetId()) {}

// A copy takes a new id; with a shared one, destroying either texture would release the backend's
// data for both.
Texture2D::Texture2D(const Texture2D& o)
    : name(o.name),
      filterMode(o.filterMode),
      wrapMode(o.wrapMode),
      width(o.width),
      height(o.height),
      pixels(o.pixels),
      id(detail::NextAssetId()) {}

Texture2D::~Texture2D() {
    detail::ReleaseTextureOnBackend(id);
}

Color Texture2D::GetPixel(int x, int y) const {
    // Reads outside the image return the nearest edge pixel, whereas SetPixel ignores writes
    // there.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture2D::Fill(Color c) {
    uint8_t v[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], v, 4);
}

void Texture2D::Reinitialize(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
    pixels.assign(size_t(width) * size_t(height) * 4, 0);
    Apply();
}

void Texture2D::Apply() {
    ++version;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    // stb takes the length as an int, so larger input is refused before the cast.
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the sizes below do not depend on
    // channels.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!data || w <= 0 || h <= 0) {
        if (data) stbi_image_free(data);
        return false;
    }
    // Nothing is changed before this point, so a failed load leaves the old image intact.
    width = w;
    height = h;
    pixels.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    pixels = TopFirst(pixels, w, h);  // the flip is its own inverse
    Apply();
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    auto tex = std::make_shared<Texture2D>(1, 1);
    if (!tex->LoadImage(bytes)) return nullptr;
    return tex;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> out;
    std::vector<uint8_t> rows = TopFirst(pixels, width, height);
    // On failure any partial output is dropped, so an empty result means that encoding failed;
    // SaveLastFrame relies on this.
    if (!stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rows.data(), width * 4))
        out.clear();
    return out;
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    std::vector<uint8_t> out;
    std::vector<uint8_t> rows = TopFirst(pixels, width, height);
    if (!stbi_write_jpg_to_func(AppendBytes, &out, width, height, 4, rows.data(),
                                std::clamp(quality, 1, 100)))
        out.clear();
    return out;
}

std::shared_ptr<Texture2D> Texture2D::WhiteTexture() {
    // Every caller shares this one texture, so painting on it would change it for all of them.
    static auto tex = [] {
        auto t = std::make_shared<Texture2D>(4, 4);
        t->name = "white";
        t->Fill(Color::white());
        return t;
    }();
    return tex;
}

}  // namespace engine
