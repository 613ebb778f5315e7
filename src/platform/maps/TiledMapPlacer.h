#pragma once

#include <array>
#include <string>
#include <vector>

namespace df {

struct LoadedFile;
struct TiledMap;

// Turns a Tiled map into a template: tile layers become tile renderers, layers marked
// `collision` become terrain colliders, and objects whose type names a template are placed
// with their custom properties as "Class.field" overrides. Map properties of the form
// "Class.field" override the root, which copies the template named by the map property `root`.
class TiledMapPlacer {
  public:
    // The map files it reads: Tiled's JSON and XML maps, and XML maps gzipped as Tiled's own
    // examples ship them.
    static constexpr std::array<const char*, 3> kExtensions = {".tmj", ".tmx", ".tmx.gz"};

    // A type that is no content path and names no template belongs to another game's classes,
    // as in Tiled's own example maps: such objects are left as notes (tile objects drawn as
    // scenery) with a warning, where a misspelt template path is an error.
    static bool IsForeignType(const std::string& type);

    static bool Build(const TiledMap& map, const std::string& key, LoadedFile& out,
                      std::vector<std::string>& errors);
    // Reads a map file and builds it; the template loader for maps.
    static bool Load(const std::string& file, const std::string& key, LoadedFile& out,
                     std::vector<std::string>& errors);
};

}  // namespace df
