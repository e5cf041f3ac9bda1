#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/storage/FileUtils.h"

namespace eng {

// Textures by file name. Images are read through the file utilities with decode flag 0, so the
// encoded images of the asset folder load like plain ones.
//
// Every page change drops the textures nothing uses any more, and the next page usually asks for
// many of them again. Decoding (cipher + PNG inflate) is the slow part of building a page, so the
// pixels of dropped file textures are kept, within a byte budget, least recently used leaving
// first. A kept picture is reused only while its file is unchanged (same resolved path, size,
// modification time and decoder); the texture made from it is new, as a fresh load would be.
//
// Dense screens get the dense set: the same pictures drawn at twice the design size, under
// kDenseFolder with the same names. Such a texture has content scale 2, so it covers the same
// points as its design twin; a picture without a dense twin loads from the design set.
class TextureCache {
public:
    static TextureCache* getInstance();

    static constexpr const char* kDenseFolder = "hd/";
    static constexpr float kDenseScale = 2.f;
    // Whether a frame of `frameScale` pixels per design point, on a screen of `pixelRatio` frame
    // pixels per window point, shows the dense set: windows above 1.5 times the design, and
    // screens of pixel ratio 2 or more that draw above design size.
    static bool wantsDenseSet(float frameScale, float pixelRatio);
    // What the display asks for now, as the director last told it (setDisplay).
    static bool denseSetWanted();
    // The director tells the cache the frame's pixels per design point and the screen's pixel
    // ratio whenever either changes; the cache knows nothing of the director itself.
    void setDisplay(float frameScale, float pixelRatio) {
        frameScale_ = frameScale;
        pixelRatio_ = pixelRatio;
    }

    // The cached texture, loading it on first use; null (and a log line) when the file is
    // missing or not an image.
    Texture2D* addImage(const std::string& name);
    // Keeps `texture` under `key` (retained), replacing what was there.
    void addTexture(const std::string& key, Texture2D* texture);
    Texture2D* textureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    // Decodes a picture ahead of its first use and keeps its pixels, so that addImage later
    // makes its texture without decoding (while a start-up screen shows, say). Nothing to do
    // for a picture that is loaded or kept already; false when it cannot be read.
    bool prepareImage(const std::string& name);
    // Drops every texture nothing but the cache holds; file pictures among them are kept.
    void removeUnusedTextures();
    // Drops every texture and every kept picture.
    void removeAllTextures();

    // Once a frame: when the frame's wish for the dense set changed (a resize) or dense files
    // arrived (see denseSetArrived), textures already loaded swap to the set now wanted, a few
    // per call so no frame stalls. The pictures keep their size in points. Returns the number
    // swapped.
    std::size_t matchDensity();
    // The dense files can now be found (a pack loaded after the first frame, say): loaded
    // textures take them over through matchDensity.
    void denseSetArrived() { densityPending_ = true; }
    static constexpr std::size_t kSwapsPerFrame = 4;
    std::size_t size() const { return textures_.size(); }
    // Loaded textures drawn from the dense set.
    std::size_t denseTextures() const {
        std::size_t n = 0;
        for (const auto& [name, source] : sources_) n += source.scale == kDenseScale ? 1 : 0;
        return n;
    }
    // Pictures decoded from their files so far (the slow part of making a texture), and who
    // hears of each (null for none): tests and benches see what a screen decodes.
    std::size_t decodes() const { return decodes_; }
    void setDecodeListener(std::function<void(const std::string& name)> listener) {
        decodeListener_ = std::move(listener);
    }

    // Bytes of dropped pictures kept for reuse, and their ceiling (0 keeps none).
    std::size_t keptBytes() const { return keptBytes_; }
    std::size_t keptCount() const { return kept_.size(); }
    void setKeptBudget(std::size_t bytes);
    std::size_t keptBudget() const { return keptBudget_; }
    void removeKeptImages();

    static constexpr std::size_t kDefaultKeptBudget = 80u << 20;

private:
    // What the pixels of a file texture were decoded from.
    struct Source {
        std::string path;
        uintmax_t size = 0;
        int64_t modified = 0;
        FileUtils::Decoder decoder = nullptr;
        float scale = 1.f;  // pixels per point of the file picked
        bool operator==(const Source&) const = default;
    };
    struct Kept {
        std::string name;
        Source source;
        Image image;
    };

    TextureCache() = default;
    ~TextureCache();
    // The file `name` loads from now (its dense twin when wanted and present) and its scale.
    static std::string pickFile(const std::string& name, bool dense, float& scale);
    static bool currentSource(const std::string& name, bool dense, Source& out, std::string& file);
    void keep(const std::string& name, const Source& source, Image image);
    void trimKept();

    std::map<std::string, Texture2D*> textures_;
    std::map<std::string, Source> sources_;  // only textures loaded from files
    std::list<Kept> kept_;                   // most recently dropped first
    std::map<std::string, std::list<Kept>::iterator> keptByName_;
    std::size_t keptBytes_ = 0;
    std::size_t keptBudget_ = kDefaultKeptBudget;
    std::size_t decodes_ = 0;
    std::function<void(const std::string&)> decodeListener_;
    bool denseInUse_ = false;      // the wish the loaded textures follow
    bool densityPending_ = false;  // loaded textures may not all follow it yet
    float frameScale_ = 1.f;       // as the director last told it
    float pixelRatio_ = 1.f;

    // The file's pixels, decoded; false with a log line.
    bool decodeFile(const std::string& name, Image& image);
};

}  // namespace eng
