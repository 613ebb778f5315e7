/*
 * Turns a list of points into a coloured, textured triangle mesh and hands it to the painter. Draw
 * rebuilds the mesh on every call, so edits to the public fields show on the next draw without any
 * notice. BuildMesh first drops repeated points, then measures the distance along the line to each
 * one; width, colour and texture position are read off that distance. It then emits each segment
 * as separate quads and, where corner vertices are asked for, a fan after the segment that reaches
 * the corner.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/WorldPainter.h"

namespace df {

DF_REGISTER_COMPONENT(LineRenderer);

namespace {
constexpr float kMinSegment = 1e-6f;

Vector2 LeftNormal(Vector2 d) {
    return {-d.y, d.x};
}
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Maps line uv (u along, v across, both 0..1) into the texture's uv for the sprite's rect.
struct UvMap {
    float u0 = 0, du = 1, v0 = 0, dv = 1;
    Vector2 operator()(float u, float v) const { return {u0 + u * du, v0 + v * dv}; }
};
}  // namespace

void LineRenderer::Reflect(Reflector<LineRenderer>& r) {
    r.Field("positions", &LineRenderer::positions);
    r.Field("startWidth", &LineRenderer::startWidth);
    r.Field("endWidth", &LineRenderer::endWidth);
    r.Field("startColor", &LineRenderer::startColor);
    r.Field("endColor", &LineRenderer::endColor);
    r.Field("numCornerVertices", &LineRenderer::numCornerVertices);
    r.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    r.Field("texture", &LineRenderer::texture);
    r.Field("textureMode", &LineRenderer::textureMode);
    r.Field("tileLength", &LineRenderer::tileLength);
    r.Field("sortingLayerName", &LineRenderer::sortingLayerName);
    r.Field("sortingOrder", &LineRenderer::sortingOrder);
}

// Added points start as default vectors and a negative count empties the line. SetPosition ignores
// indices beyond the count, so the count has to be set first.
void LineRenderer::SetPositionCount(int n) {
    positions.resize(static_cast<size_t>(std::max(0, n)));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) {
        positions[static_cast<size_t>(index)] = p;
    }
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)]
                                                 : Vector3{};
}

LineRenderer::Mesh LineRenderer::BuildMesh() const {
    Mesh mesh;
    // World points without repeats: a zero-length segment has no direction.
    std::vector<Vector2> pts;
    for (const Vector3& p : positions) {
        Vector2 w = p;
        if (!useWorldSpace && gameObject()) {
            w = transform()->TransformPoint(p);
        }
        if (pts.empty() || (w - pts.back()).magnitude() > kMinSegment) {
            pts.push_back(w);
        }
    }
    // Two distinct points make total positive, which the divisions by it below depend on.
    if (pts.size() < 2) {
        return mesh;
    }
    const size_t n = pts.size();
    std::vector<float> dist(n, 0);
    for (size_t i = 1; i < n; ++i) {
        dist[i] = dist[i - 1] + (pts[i] - pts[i - 1]).magnitude();
    }
    const float total = dist.back();
    auto halfWidth = [&](float d) {
        return 0.5f * (startWidth + (endWidth - startWidth) * d / total);
    };
    auto colorAt = [&](float d) { return Color::Lerp(startColor, endColor, d / total); };

    UvMap uv;
    const Sprite* tex = texture.sprite;
    if (tex && tex->texture) {
        const float tw = static_cast<float>(tex->texture->width());
        const float th = static_cast<float>(tex->texture->height());
        // For a sprite 32 wide at x 64 in a texture 128 wide, u0 is 0.5 and du 0.25, so the line's
        // u of 1 lands on 0.75.
        uv = {static_cast<float>(tex->rect.x) / tw, static_cast<float>(tex->rect.w) / tw,
              static_cast<float>(tex->rect.y) / th, static_cast<float>(tex->rect.h) / th};
    }
    float repeat = total;  // world length of one pass over the texture
    if (tex && textureMode == LineTextureMode::Tile) {
        const float aspect = static_cast<float>(tex->rect.w) / static_cast<float>(tex->rect.h);
        repeat = tileLength > 0 ? tileLength : std::max(startWidth, endWidth) * aspect;
        repeat = std::max(repeat, total / kMaxTiles);
    }
    if (repeat <= 0) {
        repeat = 1;
    }

    // The two edge points at point i for the segment arriving (incoming) or leaving: at a
    // corner, the inner side meets at the mitre and, with corner vertices, the outer side
    // stops at the segment's own normal so that a fan can round it.
    struct Edge {
        Vector2 left, right;
    };
    std::vector<Vector2> dirs(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        dirs[i] = (pts[i + 1] - pts[i]).normalized();
    }
    auto edgeAt = [&](size_t i, size_t seg) -> Edge {
        const float h = halfWidth(dist[i]);
        const Vector2 ns = LeftNormal(dirs[seg]);
        if (i == 0 || i == n - 1) {
            return {pts[i] + ns * h, pts[i] - ns * h};
        }
        const Vector2 na = LeftNormal(dirs[i - 1]);
        const Vector2 nb = LeftNormal(dirs[i]);
        Vector2 m = na + nb;
        float len = h;
        // Opposite normals cancel out and leave no direction to normalise, so the segment's own
        // normal stands in.
        if (m.magnitude() < 1e-4f) {
            m = ns;  // the line turns right back
        } else {
            m = m.normalized();
            // At a 90 degree turn the dot product is 0.707 and the miter 1.41 h; below 0.25, a
            // turn of more than about 151 degrees, the limit of 4 h takes over.
            len = std::min(h / std::max(Vector2::Dot(m, na), 1e-4f), h * kMiterLimit);
        }
        const Vector2 miterLeft = pts[i] + m * len;
        const Vector2 miterRight = pts[i] - m * len;
        if (numCornerVertices <= 0) {
            return {miterLeft, miterRight};
        }
        // A left turn has its outer side on the right.
        const bool leftTurn = Cross(dirs[i - 1], dirs[i]) > 0;
        return leftTurn ? Edge{miterLeft, pts[i] - ns * h} : Edge{pts[i] + ns * h, miterRight};
    };

    auto push = [&](Vector2 p, float u, float v, float d) {
        mesh.vertices.push_back(Vertex{p, uv(u, v), colorAt(d)});
        return static_cast<int>(mesh.vertices.size()) - 1;
    };
    auto quad = [&](int a, int b, int c, int d) {
        // a, b: left and right at the start; c, d: at the end
        for (int idx : {a, b, d, a, d, c}) {
            mesh.indices.push_back(idx);
        }
    };
    const bool tiled = tex && textureMode == LineTextureMode::Tile;
    for (size_t s = 0; s + 1 < n; ++s) {
        const Edge e0 = edgeAt(s, s);
        const Edge e1 = edgeAt(s + 1, s);
        const float d0 = dist[s];
        const float d1 = dist[s + 1];
        // Cuts along the segment: its ends and, when tiled, every start of a new repeat.
        std::vector<float> cuts = {d0};
        if (tiled) {
            // With repeat 1, a segment from 0.5 to 2.25 is cut at 0.5, 1, 2 and 2.25; the strict
            // test avoids a second cut at the end.
            for (float k = std::floor(d0 / repeat) + 1; k * repeat < d1; k += 1) {
                cuts.push_back(k * repeat);
            }
        }
        cuts.push_back(d1);
        for (size_t c = 0; c + 1 < cuts.size(); ++c) {
            const float da = cuts[c];
            const float db = cuts[c + 1];
            const float ta = (da - d0) / (d1 - d0);
            const float tb = (db - d0) / (d1 - d0);
            float ua = da / repeat;
            float ub = db / repeat;
            if (tiled) {
                // The slack stops a cut that rounds to just under a whole number from falling into
                // the previous repeat. Both ends drop the same k, so ub can reach 1 instead of
                // wrapping to 0.
                const float k = std::floor(ua + 1e-5f);
                ua -= k;
                ub -= k;
            }
            // Pieces are blended along the segment's two edges and get their own vertices, because
            // u jumps from 1 back to 0 at a cut.
            const Vector2 la = e0.left + (e1.left - e0.left) * ta;
            const Vector2 ra = e0.right + (e1.right - e0.right) * ta;
            const Vector2 lb = e0.left + (e1.left - e0.left) * tb;
            const Vector2 rb = e0.right + (e1.right - e0.right) * tb;
            const int a = push(la, ua, 0, da);
            const int b = push(ra, ua, 1, da);
            const int cc = push(lb, ub, 0, db);
            const int d = push(rb, ub, 1, db);
            quad(a, b, cc, d);
        }
        // The rounded corner after this segment.
        const size_t i = s + 1;
        if (numCornerVertices > 0 && i < n - 1) {
            const float h = halfWidth(dist[i]);
            const bool leftTurn = Cross(dirs[i - 1], dirs[i]) > 0;
            const float side = leftTurn ? -1.0f : 1.0f;  // the outer side's normal sign
            const Vector2 from = LeftNormal(dirs[i - 1]) * side;
            const Vector2 to = LeftNormal(dirs[i]) * side;
            // At an ordinary corner the hub is the inner miter point, where the two segments'
            // inner edges meet, so the fan fills the wedge left open on the outer side.
            const Edge inner = edgeAt(i, i);
            const Vector2 center = leftTurn ? inner.left : inner.right;
            float u = dist[i] / repeat;
            if (tiled) {
                u -= std::floor(u);
            }
            // Left edges carry v 0 and right edges v 1; the hub lies across from the rim, hence 1
            // - v.
            const float v = leftTurn ? 1.0f : 0.0f;
            const int hub = push(center, u, 1 - v, dist[i]);
            const float a0 = std::atan2(from.y, from.x);
            float sweep = std::atan2(to.y, to.x) - a0;
            constexpr float kPi = 3.14159265f;
            // Angles from atan2 jump at 180 degrees: going from 170 to -170 gives -340, which
            // becomes 20, the short way round.
            while (sweep > kPi) {
                sweep -= 2 * kPi;
            }
            while (sweep < -kPi) {
                sweep += 2 * kPi;
            }
            // Two corner vertices split a 90 degree turn into three 30 degree triangles, made of
            // the hub and four rim points.
            const int steps = numCornerVertices + 1;
            // The rim starts where the arriving segment's outer edge stopped, so the fan joins
            // onto it.
            int prev = push(pts[i] + from * h, u, v, dist[i]);
            for (int k = 1; k <= steps; ++k) {
                const float ang = a0 + sweep * static_cast<float>(k) / static_cast<float>(steps);
                const int cur =
                    push(pts[i] + Vector2{std::cos(ang), std::sin(ang)} * h, u, v, dist[i]);
                for (int idx : {hub, prev, cur}) {
                    mesh.indices.push_back(idx);
                }
                prev = cur;
            }
        }
    }
    return mesh;
}

void LineRenderer::OnEnable() {
    Show();
}

void LineRenderer::OnDisable() {
    Hide();
}

// Only the first point's z counts for a world-space line; later points at other depths do not
// change its place.
SortKey LineRenderer::sortKey() const {
    // Lines sort by their own points' depth when they are in world space.
    const float z =
        useWorldSpace && !positions.empty() ? positions.front().z : transform()->position().z;
    return {SortingLayer::IndexOf(sortingLayerName), sortingOrder, z, drawSequence()};
}

void LineRenderer::Draw(WorldPainter& painter) {
    // Kept in a member so that the vectors passed to the painter outlive this call, up to the next
    // Draw.
    mesh_ = BuildMesh();
    const Texture* t = texture.sprite ? texture.sprite->texture.get() : nullptr;
    painter.DrawMesh(t, mesh_.vertices, mesh_.indices);
}

}  // namespace df
