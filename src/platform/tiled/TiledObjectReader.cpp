/*
 * Turns one Tiled object from JSON into a TiledObject, layering it over a template's object when
 * one is given. Read copies the base first, then passes the current field as the fallback of most
 * reads, so what the JSON leaves out keeps the template's value. Problems go to the shared
 * TiledJsonReader and reading carries on, so one pass can report several; success is judged by
 * comparing the error count before and after. Tile objects go through the caller's GID resolver,
 * and properties are read into their own list before being merged.
 */
#include "platform/tiled/TiledObjectReader.h"

#include <limits>
#include <vector>

#include "platform/tiled/TiledPropertyReader.h"

namespace df {
namespace {

using Json = TiledJsonReader::Json;

// Replaces `out`, so an instance's points never mix with those of its template. An entry that is
// no object ends the reading at once, while a bad coordinate is only seen through the error count,
// as Float returns a value and no status.
bool ReadPoints(TiledJsonReader& reader, const Json& list, std::string_view key,
                std::string_view place, std::vector<TiledPoint>& out) {
    out.clear();
    const std::size_t before = reader.ErrorCount();
    for (const Json& entry : list) {
        if (!entry.is_object()) {
            reader.Error(place, "a point of " + TiledJsonReader::Quote(key) + " is " +
                                    TiledJsonReader::Describe(entry) + ", expected {\"x\", \"y\"}");
            return false;
        }
        // Braced initialisation evaluates left to right, so problems with x are listed before
        // problems with y.
        out.push_back({reader.Float(entry, "x", place), reader.Float(entry, "y", place)});
    }
    return reader.ErrorCount() == before;
}

// Each value already in `out` serves as the fallback, so a key that is left out keeps the
// template's text settings, or the TiledText default when there is no template.
void ReadText(TiledJsonReader& reader, const Json& json, std::string_view place, TiledText& out) {
    out.text = reader.String(json, "text", place, out.text);
    out.fontFamily = reader.String(json, "fontfamily", place, out.fontFamily);
    out.pixelSize = reader.IntAtLeast(json, "pixelsize", place, 1, out.pixelSize);
    out.wrap = reader.Bool(json, "wrap", place, out.wrap);
    reader.Color(json, "color", place, out.color);
    out.bold = reader.Bool(json, "bold", place, out.bold);
    out.italic = reader.Bool(json, "italic", place, out.italic);
    out.underline = reader.Bool(json, "underline", place, out.underline);
    out.strikeout = reader.Bool(json, "strikeout", place, out.strikeout);
    out.kerning = reader.Bool(json, "kerning", place, out.kerning);
    out.hAlign = reader.String(json, "halign", place, out.hAlign);
    out.vAlign = reader.String(json, "valign", place, out.vAlign);
}

// A value that is not a boolean counts as false here; Read goes over the flags again to report
// those.
bool IsTrue(const Json& json, std::string_view key) {
    const Json* value = TiledJsonReader::Find(json, key);
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

}  // namespace

// Joins prefix, object and suffix with single spaces and leaves out empty parts. Prefix "layer A",
// an object with id 3 and no name, and suffix "(template B)" give: layer A object 3 (template B).
std::string TiledObjectReader::Place(const Context& context, const TiledObject& object) {
    std::string place(context.placePrefix);
    if (!place.empty()) {
        place += ' ';
    }
    place += object.Place();
    if (!context.placeSuffix.empty()) {
        place += ' ';
        place += context.placeSuffix;
    }
    return place;
}

bool TiledObjectReader::Read(const Context& context, const Json& json, const TiledObject* base,
                             TiledObject& out) {
    TiledJsonReader& reader = context.reader;
    const std::size_t before = reader.ErrorCount();
    out = base != nullptr ? *base : TiledObject{};
    // The id belongs to the placed object, so one copied from the template must not survive.
    out.id = 0;

    std::string place = Place(context, out);
    if (!json.is_object()) {
        reader.Error(place, "is " + TiledJsonReader::Describe(json) + ", expected an object");
        return false;
    }
    out.id = reader.IntAtLeast(json, "id", place, 0, 0);
    out.name = reader.String(json, "name", place, out.name);
    // Built again because id and name are known only now; the earlier text could show no more than
    // the template's name.
    place = Place(context, out);

    // Tiled 1.9 wrote "class" where the versions before and after write "type".
    if (TiledJsonReader::Find(json, "type") != nullptr) {
        out.type = reader.String(json, "type", place);
    }
    if (out.type.empty() && TiledJsonReader::Find(json, "class") != nullptr) {
        out.type = reader.String(json, "class", place);
    }
    out.x = reader.Float(json, "x", place, out.x);
    out.y = reader.Float(json, "y", place, out.y);
    out.width = reader.Float(json, "width", place, out.width);
    out.height = reader.Float(json, "height", place, out.height);
    out.rotation = reader.Float(json, "rotation", place, out.rotation);
    out.visible = reader.Bool(json, "visible", place, out.visible);

    // The shape: whatever this JSON says, else the template's.
    std::vector<std::string_view> shapes;
    // Only shapes named by this JSON are collected. A template's shape is not in the list, so an
    // instance may replace it without being reported as having two.
    if (IsTrue(json, "point")) {
        out.shape = TiledObjectShape::Point;
        shapes.push_back("point");
    }
    if (IsTrue(json, "ellipse")) {
        out.shape = TiledObjectShape::Ellipse;
        shapes.push_back("ellipse");
    }
    if (IsTrue(json, "capsule")) {
        reader.Error(place, "capsule objects are not supported; use a rectangle or a polygon");
    }
    // IsTrue passed over these values silently. Bool is called for its report alone, and its
    // result is dropped.
    for (std::string_view key : {"point", "ellipse", "capsule"}) {
        if (const Json* flag = TiledJsonReader::Find(json, key);
            flag != nullptr && !flag->is_boolean()) {
            reader.Bool(json, key, place);
        }
    }
    if (const Json* polygon = reader.Array(json, "polygon", place)) {
        out.shape = TiledObjectShape::Polygon;
        shapes.push_back("polygon");
        ReadPoints(reader, *polygon, "polygon", place, out.points);
    }
    if (const Json* polyline = reader.Array(json, "polyline", place)) {
        out.shape = TiledObjectShape::Polyline;
        shapes.push_back("polyline");
        ReadPoints(reader, *polyline, "polyline", place, out.points);
    }
    if (const Json* text = reader.Object(json, "text", place)) {
        out.shape = TiledObjectShape::Text;
        shapes.push_back("text");
        ReadText(reader, *text, place + " text", out.text);
    }
    if (const Json* gid = TiledJsonReader::Find(json, "gid")) {
        shapes.push_back("gid");
        // The sign is checked before the value is read as unsigned, since a negative number would
        // wrap to a huge one. The flag bits can push a GID beyond the range of int: 2147483649 is
        // accepted, 4294967296 is not.
        const bool whole = gid->is_number_unsigned() ||
                           (gid->is_number_integer() && gid->get<std::int64_t>() >= 0);
        if (!whole || gid->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
            reader.Error(place,
                         "\"gid\" is " + TiledJsonReader::Describe(*gid) + ", expected a GID");
        } else {
            std::string problem;
            const auto raw = static_cast<std::uint32_t>(gid->get<std::uint64_t>());
            // The shape becomes Tile only once the GID resolves. When it fails with an empty
            // problem, the cause is on the error list already, so nothing is added.
            if (context.resolve(raw, out.tile, problem)) {
                out.shape = TiledObjectShape::Tile;
            } else if (!problem.empty()) {
                reader.Error(place, problem);
            }
        }
    }
    if (shapes.size() > 1) {
        std::string list;
        for (std::string_view shape : shapes) {
            list += (list.empty() ? "" : ", ") + TiledJsonReader::Quote(shape);
        }
        reader.Error(place, "has more than one shape: " + list);
    }
    // Checks the merged object, so a polygon that takes its points from the template passes
    // without listing them again.
    if ((out.shape == TiledObjectShape::Polygon && out.points.size() < 3) ||
        (out.shape == TiledObjectShape::Polyline && out.points.size() < 2)) {
        reader.Error(place, out.shape == TiledObjectShape::Polygon
                                ? "a polygon needs at least 3 points"
                                : "a polyline needs at least 2 points");
    }

    // TiledPropertyReader reports a name that is already in its output as a duplicate, so reading
    // straight into the template's properties would reject each override. Merged through Set, a
    // template's a=1, b=2 with an instance's b=5, c=3 becomes a=1, b=5, c=3.
    TiledProperties overrides;
    TiledPropertyReader::Read(reader, json, place, overrides);
    for (TiledProperty& property : overrides.items) {
        out.properties.Set(std::move(property));
    }
    return reader.ErrorCount() == before;
}

}  // namespace df
