/*
 * Turns a map's tile reference into a sprite, either a named frame of an atlas that lies beside
 * the tileset image or a rectangle cut from the image itself. Get chooses between the two by
 * looking for the atlas file, then hands over to FromAtlas or FromImage. Cut sprites and their
 * textures sit in one cache for the whole program, so maps that use the same image share them,
 * while atlases and the record of reported problems belong to one TilesetSprites. Failures come
 * back as a null sprite, with error lines that are mostly held to one per cause.
 */
#include "platform/maps/TilesetSprites.h"

#include <cstdint>
#include <deque>
#include <filesystem>

#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/tiled/TiledMap.h"

namespace df {
namespace fs = std::filesystem;
namespace {

constexpr const char* kAtlasExtension = ".json";
constexpr const char* kNameProperty = "name";

// Pictures cut from tileset images live as long as the program, like the atlas cache: tile
// maps hold plain pointers to their sprites.
struct ImageCache {
    std::map<std::string, std::shared_ptr<Texture>> textures;  // by image and colour key
    // Load problems under the same names as textures, so a bad image is read from disk once.
    std::map<std::string, std::string> failures;
    std::map<std::string, const Sprite*> sprites;  // by texture, rectangle and scale
    // A deque keeps its elements in place as it grows at the end; a vector would move them and
    // leave the pointers in sprites and in the maps dangling.
    std::deque<Sprite> storage;
};

ImageCache& Cache() {
    static ImageCache cache;
    return cache;
}

// The image with the tileset's transparent colour keyed out, as the editor draws it.
std::shared_ptr<Texture> LoadTexture(const std::string& path, bool keyed, const TiledColor& key,
                                     std::string& problem) {
    ImageCache& cache = Cache();
    // Rounds a 0 to 1 channel to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives
    // 255.5, cut to 255. A channel beyond that range would not fit the byte.
    const auto byte = [](float channel) {
        return static_cast<std::uint8_t>(channel * 255.0f + 0.5f);
    };
    const Image::Pixel transparent{byte(key.r), byte(key.g), byte(key.b), 255};
    // The colour is part of the name because one image keyed with two colours needs two textures.
    // Magenta on a.png gives "a.png#255,0,255"; without a key the name is the bare path.
    const std::string name = keyed ? path + "#" + std::to_string(transparent.r) + "," +
                                         std::to_string(transparent.g) + "," +
                                         std::to_string(transparent.b)
                                   : path;
    if (const auto found = cache.textures.find(name); found != cache.textures.end()) {
        return found->second;
    }
    if (const auto failed = cache.failures.find(name); failed != cache.failures.end()) {
        // The stored text is handed out again, so a later caller, perhaps for another map, can
        // still report why the image is missing.
        problem = failed->second;
        return nullptr;
    }
    Image image;
    if (!Image::Load(path, image, problem)) {
        cache.failures[name] = problem;
        return nullptr;
    }
    if (keyed) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                Image::Pixel p = image.At(x, y);
                // Only an exact match of red, green and blue counts, whatever the pixel's alpha;
                // near shades at soft edges stay visible.
                if (p.r == transparent.r && p.g == transparent.g && p.b == transparent.b) {
                    image.Set(x, y, {0, 0, 0, 0});
                }
            }
        }
    }
    std::shared_ptr<Texture> texture = Texture::Create(image, path);
    cache.textures[name] = texture;
    return texture;
}

// Gives the one shared sprite for a texture, rectangle and scale, creating it on first request.
// The name is not part of the key, so a repeated cut keeps the name it was first given.
const Sprite* CutSprite(const std::shared_ptr<Texture>& texture, const RectInt& rect,
                        float pixelsPerUnit, const std::string& name) {
    ImageCache& cache = Cache();
    // Cached textures live as long as the cache, so their address names them.
    const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(texture.get())) + "@" +
                            std::to_string(rect.x) + "," + std::to_string(rect.y) + "," +
                            std::to_string(rect.w) + "," + std::to_string(rect.h) + "/" +
                            std::to_string(pixelsPerUnit);
    if (const auto found = cache.sprites.find(key); found != cache.sprites.end()) {
        return found->second;
    }
    Sprite& sprite = cache.storage.emplace_back();
    sprite.name = name;
    sprite.texture = texture;
    sprite.rect = rect;
    // Tile maps draw from the cell's corner; decorations are placed by their middle.
    sprite.pivot = {0.5f, 0.5f};
    sprite.pixelsPerUnit = pixelsPerUnit;
    cache.sprites[key] = &sprite;
    return &sprite;
}

}  // namespace

// The map is held by reference and must outlive this object.
TilesetSprites::TilesetSprites(const TiledMap& map) : map_(map) {}

// The tileset index is used unchecked here and in both helpers, so ref must come from this same
// map.
SpriteRef TilesetSprites::Get(const TiledTileRef& ref, std::vector<std::string>& errors) {
    const TiledTileset& tileset = map_.tilesets[static_cast<size_t>(ref.tileset)];
    const std::string& image =
        tileset.IsCollection() ? std::string() : tileset.image;  // collections have no atlas
    // Only a missing atlas is remembered, which saves a disk check for each further tile of that
    // tileset. The lookup inserts false for a tileset not seen before.
    if (!image.empty() && !noAtlas_[ref.tileset]) {
        // For tiles/ground.png this looks for tiles/ground.json.
        const std::string atlas = fs::path(image).replace_extension(kAtlasExtension).string();
        // With an error code the check does not throw; a path that cannot be examined counts as
        // having no atlas and the image is used.
        std::error_code error;
        if (fs::exists(atlas, error)) {
            return FromAtlas(ref, errors);
        }
        noAtlas_[ref.tileset] = true;
    }
    return FromImage(ref, errors);
}

SpriteRef TilesetSprites::FromAtlas(const TiledTileRef& ref, std::vector<std::string>& errors) {
    const TiledTileset& ts = map_.tilesets[static_cast<size_t>(ref.tileset)];
    // A reference into the map, so the atlas loaded below is kept for the tileset's next tile.
    std::shared_ptr<SpriteAtlas>& atlas = atlases_[ref.tileset];
    const std::string json = fs::path(ts.image).replace_extension(kAtlasExtension).string();
    SpriteRef out;
    if (!atlas) {
        // An atlas that failed once is neither loaded nor reported again. Its tiles stay empty, as
        // there is no fallback to the image once the atlas file exists.
        if (reported_[json]) {
            return out;
        }
        std::vector<std::string> atlasErrors;
        atlas = SpriteAtlas::Load(json, atlasErrors);
        if (!atlas) {
            reported_[json] = true;
            errors.push_back(map_.Message(
                "tileset \"" + ts.name + "\"",
                "its sprite atlas " + json + " does not load" +
                    (atlasErrors.empty() ? std::string() : ": " + atlasErrors.front())));
            return out;
        }
    }
    const TiledTile* tile = ts.FindTile(ref.tileId);
    const std::string name = tile ? tile->properties.GetString(kNameProperty) : "";
    out.atlas = atlas;
    // A tile without a name property is looked up by tileset name and id, so tile 7 of "ground"
    // asks for the frame "ground 7".
    out.sprite = atlas->Find(name.empty() ? ts.name + " " + std::to_string(ref.tileId) : name);
    out.path = ts.image + "#" + name;
    if (!out.sprite) {
        errors.push_back(map_.Message("tileset \"" + ts.name + "\"",
                                      "tile " + std::to_string(ref.tileId) + " has no frame \"" +
                                          name + "\" in its sprite atlas"));
    }
    return out;
}

// Finds the source image and rectangle, loads the texture, checks that the rectangle fits and only
// then cuts. A collection has an image for each tile, other tilesets have one image for all.
SpriteRef TilesetSprites::FromImage(const TiledTileRef& ref, std::vector<std::string>& errors) {
    const TiledTileset& ts = map_.tilesets[static_cast<size_t>(ref.tileset)];
    const TiledTile* tile = ts.FindTile(ref.tileId);
    std::string path = ts.image;
    TiledRect source;
    if (ts.IsCollection()) {
        if (tile == nullptr || tile->image.empty()) {
            return {};  // the loader has reported a collection tile without an image
        }
        path = tile->image;
        source = {static_cast<float>(tile->subX), static_cast<float>(tile->subY),
                  static_cast<float>(tile->subWidth), static_cast<float>(tile->subHeight)};
    } else {
        source = ts.SourceRect(ref.tileId);
    }
    std::string problem;
    std::shared_ptr<Texture> texture =
        LoadTexture(path, ts.hasTransparentColor, ts.transparentColor, problem);
    if (!texture) {
        // Keyed by image path, so a hundred tiles of one broken image give a single line.
        if (!reported_[path]) {
            reported_[path] = true;
            errors.push_back(
                map_.Message("tileset \"" + ts.name + "\"", "its image does not load: " + problem));
        }
        return {};
    }
    // A collection tile without a sub-rectangle is its whole image.
    if (ts.IsCollection() && (source.width <= 0 || source.height <= 0)) {
        source = {0, 0, static_cast<float>(texture->width()),
                  static_cast<float>(texture->height())};
    }
    // Serves as both the place in the message and the key that limits it to one line per tile.
    const std::string place = "tileset \"" + ts.name + "\" tile " + std::to_string(ref.tileId);
    // The whole rectangle must lie within the image. In a picture 64 wide, a tile 32 wide at x 32
    // ends at 64 and passes; at x 48 it would end at 80 and is refused.
    if (source.x < 0 || source.y < 0 || source.width <= 0 || source.height <= 0 ||
        source.x + source.width > static_cast<float>(texture->width()) ||
        source.y + source.height > static_cast<float>(texture->height())) {
        if (!reported_[place]) {
            reported_[place] = true;
            errors.push_back(map_.Message(place, "lies outside its image " + path + " (" +
                                                     std::to_string(texture->width()) + " x " +
                                                     std::to_string(texture->height()) + ")"));
        }
        return {};
    }
    const RectInt rect{static_cast<int>(source.x), static_cast<int>(source.y),
                       static_cast<int>(source.width), static_cast<int>(source.height)};
    const std::string name = ts.name + " " + std::to_string(ref.tileId);
    SpriteRef out;
    // The cached sprite holds the texture, so the reference needs no atlas to keep it alive.
    out.sprite = CutSprite(texture, rect, map_.pixelsPerUnit, name);
    out.path = path + "#" + name;
    return out;
}

}  // namespace df
