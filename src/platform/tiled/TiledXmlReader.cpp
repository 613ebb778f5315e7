/*
 * Turns Tiled's XML into the JSON form of the same data, so that one loader can serve both. Parse
 * lets pugixml build a tree, picks Map, Tileset or Template by the root element, and those build
 * the result from the smaller converters for layers, objects, properties and cell data. Attributes
 * are typed by name, property values by their declared type. Little is judged here: text that does
 * not fit its type is passed on as a string for the loader to report. Recursion through groups and
 * class properties carries a depth that is cut at kMaxDepth.
 */
#include "platform/tiled/TiledXmlReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>

namespace df {
namespace {

using Json = nlohmann::json;

// Deeper than the loader reads anyway (it stops at 32 groups and 16 nested classes), so it
// still reports them; the cut only keeps a hostile file from exhausting the stack here.
constexpr int kMaxDepth = 40;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The JSON form an attribute's text is to take; Text is the fallback for names in none of the
// lists below.
enum class Kind { Text, Number, Bool, Color };

// The attributes that are not strings in Tiled's JSON; every other attribute is copied as text.
constexpr std::array<std::string_view, 29> kNumbers = {
    // sizes and ids
    "width", "height", "tilewidth", "tileheight", "id", "firstgid", "nextlayerid", "nextobjectid",
    "tilecount", "columns", "margin", "spacing", "hexsidelength", "compressionlevel", "tileid",
    "duration", "pixelsize", "gid",
    // places and looks
    "x", "y", "rotation", "opacity", "offsetx", "offsety", "parallaxx", "parallaxy",
    "parallaxoriginx", "parallaxoriginy", "probability"};
constexpr std::array<std::string_view, 10> kBools = {
    "visible", "infinite", "repeatx",   "repeaty",   "wrap",
    "bold",    "italic",   "underline", "strikeout", "kerning"};
// Object layers and text objects name their colour "color".
constexpr std::array<std::string_view, 3> kColors{"backgroundcolor", "tintcolor", "color"};

// The name alone decides, whatever element it sits on. A new attribute that the loader reads as a
// number or boolean must be added to its list, or it arrives as a string.
Kind KindOf(std::string_view name) {
    const auto in = [&](const auto& names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    return in(kNumbers)  ? Kind::Number
           : in(kBools)  ? Kind::Bool
           : in(kColors) ? Kind::Color
                         : Kind::Text;
}

// A whole number where the text is one, else a number, else the text itself.
Json Number(std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // Unsigned parsing covers the full 64-bit range, so a GID with its top flag set stays a whole
    // number: "2147483649" is tile 1 with the horizontal flip. Empty text takes the other branch,
    // where parsing fails, and ends up as an empty string.
    if (!text.empty() && text.front() != '-') {
        std::uint64_t whole = 0;
        const auto [at, error] = std::from_chars(begin, end, whole);
        // The whole text must be used up. "12.5" stops at the point and goes on to the
        // floating-point try, and "12px" fails both and stays text.
        if (error == std::errc() && at == end) {
            return whole;
        }
    } else {
        std::int64_t whole = 0;
        const auto [at, error] = std::from_chars(begin, end, whole);
        if (error == std::errc() && at == end) {
            return whole;
        }
    }
    // Whole numbers too large for 64 bits also end up here and become floating-point.
    double number = 0.0;
    const auto [at, error] = std::from_chars(begin, end, number);
    if (error == std::errc() && at == end) {
        return number;
    }
    return std::string(text);
}

// Tiled writes booleans as 0 and 1 and reads "true" and "false" too.
Json Bool(std::string_view text) {
    if (text == "1" || text == "true") {
        return true;
    }
    if (text == "0" || text == "false") {
        return false;
    }
    return std::string(text);
}

// The XML writes a tileset's transparent colour without the '#' the JSON has.
Json Color(std::string_view text) {
    // Empty text stays empty instead of becoming a lone "#"; "ff00ff" becomes "#ff00ff".
    if (text.empty() || text.front() == '#') {
        return std::string(text);
    }
    return "#" + std::string(text);
}

Json Value(std::string_view text, Kind kind) {
    switch (kind) {
        case Kind::Number:
            return Number(text);
        case Kind::Bool:
            return Bool(text);
        case Kind::Color:
            return Color(text);
        case Kind::Text:
            break;
    }
    return std::string(text);
}

// An attribute overwrites a key of the same name, so callers set fixed keys such as "type" after
// this call to make theirs win.
void CopyAttributes(const pugi::xml_node& node, Json& out) {
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        out[attribute.name()] = Value(attribute.value(), KindOf(attribute.name()));
    }
}

bool Is(const pugi::xml_node& node, std::string_view name) {
    return name == node.name();
}

// The result is a view into `text` and lives no longer than it does; text of nothing but
// whitespace gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A property's value by its declared type; members of a class carry their own types.
Json PropertyValue(const pugi::xml_node& property, int depth);

// Builds the array of entries that top-level properties have in JSON. PropertyValue calls back
// into it for the members of a class, with `depth` one higher each time.
Json Properties(const pugi::xml_node& list, int depth) {
    Json out = Json::array();
    for (const pugi::xml_node& property : list.children("property")) {
        Json entry = Json::object();
        for (const pugi::xml_attribute& attribute : property.attributes()) {
            const std::string_view name = attribute.name();
            // The value is held back because its JSON type depends on the "type" attribute; the
            // others are copied as plain strings.
            if (name != "value") {
                entry[attribute.name()] = attribute.value();
            }
        }
        const pugi::xml_attribute value = property.attribute("value");
        const bool isClass = std::string_view(property.attribute("type").value()) == "class";
        // The key is written only when there is something to give: an attribute, a class (even one
        // without members) or element text. Otherwise the entry has no "value".
        if (value || isClass || property.first_child().type() == pugi::node_pcdata) {
            entry["value"] = PropertyValue(property, depth);
        }
        out.push_back(std::move(entry));
    }
    return out;
}

Json PropertyValue(const pugi::xml_node& property, int depth) {
    const std::string_view type = property.attribute("type").value();
    if (type == "class") {
        Json members = Json::object();
        // ReadProperties starts at depth 1 and each nested class adds 1, so the recursion ends
        // even if the file nests further.
        if (depth < kMaxDepth) {
            for (const Json& member : Properties(property.child("properties"), depth + 1)) {
                // In JSON a class value is an object keyed by member name, not an array of
                // entries. Members lacking a name or value are dropped, and of two with the same
                // name the later one stays.
                if (member.contains("name") && member.contains("value")) {
                    members[member["name"].get<std::string>()] = member["value"];
                }
            }
        } else {
            // Deep enough for the loader to refuse it.
            members["nested"] = Json::object();
        }
        return members;
    }
    // A string of several lines is written as the element's text.
    const pugi::xml_attribute value = property.attribute("value");
    // The attribute wins over the element's text; with neither, the text is empty.
    const std::string_view text = value ? value.value() : property.child_value();
    // An object property holds an object's id, hence a number. Types not handled here, such as
    // colours and files, stay text as written.
    if (type == "int" || type == "float" || type == "object") {
        return Number(text);
    }
    if (type == "bool") {
        return Bool(text);
    }
    return std::string(text);
}

void ReadProperties(const pugi::xml_node& owner, Json& out) {
    // Without a <properties> element the key is left out altogether.
    if (const pugi::xml_node list = owner.child("properties")) {
        out["properties"] = Properties(list, 1);
    }
}

// An <image> as the keys of its owner: image, imagewidth, imageheight, transparentcolor.
void ReadImage(const pugi::xml_node& image, Json& out) {
    out["image"] = image.attribute("source").value();
    // The size is copied only where the XML gives it. For a tileset, a missing size lets the
    // reader take it from the image file when it has to count tiles.
    if (const pugi::xml_attribute width = image.attribute("width")) {
        out["imagewidth"] = Number(width.value());
    }
    if (const pugi::xml_attribute height = image.attribute("height")) {
        out["imageheight"] = Number(height.value());
    }
    if (const pugi::xml_attribute trans = image.attribute("trans")) {
        out["transparentcolor"] = Color(trans.value());
    }
}

// "x,y x,y ..." as [{"x", "y"}, ...].
Json Points(std::string_view text) {
    Json points = Json::array();
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos) {
            break;
        }
        std::size_t end = text.find_first_of(" \t\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view pair = text.substr(start, end - start);
        const std::size_t comma = pair.find(',');
        Json point = Json::object();
        // "0,0 16,-8" gives the points (0, 0) and (16, -8). A pair without a comma, such as "3",
        // gets x = 3 and the string "3" as y, so the broken pair stays visible to the loader.
        point["x"] = Number(pair.substr(0, comma));
        point["y"] = comma == std::string_view::npos ? Json(std::string(pair))
                                                     : Number(pair.substr(comma + 1));
        points.push_back(std::move(point));
        at = end;
    }
    return points;
}

Json Object(const pugi::xml_node& node) {
    Json out = Json::object();
    CopyAttributes(node, out);
    ReadProperties(node, out);
    for (const pugi::xml_node& child : node.children()) {
        // The XML marks these shapes with an empty child element, while the JSON has a boolean key
        // of the same name.
        if (Is(child, "ellipse") || Is(child, "point") || Is(child, "capsule")) {
            out[child.name()] = true;
        } else if (Is(child, "polygon") || Is(child, "polyline")) {
            out[child.name()] = Points(child.attribute("points").value());
        } else if (Is(child, "text")) {
            // The text's attributes and its content share one object, so the content is stored
            // under "text" inside the "text" key.
            Json text = Json::object();
            CopyAttributes(child, text);
            text["text"] = child.child_value();
            out["text"] = std::move(text);
        }
    }
    return out;
}

// Serves both object layers and the collision group of a tile; a group without objects gives an
// empty array.
Json Objects(const pugi::xml_node& group) {
    Json objects = Json::array();
    for (const pugi::xml_node& object : group.children("object")) {
        objects.push_back(Object(object));
    }
    return objects;
}

// CSV cells as numbers; an entry that is not one stays text for the loader to report.
Json CsvCells(std::string_view text) {
    Json cells = Json::array();
    std::size_t at = 0;
    // The bound includes the end so that an empty last entry is still looked at. It terminates
    // because `at` then becomes one past the size.
    while (at <= text.size()) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string_view::npos) {
            comma = text.size();
        }
        // Line breaks between rows end up at the start of an entry; left there, they would keep
        // Number from accepting it.
        const std::string_view entry = Trimmed(text.substr(at, comma - at));
        // The last row ends without a comma; a trailing one leaves nothing behind it.
        if (!entry.empty() || comma < text.size()) {
            // An empty entry between commas is kept as an empty string, so "1,,3" gives three
            // cells and the 3 does not slide into the wrong place. "1,2," gives two.
            cells.push_back(Number(entry));
        }
        at = comma + 1;
    }
    return cells;
}

// A layer's or chunk's cells in the form its encoding gives them in JSON.
Json Cells(const pugi::xml_node& data, std::string_view encoding) {
    if (encoding.empty()) {
        // One <tile gid="..."/> per cell; a cell without a gid is empty.
        Json cells = Json::array();
        for (const pugi::xml_node& tile : data.children("tile")) {
            const pugi::xml_attribute gid = tile.attribute("gid");
            // A 0 is pushed for a missing gid, since a cell's position in the array is its
            // position in the layer.
            cells.push_back(gid ? Number(gid.value()) : Json(0));
        }
        return cells;
    }
    // The content may be split over several text and CDATA nodes, so they are joined before being
    // read.
    std::string text;
    for (const pugi::xml_node& child : data.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    if (encoding == "csv") {
        return CsvCells(text);
    }
    // An encoding other than CSV is not decoded here; the text is passed on without the whitespace
    // around it.
    return std::string(Trimmed(text));
}

void ReadTileData(const pugi::xml_node& data, Json& out) {
    const std::string_view encoding = data.attribute("encoding").value();
    if (!encoding.empty()) {
        out["encoding"] = encoding;
    }
    if (const pugi::xml_attribute compression = data.attribute("compression")) {
        out["compression"] = compression.value();
    }
    // The result holds either "data" or "chunks", depending on whether the element has any <chunk>
    // children.
    if (!data.child("chunk")) {
        out["data"] = Cells(data, encoding);
        return;
    }
    Json chunks = Json::array();
    for (const pugi::xml_node& chunk : data.children("chunk")) {
        Json entry = Json::object();
        CopyAttributes(chunk, entry);
        // The encoding is declared once on <data> and applies to each chunk.
        entry["data"] = Cells(chunk, encoding);
        chunks.push_back(std::move(entry));
    }
    out["chunks"] = std::move(chunks);
}

// Declared ahead because Layer and Layers call each other to walk nested groups.
Json Layers(const pugi::xml_node& parent, int depth);

// A layer element, or nothing for the elements that are not layers.
bool Layer(const pugi::xml_node& node, int depth, Json& out) {
    const char* type = Is(node, "layer")         ? "tilelayer"
                       : Is(node, "objectgroup") ? "objectgroup"
                       : Is(node, "imagelayer")  ? "imagelayer"
                       : Is(node, "group")       ? "group"
                                                 : nullptr;
    if (type == nullptr) {
        // `out` is left untouched for other elements, such as <properties> or <tileset>, and
        // Layers passes over them.
        return false;
    }
    out = Json::object();
    CopyAttributes(node, out);
    // Set after the attributes are copied, so the element's name decides the type.
    out["type"] = type;
    ReadProperties(node, out);
    if (Is(node, "layer")) {
        if (const pugi::xml_node data = node.child("data")) {
            ReadTileData(data, out);
        }
    } else if (Is(node, "objectgroup")) {
        out["objects"] = Objects(node);
    } else if (Is(node, "imagelayer")) {
        if (const pugi::xml_node image = node.child("image")) {
            ReadImage(image, out);
        }
    } else {
        // Past the depth the loader refuses, one more empty group is all it needs to see.
        out["layers"] = depth < kMaxDepth ? Layers(node, depth + 1) : Json::array();
    }
    return true;
}

// Layers of different kinds stay in one array in document order. `depth` is the level of this
// list: 1 directly under the map, 1 more for each group.
Json Layers(const pugi::xml_node& parent, int depth) {
    Json layers = Json::array();
    for (const pugi::xml_node& child : parent.children()) {
        Json layer;
        if (Layer(child, depth, layer)) {
            layers.push_back(std::move(layer));
        }
    }
    return layers;
}

// Converts a tile entry of a tileset; the <tile> cells of layer data are handled in Cells.
Json Tile(const pugi::xml_node& node) {
    Json out = Json::object();
    CopyAttributes(node, out);
    ReadProperties(node, out);
    if (const pugi::xml_node image = node.child("image")) {
        ReadImage(image, out);
    }
    if (const pugi::xml_node group = node.child("objectgroup")) {
        Json collision = Json::object();
        // The group's own attributes are kept because its offset moves the collision objects when
        // the tileset is read.
        CopyAttributes(group, collision);
        collision["type"] = "objectgroup";
        collision["objects"] = Objects(group);
        out["objectgroup"] = std::move(collision);
    }
    if (const pugi::xml_node animation = node.child("animation")) {
        Json frames = Json::array();
        for (const pugi::xml_node& frame : animation.children("frame")) {
            Json entry = Json::object();
            CopyAttributes(frame, entry);
            frames.push_back(std::move(entry));
        }
        out["animation"] = std::move(frames);
    }
    return out;
}

// Serves standalone files, tilesets embedded in a map and a map's references to external ones,
// which carry just their attributes. Parse adds the "type" key for a standalone file only.
Json Tileset(const pugi::xml_node& node) {
    Json out = Json::object();
    CopyAttributes(node, out);
    ReadProperties(node, out);
    if (const pugi::xml_node image = node.child("image")) {
        ReadImage(image, out);
    }
    if (const pugi::xml_node offset = node.child("tileoffset")) {
        Json tileOffset = Json::object();
        CopyAttributes(offset, tileOffset);
        out["tileoffset"] = std::move(tileOffset);
    }
    // A tileset without <tile> elements gets no "tiles" key at all.
    if (node.child("tile")) {
        Json tiles = Json::array();
        for (const pugi::xml_node& tile : node.children("tile")) {
            tiles.push_back(Tile(tile));
        }
        out["tiles"] = std::move(tiles);
    }
    return out;
}

Json Map(const pugi::xml_node& node) {
    Json out = Json::object();
    CopyAttributes(node, out);
    out["type"] = "map";
    ReadProperties(node, out);
    Json tilesets = Json::array();
    for (const pugi::xml_node& tileset : node.children("tileset")) {
        tilesets.push_back(Tileset(tileset));
    }
    out["tilesets"] = std::move(tilesets);
    // Layers looks at the map's children again and picks out the layer elements; "layers" and
    // "tilesets" are written even when empty.
    out["layers"] = Layers(node, 1);
    return out;
}

Json Template(const pugi::xml_node& node) {
    Json out = Json::object();
    out["type"] = "template";
    if (const pugi::xml_node tileset = node.child("tileset")) {
        // Only the attributes of the tileset are taken, as the template merely refers to it.
        Json reference = Json::object();
        CopyAttributes(tileset, reference);
        out["tileset"] = std::move(reference);
    }
    if (const pugi::xml_node object = node.child("object")) {
        out["object"] = Object(object);
    }
    return out;
}

// pugixml counts bytes; messages count lines and columns from 1, as the JSON parser does.
std::string Where(std::string_view text, std::ptrdiff_t offset) {
    // The offset is brought into the range of the text, so the loop cannot run past its end.
    const std::size_t end =
        std::min(text.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, offset)));
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

bool TiledXmlReader::LooksLikeXml(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    // JSON cannot begin with "<", so the first character that is not whitespace is enough to tell
    // the two apart. Empty or blank text gives false.
    return start != std::string_view::npos && text[start] == '<';
}

bool TiledXmlReader::Parse(std::string_view text, const std::string& file,
                           std::vector<std::string>& errors, nlohmann::json& out) {
    pugi::xml_document document;
    // The buffer is copied, so `text` stays unchanged. The default options leave out comments and
    // text that is only whitespace, which lets Properties take a first text child as a real value.
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        std::string what = result.description();
        if (!what.empty()) {
            // The description follows a file name and position in the message, so its capital
            // letter is lowered.
            what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
        }
        errors.push_back(file + ": " + Where(text, result.offset) + ": " + what);
        return false;
    }
    const pugi::xml_node root = document.document_element();
    if (Is(root, "map")) {
        out = Map(root);
    } else if (Is(root, "tileset")) {
        out = Tileset(root);
        out["type"] = "tileset";
    } else if (Is(root, "template")) {
        out = Template(root);
    } else {
        // The loader says what kind of file it expected.
        out = Json::object();
        // A root such as <svg> gives {"type": "svg"}, which TiledTilesetReader, for one, refuses
        // by name. Parse itself still returns true, because the XML was well formed.
        out["type"] = root.name();
    }
    return true;
}

}  // namespace df
