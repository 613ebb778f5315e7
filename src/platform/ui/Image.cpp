/*
 * Draws an image inside the rect its placement gives. With no fill method it goes to the draw list
 * as a whole sprite or flat rectangle; otherwise it is built here as triangles, a quad for the
 * straight fills or a fan around the centre for the radial one. Those shapes are described in
 * fractions of the rect, and each fraction is mapped to a canvas position and a texture position
 * together, so a fill cuts the picture without squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/ui/UIDrawList.h"

namespace df::ui {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kQuarter = kPi / 2;
constexpr float kCornerAngle = kPi / 4;
// Compares angles that were stepped in quarter turns.
constexpr float kAngleSlack = 1e-5f;
// A radial fill is a fan of at most start + four corners + end points.
constexpr size_t kMaxFillVertices = 3 * 6;

// Add does not check the bound: a quad takes 6 vertices and the longest fan five triangles, 15, so
// both fit in 18.
struct Vertices {
    std::array<Vertex, kMaxFillVertices> v;
    size_t count = 0;
    void Add(Vertex a) { v[count++] = a; }
    std::span<const Vertex> span() const { return std::span<const Vertex>(v.data(), count); }
};

Rect UvRect(const Sprite& s) {
    if (!s.texture || s.texture->width() <= 0 || s.texture->height() <= 0) {
        return Rect(0, 0, 1, 1);
    }
    const float w = static_cast<float>(s.texture->width());
    const float h = static_cast<float>(s.texture->height());
    return Rect(static_cast<float>(s.rect.x) / w, static_cast<float>(s.rect.y) / h,
                static_cast<float>(s.rect.w) / w, static_cast<float>(s.rect.h) / h);
}

bool HasBorder(const Sprite& s) {
    return s.border.left > 0 || s.border.top > 0 || s.border.right > 0 || s.border.bottom > 0;
}

// Shrinks one side to reach the aspect and shares the spare space by the pivot: a 200 x 100 rect
// with aspect 1 and pivot x 0.5 becomes 100 wide, moved right by 50.
Rect FitAspect(const Rect& r, float aspect, Vector2 pivot) {
    if (aspect <= 0 || r.height <= 0) {
        return r;
    }
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return Rect(r.x + (r.width - w) * pivot.x, r.y, w, r.height);
    }
    const float h = r.width / aspect;
    return Rect(r.x, r.y + (r.height - h) * pivot.y, r.width, h);
}

// A point of the image given as a fraction of its rect (0..1, y down).
Vertex At(const Rect& r, const Rect& uv, Vector2 f, Color c) {
    return Vertex{{r.x + f.x * r.width, r.y + f.y * r.height},
                  {uv.x + f.x * uv.width, uv.y + f.y * uv.height},
                  c};
}

void AddQuad(Vertices& out, const Rect& r, const Rect& uv, Rect part, Color c) {
    const Vertex a = At(r, uv, {part.xMin(), part.yMin()}, c);
    const Vertex b = At(r, uv, {part.xMax(), part.yMin()}, c);
    const Vertex d = At(r, uv, {part.xMax(), part.yMax()}, c);
    const Vertex e = At(r, uv, {part.xMin(), part.yMax()}, c);
    for (const Vertex& v : {a, b, d, a, d, e}) {
        out.Add(v);
    }
}

// Where a ray from the centre at `angle` (y down, so growing angles turn clockwise on screen)
// leaves the image, as a fraction of its rect. The fill is swept in the image's own square
// space, so its corners sit at the diagonals whatever the rect's proportions.
Vector2 EdgeAt(float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    // Scales the longer component to 1, which puts the point on the square's edge; angle 0 gives
    // (1, 0.5), the middle of the right side.
    const float t = 1 / std::max(std::fabs(dx), std::fabs(dy));
    return {(dx * t + 1) / 2, (dy * t + 1) / 2};
}

// Uses only the signs, so rounding in a stepped diagonal angle cannot shift the corner.
Vector2 CornerAt(float angle) {
    return {std::cos(angle) > 0 ? 1.0f : 0.0f, std::sin(angle) > 0 ? 1.0f : 0.0f};
}

void AddRadial(Vertices& out, const Rect& r, const Rect& uv, float amount, int origin,
               bool clockwise, Color c) {
    static constexpr float kOriginAngles[] = {kQuarter, 0, -kQuarter,
                                              kPi};  // bottom, right, top, left
    const float start = kOriginAngles[std::clamp(origin, 0, 3)];
    const float sweep = 2 * kPi * amount * (clockwise ? 1.0f : -1.0f);
    const float end = start + sweep;

    std::array<Vector2, 6> edge;
    size_t n = 0;
    edge[n++] = EdgeAt(start);
    if (clockwise) {
        // Begins at the first diagonal past the start. From the bottom (a quarter turn) that is
        // the bottom-left corner, and amount 0.5 adds top-left before ending at the top middle.
        // The slack skips a corner the end already lands on, and the size check keeps a slot for
        // the end point.
        for (float a =
                 kCornerAngle + (std::floor((start - kCornerAngle) / kQuarter) + 1) * kQuarter;
             a < end - kAngleSlack && n < edge.size() - 1; a += kQuarter) {
            edge[n++] = CornerAt(a);
        }
    } else {
        // The mirror of the loop above: ceil minus one finds the first diagonal before the start,
        // bottom-right when starting at the bottom.
        for (float a = kCornerAngle + (std::ceil((start - kCornerAngle) / kQuarter) - 1) * kQuarter;
             a > end + kAngleSlack && n < edge.size() - 1; a -= kQuarter) {
            edge[n++] = CornerAt(a);
        }
    }
    edge[n++] = EdgeAt(end);

    const Vertex centre = At(r, uv, {0.5f, 0.5f}, c);
    for (size_t i = 0; i + 1 < n; ++i) {
        out.Add(centre);
        out.Add(At(r, uv, edge[i], c));
        out.Add(At(r, uv, edge[i + 1], c));
    }
}

}  // namespace

void Image::Draw(UIDrawList& list, const RectPlacement& placement, Color c) const {
    Rect r = placement.canvasRect();
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) {
        return;
    }
    const Sprite* s = sprite.get();
    const bool flipX = placement.scale.x < 0;
    if (s && preserveAspect && s->rect.h > 0) {
        r = FitAspect(r, static_cast<float>(s->rect.w) / static_cast<float>(s->rect.h),
                      placement.pivotFraction());
    }
    if (fillMethod == FillMethod::None) {
        if (s) {
            list.AddSprite(*s, r, c, flipX, HasBorder(*s));
        } else {
            list.AddRect(r, c);
        }
        return;
    }
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) {
        return;
    }
    Rect uv = s ? UvRect(*s) : Rect(0, 0, 1, 1);
    // Starting at the far edge with a negative width reads the texture right to left, while the
    // fill keeps its side on screen.
    if (flipX) {
        uv = Rect(uv.xMax(), uv.y, -uv.width, uv.height);
    }
    Vertices v;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            AddQuad(
                v, r, uv,
                fillOrigin == kOriginRight ? Rect(1 - amount, 0, amount, 1) : Rect(0, 0, amount, 1),
                c);
            break;
        case FillMethod::Vertical:
            // Fractions grow downwards, so a fill from the bottom with amount 0.25 covers 0.75 to
            // 1.
            AddQuad(
                v, r, uv,
                fillOrigin == kOriginTop ? Rect(0, 0, 1, amount) : Rect(0, 1 - amount, 1, amount),
                c);
            break;
        case FillMethod::Radial360:
            AddRadial(v, r, uv, amount, fillOrigin, fillClockwise, c);
            break;
        case FillMethod::None:
            break;
    }
    list.AddTriangles(s ? s->texture.get() : nullptr, v.span());
}

void Image::Reflect(Reflector<Image>& r) {
    r.Base<Graphic>();
    r.Field("sprite", &Image::sprite);
    r.Field("fillMethod", &Image::fillMethod);
    r.Field("fillAmount", &Image::fillAmount);
    r.Field("fillOrigin", &Image::fillOrigin);
    r.Field("fillClockwise", &Image::fillClockwise);
    r.Field("preserveAspect", &Image::preserveAspect);
    r.Operation("SetFillAmount", &Image::SetFillAmount);
}

DF_REGISTER_COMPONENT(Image);

}  // namespace df::ui
