#pragma once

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
    static bool Build(const TiledMap& map, const std::string& key, LoadedFile& out,
                      std::vector<std::string>& errors);
    // Reads a .tmj file and builds it; the template loader for maps.
    static bool Load(const std::string& file, const std::string& key, LoadedFile& out,
                     std::vector<std::string>& errors);
};

}  // namespace df
