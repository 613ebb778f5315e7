/*
 * Reads a sprite sheet's JSON and image into an atlas of named frames and tags, and caches the
 * outcome under the resolved file name. Load resolves the path, answers from the cache if it can,
 * and otherwise obtains the texture first, because frames are checked against its size, then reads
 * the frames and last the tags. SheetReader gathers problems instead of stopping at the first, and
 * a single recorded error leaves the atlas null. Lookups afterwards hand out pointers into the
 * atlas's own frame and tag lists, so those pointers live only as long as the atlas.
 */
#include "platform/render/SpriteAtlas.h"

#include <filesystem>
#include <map>
#include <unordered_set>

#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/detail/SdlTexture.h"

namespace df {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kDefaultDurationMs = 100;
constexpr float kDefaultPixelsPerUnit = 32;
const std::unordered_set<std::string> kDirections = {"forward", "reverse", "pingpong",
                                                     "pingpong_reverse"};

// One load's outcome: a null atlas comes with the errors that explain it, kept so that a repeated
// Load can report them again.
struct CacheEntry {
    std::shared_ptr<SpriteAtlas> atlas;
    std::vector<std::string> errors;
};

std::map<std::string, CacheEntry>& Cache() {
    static std::map<std::string, CacheEntry> cache;
    return cache;
}

// Collects "file: place: problem" lines for one sheet.
class SheetReader {
  public:
    SheetReader(std::string file, std::vector<std::string>& errors)
        : file_(std::move(file)), errors_(errors) {}

    void Error(const std::string& place, const std::string& problem) {
        errors_.push_back(file_ + ": " + place + ": " + problem);
    }

    // Returns whether reading may go on: a missing key fails only when required, and out keeps its
    // value unless a valid number is found.
    bool Int(const json& obj, const char* key, int& out, const std::string& place,
             bool required = true) {
        if (!obj.is_object() || !obj.contains(key)) {
            if (required) {
                Error(place, std::string("missing \"") + key + "\"");
            }
            return !required;
        }
        const json& v = obj[key];
        // The range is checked as long long, so 3000000000 is reported instead of being narrowed
        // to an int. 2.0 is refused as well, since the parser stores it as a floating-point
        // number.
        if (!v.is_number_integer() || v.get<long long>() < INT32_MIN ||
            v.get<long long>() > INT32_MAX) {
            Error(place, std::string("\"") + key + "\" must be a whole number, got " + v.dump());
            return false;
        }
        out = v.get<int>();
        return true;
    }

    bool Float(const json& obj, const char* key, float& out, const std::string& place) {
        if (!obj.contains(key)) {
            Error(place, std::string("missing \"") + key + "\"");
            return false;
        }
        const json& v = obj[key];
        if (!v.is_number()) {
            Error(place, std::string("\"") + key + "\" must be a number, got " + v.dump());
            return false;
        }
        out = v.get<float>();
        return true;
    }

    // {"x", "y", "w", "h"} of positive size.
    bool ReadRect(const json& obj, const char* key, RectInt& r, const std::string& place) {
        if (!obj.contains(key) || !obj[key].is_object()) {
            Error(place, std::string("\"") + key + "\" must be {\"x\", \"y\", \"w\", \"h\"}");
            return false;
        }
        const json& j = obj[key];
        const std::string p = place + "." + key;
        // The single & runs all four reads, so a rect lacking both x and w gets two messages in
        // one go; && would stop at the first.
        bool ok =
            Int(j, "x", r.x, p) & Int(j, "y", r.y, p) & Int(j, "w", r.w, p) & Int(j, "h", r.h, p);
        if (ok && (r.w <= 0 || r.h <= 0)) {
            Error(p, "the size must be positive, got " + std::to_string(r.w) + "x" +
                         std::to_string(r.h));
            ok = false;
        }
        return ok;
    }

    static std::string FramePlace(size_t i, const json& f) {
        std::string p = "frames[" + std::to_string(i) + "]";
        if (f.is_object() && f.contains("filename") && f["filename"].is_string()) {
            p += " \"" + f["filename"].get<std::string>() + "\"";
        }
        return p;
    }

    // Fills s from one frame entry. A bad name, duration or pivot only clears ok, so that later
    // problems are found too, but without a usable rect it returns at once, as the bounds, trim
    // and slice steps depend on it.
    bool ReadFrame(size_t i, const json& f, int imageW, int imageH, float ppu, Sprite& s) {
        const std::string place = FramePlace(i, f);
        if (!f.is_object()) {
            Error(place, "a frame must be a JSON object");
            return false;
        }
        bool ok = true;
        if (!f.contains("filename") || !f["filename"].is_string()) {
            Error(place, "missing \"filename\" (the frame's name)");
            ok = false;
        } else {
            s.name = f["filename"].get<std::string>();
        }
        if (f.contains("rotated") && f["rotated"] == true) {
            Error(place, "rotated frames are not supported; export without rotation");
            ok = false;
        }
        if (!ReadRect(f, "frame", s.rect, place)) {
            return false;
        }
        const RectInt& r = s.rect;
        // A frame may touch the image's edge: x 48 with width 16 fits an image 64 pixels wide, x
        // 49 does not.
        if (r.x < 0 || r.y < 0 || r.x + r.w > imageW || r.y + r.h > imageH) {
            Error(place, "the frame (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
                             std::to_string(r.w) + "x" + std::to_string(r.h) +
                             ") lies outside the " + std::to_string(imageW) + "x" +
                             std::to_string(imageH) + " image");
            ok = false;
        }
        s.pixelsPerUnit = ppu;
        s.durationMs = kDefaultDurationMs;
        if (f.contains("duration")) {
            int d = 0;
            if (!Int(f, "duration", d, place)) {
                ok = false;
            } else if (d < 0) {
                Error(place, "\"duration\" must not be negative");
                ok = false;
            } else {
                s.durationMs = d;
            }
        }
        if (f.contains("pivot")) {
            const json& p = f["pivot"];
            float px = 0.5f, py = 0.5f;
            if (!p.is_object()) {
                Error(place, "\"pivot\" must be {\"x\", \"y\"}");
                ok = false;
            } else if (Float(p, "x", px, place + ".pivot") && Float(p, "y", py, place + ".pivot")) {
                s.pivot = {px, py};
            } else {
                ok = false;
            }
        }
        // Runs after the pivot is read, because it converts that value, and stands before && so
        // that it is called even when ok is already false.
        ok = ReadTrim(f, place, s) && ok;
        if (f.contains("slice")) {
            const json& b = f["slice"];
            const std::string p = place + ".slice";
            SpriteBorder& sb = s.border;
            // As in ReadRect, & lets each missing inset be reported. Int has then already named
            // the problem, so only a non-object needs a message of its own.
            if (!b.is_object() || !(Int(b, "l", sb.left, p) & Int(b, "t", sb.top, p) &
                                    Int(b, "r", sb.right, p) & Int(b, "b", sb.bottom, p))) {
                if (!b.is_object()) {
                    Error(p, "\"slice\" must be {\"l\", \"t\", \"r\", \"b\"}");
                }
                ok = false;
            } else if (sb.left < 0 || sb.top < 0 || sb.right < 0 || sb.bottom < 0 ||
                       sb.left + sb.right > r.w || sb.top + sb.bottom > r.h) {
                Error(p, "the 9-slice insets do not fit the " + std::to_string(r.w) + "x" +
                             std::to_string(r.h) + " frame");
                ok = false;
            }
        }
        return ok;
    }

    // A trimmed frame keeps the pivot of its untrimmed source: move it into the trimmed rect.
    bool ReadTrim(const json& f, const std::string& place, Sprite& s) {
        if (!f.contains("trimmed") || f["trimmed"] != true) {
            return true;
        }
        RectInt src;
        RectInt size;
        if (!ReadRect(f, "spriteSourceSize", src, place)) {
            return false;
        }
        if (!f.contains("sourceSize") || !f["sourceSize"].is_object() ||
            !Int(f["sourceSize"], "w", size.w, place + ".sourceSize") ||
            !Int(f["sourceSize"], "h", size.h, place + ".sourceSize")) {
            return false;
        }
        // The pivot goes to pixels, shifts by the trimmed margin and becomes a fraction of the
        // trimmed rect. Take a 32x32 source with a centred pivot and a 16x20 rect at (8, 4): x is
        // (16 - 8) / 16 = 0.5, fromBottom is 32 - 24 = 8, and y is (16 - 8) / 20 = 0.4. The result
        // falls outside 0..1 when the pivot lies in the margin that was cut away.
        const float pivotX = s.pivot.x * static_cast<float>(size.w) - static_cast<float>(src.x);
        const float fromBottom = static_cast<float>(size.h - (src.y + src.h));
        const float pivotY = s.pivot.y * static_cast<float>(size.h) - fromBottom;
        s.pivot = {pivotX / static_cast<float>(s.rect.w), pivotY / static_cast<float>(s.rect.h)};
        return true;
    }

    // Appends the valid tags and reports a bad one without giving up on those after it. A sheet
    // with no frameTags is accepted.
    void ReadTags(const json& meta, int frameCount, std::vector<SpriteAtlas::FrameTag>& out) {
        if (!meta.contains("frameTags")) {
            return;
        }
        const json& tags = meta["frameTags"];
        if (!tags.is_array()) {
            Error("meta.frameTags", "must be a list");
            return;
        }
        for (size_t i = 0; i < tags.size(); ++i) {
            const json& t = tags[i];
            std::string place = "meta.frameTags[" + std::to_string(i) + "]";
            SpriteAtlas::FrameTag tag;
            if (!t.is_object() || !t.contains("name") || !t["name"].is_string()) {
                Error(place, "a tag needs a \"name\"");
                continue;
            }
            tag.name = t["name"].get<std::string>();
            place += " \"" + tag.name + "\"";
            if (!(Int(t, "from", tag.from, place) & Int(t, "to", tag.to, place))) {
                continue;
            }
            // Both ends are inclusive: 0 to 3 covers four frames, and equal ends make a tag of one
            // frame.
            if (tag.from < 0 || tag.to < tag.from || tag.to >= frameCount) {
                Error(place, "frames " + std::to_string(tag.from) + ".." + std::to_string(tag.to) +
                                 " are not within the sheet's " + std::to_string(frameCount) +
                                 " frames");
                continue;
            }
            if (t.contains("direction")) {
                if (!t["direction"].is_string() ||
                    !kDirections.count(t["direction"].get<std::string>())) {
                    Error(place, "unknown direction " + t["direction"].dump());
                    continue;
                }
                // The direction is only stored here; TagFrames lists frames in sheet order
                // whatever it says.
                tag.direction = t["direction"].get<std::string>();
            }
            out.push_back(std::move(tag));
        }
    }

  private:
    std::string file_;
    std::vector<std::string>& errors_;
};

// Finds the sheet's image and wraps it as a texture. Without meta.image the name is the sheet's
// own with .png. A null return means an error has been recorded, and Load then skips the frames.
std::shared_ptr<Texture> LoadSheetImage(const std::string& jsonFile, const json& meta,
                                        SheetReader& reader) {
    fs::path image = fs::path(jsonFile).replace_extension(".png");
    if (meta.contains("image")) {
        if (!meta["image"].is_string() || meta["image"].get<std::string>().empty()) {
            reader.Error("meta.image", "must name the sheet's PNG file");
            return nullptr;
        }
        // The exporter writes the image beside the sheet; it may sit in a folder below it.
        const std::string name = meta["image"].get<std::string>();
        const fs::path folder = fs::path(jsonFile).parent_path();
        image = folder / name;
        // Joining an absolute name with / discards the folder, so that case is tested in addition
        // to the containment check.
        if (fs::path(name).is_absolute() || !Resources::IsInside(image.string(), folder.string())) {
            reader.Error("meta.image", "\"" + name + "\" is not beside the sheet");
            return nullptr;
        }
    }
    const std::string path = image.lexically_normal().string();
    // A PNG is decoded when first drawn; its header gives the size the frames are checked
    // against. Anything else is read now.
    int width = 0;
    int height = 0;
    if (detail::SdlSurface::PngSize(path, width, height)) {
        return std::make_shared<detail::SdlTexture>(path, width, height, true);
    }
    std::string error;
    detail::SurfacePtr s = detail::SdlSurface::LoadRgba(path, error);
    if (!s) {
        reader.Error("meta.image", error);
        return nullptr;
    }
    return std::make_shared<detail::SdlTexture>(std::move(s), path, true);
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& path) {
    std::vector<std::string> errors;
    auto atlas = Load(path, errors);
    for (const std::string& e : errors) {
        Log::Error(e);
    }
    return atlas;
}

// Appends to errors without clearing it, so the returned pointer, not an empty list, tells whether
// this sheet loaded.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& path,
                                               std::vector<std::string>& errors) {
    const std::string file = Resources::Resolve(path, {".json"});
    if (file.empty()) {
        errors.push_back(path + ": sprite atlas: not found in the content folders");
        return nullptr;
    }
    auto& cache = Cache();
    // A broken sheet is answered from the cache with its messages, and is not read again until
    // ClearCache.
    if (auto it = cache.find(file); it != cache.end()) {
        errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
        return it->second.atlas;
    }
    // The entry is made before reading, and the reader writes straight into its error list.
    // References into a std::map stay valid through later insertions.
    CacheEntry& entry = cache[file];
    SheetReader reader(file, entry.errors);
    json doc;
    std::string error;
    if (!JsonFile::Read(file, doc, error)) {
        entry.errors.push_back(error);
    } else if (!doc.is_object()) {
        reader.Error("root", "a sprite sheet must be a JSON object");
    } else {
        // A sheet without meta is accepted and takes the defaults. A malformed meta is reported,
        // but reading goes on as if it were empty, so that other errors surface too.
        const json meta = doc.contains("meta") ? doc["meta"] : json::object();
        float ppu = kDefaultPixelsPerUnit;
        if (!meta.is_object()) {
            reader.Error("meta", "must be a JSON object");
        } else if (meta.contains("pixelsPerUnit")) {
            if (!meta["pixelsPerUnit"].is_number() || meta["pixelsPerUnit"].get<float>() <= 0) {
                reader.Error("meta.pixelsPerUnit", "must be a positive number");
            } else {
                ppu = meta["pixelsPerUnit"].get<float>();
            }
        }
        auto atlas = std::make_shared<SpriteAtlas>();
        atlas->path_ = file;
        atlas->texture_ = LoadSheetImage(file, meta.is_object() ? meta : json::object(), reader);
        const int imageW = atlas->texture_ ? atlas->texture_->width() : 0;
        const int imageH = atlas->texture_ ? atlas->texture_->height() : 0;
        if (atlas->texture_ && meta.is_object() && meta.contains("size") &&
            meta["size"].is_object()) {
            int w = 0, h = 0;
            if (reader.Int(meta["size"], "w", w, "meta.size") &&
                reader.Int(meta["size"], "h", h, "meta.size") && (w != imageW || h != imageH)) {
                reader.Error("meta.size", "says " + std::to_string(w) + "x" + std::to_string(h) +
                                              " but the image is " + std::to_string(imageW) + "x" +
                                              std::to_string(imageH));
            }
        }
        // With no texture, a well-formed frames list is passed over, because against a 0x0 image
        // each frame would be reported as lying outside.
        if (!doc.contains("frames") || !doc["frames"].is_array()) {
            reader.Error("frames", doc.contains("frames") && doc["frames"].is_object()
                                       ? "frames are a map (the json-hash layout); export the "
                                         "sheet as an array"
                                       : "missing the list of frames");
        } else if (atlas->texture_) {
            const json& frames = doc["frames"];
            std::unordered_set<std::string> names;
            for (size_t i = 0; i < frames.size(); ++i) {
                Sprite s;
                if (!reader.ReadFrame(i, frames[i], imageW, imageH, ppu, s)) {
                    continue;
                }
                // Names must be unique because byName_ holds one index per name.
                if (!names.insert(s.name).second) {
                    reader.Error(SheetReader::FramePlace(i, frames[i]),
                                 "the frame name is used twice");
                    continue;
                }
                s.texture = atlas->texture_;
                // Stores an index rather than a pointer, since growing frames_ can move its
                // sprites. The size before push_back is the new frame's index.
                atlas->byName_[s.name] = atlas->frames_.size();
                atlas->frames_.push_back(std::move(s));
            }
            if (meta.is_object()) {
                // The count is that of the file's list, not of the frames accepted, so a rejected
                // frame causes no follow-on errors about tags.
                reader.ReadTags(meta, static_cast<int>(frames.size()), atlas->tags_);
            }
        }
        // One recorded error anywhere in the sheet leaves entry.atlas null, even if the other
        // frames read well.
        if (entry.errors.empty()) {
            entry.atlas = std::move(atlas);
        }
    }
    errors.insert(errors.end(), entry.errors.begin(), entry.errors.end());
    return entry.atlas;
}

const Sprite* SpriteAtlas::Find(const std::string& frameName) const {
    auto it = byName_.find(frameName);
    return it == byName_.end() ? nullptr : &frames_[it->second];
}

const std::vector<Sprite>& SpriteAtlas::frames() const {
    return frames_;
}

// Searches in file order; of two tags with the same name the first wins, since ReadTags accepts
// duplicates.
const SpriteAtlas::FrameTag* SpriteAtlas::FindTag(const std::string& name) const {
    for (const FrameTag& t : tags_) {
        if (t.name == name) {
            return &t;
        }
    }
    return nullptr;
}

const std::vector<SpriteAtlas::FrameTag>& SpriteAtlas::tags() const {
    return tags_;
}

std::vector<const Sprite*> SpriteAtlas::TagFrames(const std::string& tagName) const {
    std::vector<const Sprite*> out;
    const FrameTag* t = FindTag(tagName);
    if (!t) {
        return out;
    }
    // The second bound stops at the end of frames_, which is not the list that ReadTags checked
    // the tag against.
    for (int i = t->from; i <= t->to && i < static_cast<int>(frames_.size()); ++i) {
        out.push_back(&frames_[static_cast<size_t>(i)]);
    }
    return out;
}

// Drops the cache's share of each atlas. One still held elsewhere lives on, while the next Load of
// its path reads the files again and builds a separate atlas.
void SpriteAtlas::ClearCache() {
    Cache().clear();
}

}  // namespace df
