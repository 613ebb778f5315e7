/*
 * Turns a packed sheet into an image file and a JSON description of it. Write derives both paths
 * from the sheet's name, and the JSON refers to the image by file name alone, so the pair must
 * stay in one directory. Rectangles and tag ranges are passed on as they stand; nothing is
 * validated here.
 */
#include "SheetWriter.h"

#include <fstream>

#include "ArtError.h"
#include "PngWriter.h"

namespace df::artgen {

using nlohmann::ordered_json;

namespace {

ordered_json Size(int w, int h) {
    return ordered_json{{"w", w}, {"h", h}};
}

ordered_json Rect(int x, int y, int w, int h) {
    return ordered_json{{"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

}  // namespace

ordered_json SheetWriter::ToJson(const Sheet& sheet) {
    ordered_json frames = ordered_json::array();
    for (const SheetFrame& f : sheet.frames) {
        const PixelRect& r = f.rect;
        ordered_json frame;
        frame["filename"] = f.name;
        frame["frame"] = Rect(r.x, r.y, r.w, r.h);
        // Frames are packed whole and upright, so these flags are constant and the source
        // rectangle below starts at 0, 0 with the packed size.
        frame["rotated"] = false;
        frame["trimmed"] = false;
        frame["spriteSourceSize"] = Rect(0, 0, r.w, r.h);
        frame["sourceSize"] = Size(r.w, r.h);
        frame["duration"] = f.durationMs;
        frame["pivot"] = ordered_json{{"x", f.pivot.x}, {"y", f.pivot.y}};
        // The key is left out altogether for frames without insets, so a reader must treat it as
        // optional.
        if (f.slice) {
            frame["slice"] = ordered_json{{"l", f.slice->left},
                                          {"t", f.slice->top},
                                          {"r", f.slice->right},
                                          {"b", f.slice->bottom}};
        }
        frames.push_back(std::move(frame));
    }
    ordered_json tags = ordered_json::array();
    for (const SheetTag& t : sheet.tags) {
        tags.push_back(ordered_json{
            {"name", t.name}, {"from", t.from}, {"to", t.to}, {"direction", "forward"}});
    }
    ordered_json meta;
    meta["app"] = "dartfall artgen";
    meta["version"] = "1";
    meta["image"] = sheet.name + ".png";
    meta["format"] = "RGBA8888";
    meta["size"] = Size(sheet.atlas.Width(), sheet.atlas.Height());
    meta["scale"] = "1";
    meta["pixelsPerUnit"] = sheet.pixelsPerUnit;
    meta["frameTags"] = std::move(tags);
    return ordered_json{{"frames", std::move(frames)}, {"meta", std::move(meta)}};
}

void SheetWriter::WriteJson(const std::string& path, const ordered_json& json) {
    // Binary mode keeps the line ending a bare newline on each platform. The directory must
    // already exist, since opening a stream does not create it.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << json.dump(1, '\t') << '\n';
    // A failed open also ends up here: the stream stays in its failed state and the output above
    // does nothing.
    if (!file) {
        throw ArtError(path + ": cannot write the file");
    }
}

void SheetWriter::Write(const Sheet& sheet, const std::string& dir) {
    PngWriter::Write(dir + "/" + sheet.name + ".png", sheet.atlas);
    WriteJson(dir + "/" + sheet.name + ".json", ToJson(sheet));
}

}  // namespace df::artgen
