/*
 * Builds the primitives as plain triangle lists with a normal per vertex, and works out how each
 * vertex moves when the outline hull is grown. MakePrimitive picks the builder: flat faces go
 * through Quad, round surfaces through Revolve. Its list is what MakeOutlineDirections expects,
 * along with the same kind. In every triangle the cross product of its edges, (b - a) x (c - a),
 * points the way the normals do, which culling by face relies on.
 */
#include "platform/render/gl/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace breakroom::platform::render::gl {

namespace {

constexpr float kPi = engine::kPi;

// Splits the face into triangles a b c and a c d, so the corners must go round the edge in order,
// turning so that the front looks along n.
void Quad(std::vector<Vertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    auto v = [&](Vec3 p) { out.push_back({p.x, p.y, p.z, n.x, n.y, n.z}); };
    v(a), v(b), v(c), v(a), v(c), v(d);
}

// Six faces of six vertices, 36 in all; corners are repeated so that each face keeps its own flat
// normal.
std::vector<Vertex> Box() {
    std::vector<Vertex> out;
    const float h = 0.5f;
    Quad(out, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    Quad(out, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    Quad(out, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    Quad(out, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    Quad(out, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    Quad(out, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    return out;
}

// A surface of revolution around Y: profile(t) gives (radius, y, normal radius, normal y).
template <typename Profile>
std::vector<Vertex> Revolve(int rings, int segments, Profile profile) {
    // Each ring joins two neighbouring profile samples. The profile must climb from low y to high,
    // or the triangles would face inwards. Where the radius is 0, at a pole, one of the two
    // triangles in each cell collapses to no area.
    std::vector<Vertex> out;
    for (int r = 0; r < rings; ++r) {
        float t0 = static_cast<float>(r) / rings, t1 = static_cast<float>(r + 1) / rings;
        auto [r0, y0, nr0, ny0] = profile(t0);
        auto [r1, y1, nr1, ny1] = profile(t1);
        for (int s = 0; s < segments; ++s) {
            // The last segment ends at 2 pi, whose sine and cosine differ from those of 0 by
            // rounding, so the seam's positions match only nearly.
            float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
            auto vert = [&](float rad, float y, float nr, float ny, float a) {
                out.push_back({rad * std::cos(a), y, rad * std::sin(a), nr * std::cos(a), ny,
                               nr * std::sin(a)});
            };
            vert(r0, y0, nr0, ny0, a0), vert(r1, y1, nr1, ny1, a0), vert(r1, y1, nr1, ny1, a1);
            vert(r0, y0, nr0, ny0, a0), vert(r1, y1, nr1, ny1, a1), vert(r0, y0, nr0, ny0, a1);
        }
    }
    return out;
}

struct ProfilePoint {
    float radius, y, normalRadius, normalY;
};

// At t = 0.5 the radius is 0.5 and y is 0. The normal is the position divided by the radius, so it
// already has unit length.
std::vector<Vertex> Sphere() {
    return Revolve(16, 24, [](float t) {
        float phi = kPi * t;  // from the bottom pole up
        float s = std::sin(phi), c = std::cos(phi);
        return ProfilePoint{0.5f * s, -0.5f * c, s, -c};
    });
}

// 24 rings give each of the three parts 8, so the joins fall on ring edges.
std::vector<Vertex> Capsule() {
    // Lower hemisphere, the side, the upper hemisphere: radius 0.5, total height 2.
    return Revolve(24, 24, [](float t) {
        if (t < 1.0f / 3) {
            float phi = kPi / 2 * (t * 3);  // 0 at the bottom pole
            return ProfilePoint{0.5f * std::sin(phi), -0.5f - 0.5f * std::cos(phi), std::sin(phi),
                                -std::cos(phi)};
        }
        if (t < 2.0f / 3) {
            float y = -0.5f + (t - 1.0f / 3) * 3;
            return ProfilePoint{0.5f, y, 1, 0};
        }
        // Goes on from the equator to the top pole: t = 2/3 gives radius 0.5 at y = 0.5, and t = 1
        // gives radius 0 at y = 1.
        float phi = kPi / 2 + kPi / 2 * ((t - 2.0f / 3) * 3);
        return ProfilePoint{0.5f * std::sin(phi), 0.5f - 0.5f * std::cos(phi), std::sin(phi),
                            -std::cos(phi)};
    });
}

// One ring is enough for a straight side. The caps repeat the rim's positions with vertical
// normals, which keeps the edge hard.
std::vector<Vertex> Cylinder() {
    std::vector<Vertex> out = Revolve(1, 24, [](float t) {
        return ProfilePoint{0.5f, -1 + 2 * t, 1, 0};
    });
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? 1.0f : -1.0f, ny = cap ? 1.0f : -1.0f;
        for (int s = 0; s < 24; ++s) {
            float a0 = 2 * kPi * s / 24, a1 = 2 * kPi * (s + 1) / 24;
            Vertex c{0, y, 0, 0, ny, 0};
            Vertex p0{0.5f * std::cos(a0), y, 0.5f * std::sin(a0), 0, ny, 0};
            Vertex p1{0.5f * std::cos(a1), y, 0.5f * std::sin(a1), 0, ny, 0};
            // The same angle order faces down when seen from the centre outwards, so the top cap
            // swaps its rim points to face up.
            if (cap) {
                out.insert(out.end(), {c, p1, p0});
            } else {
                out.insert(out.end(), {c, p0, p1});
            }
        }
    }
    return out;
}

}  // namespace

// Returns one entry per vertex, in the same order: a unit direction and a factor for the outline
// width. Vertices at one position share an entry, so the hull does not split open along hard
// edges.
std::vector<OutlineDirection> MakeOutlineDirections(PrimitiveKind kind,
                                                    const std::vector<Vertex>& vertices) {
    std::vector<OutlineDirection> out;
    out.reserve(vertices.size());
    if (IsSheet(kind)) {
        // An axis-aligned rectangle about the origin: each corner moves out along both of the
        // plane's axes.
        auto sign = [](float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; };
        for (const Vertex& v : vertices) {
            // The factor 1 - |n| removes the axis the sheet faces. A quad corner at (0.5, -0.5, 0)
            // gives (1, -1, 0), length 1.414, so unit times length moves it one full width along
            // both axes.
            Vec3 d{sign(v.px) * (1 - std::fabs(v.nx)), sign(v.py) * (1 - std::fabs(v.ny)),
                   sign(v.pz) * (1 - std::fabs(v.nz))};
            float length = d.Magnitude();
            Vec3 unit = length > 0 ? d * (1 / length) : Vec3{};
            out.push_back({unit.x, unit.y, unit.z, length});
        }
        return out;
    }
    // Vertices meet at the same place up to rounding (a revolved seam); a thousandth of a unit
    // tells the primitives' distinct points apart.
    using Key = std::tuple<long, long, long>;
    auto keyOf = [](const Vertex& v) {
        return Key{std::lround(v.px * 1000), std::lround(v.py * 1000), std::lround(v.pz * 1000)};
    };
    std::map<Key, std::vector<Vec3>> normalsAt;
    for (const Vertex& v : vertices) {
        Vec3 n = Vec3{v.nx, v.ny, v.nz}.Normalized();
        auto& list = normalsAt[keyOf(v)];
        // Normals within about 2.6 degrees count once. Otherwise a box corner on a face's
        // diagonal, which is in two triangles, would weigh that face double and tilt the mean.
        bool seen = std::any_of(list.begin(), list.end(),
                                [&](const Vec3& o) { return Vec3::Dot(o, n) > 0.999f; });
        if (!seen)
            list.push_back(n);
    }
    std::map<Key, OutlineDirection> directionAt;
    for (const auto& [key, normals] : normalsAt) {
        Vec3 sum{};
        for (const Vec3& n : normals)
            sum = sum + n;
        Vec3 mean = sum.Normalized();
        if (sum.Magnitude() < 1e-4f)
            mean = normals.front();  // opposite faces meet: a sheet's edge, move with the first
        // The stretch is one over the cosine between the mean and the farthest normal, so that
        // face still moves out by the full width. A box corner has cosine 0.577 and gets 1.732, a
        // cylinder rim 0.707 and 1.414; the floor of 0.25 limits it to 4.
        float least = 1;
        for (const Vec3& n : normals)
            least = std::min(least, Vec3::Dot(mean, n));
        // Past about 75 degrees apart the stretch would run away; such corners get less.
        directionAt[key] = {mean.x, mean.y, mean.z, 1 / std::max(least, 0.25f)};
    }
    // The keys are computed as in the first pass, so each lookup finds an entry.
    for (const Vertex& v : vertices)
        out.push_back(directionAt[keyOf(v)]);
    return out;
}

// The plane is 10 x 10 units and the quad 1 x 1, each with triangles on one side only. A value
// outside the enum's cases yields an empty list.
std::vector<Vertex> MakePrimitive(PrimitiveKind kind) {
    std::vector<Vertex> out;
    switch (kind) {
        case PrimitiveKind::Box:
            return Box();
        case PrimitiveKind::Sphere:
            return Sphere();
        case PrimitiveKind::Capsule:
            return Capsule();
        case PrimitiveKind::Cylinder:
            return Cylinder();
        case PrimitiveKind::Plane:
            Quad(out, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5}, {0, 1, 0});
            return out;
        case PrimitiveKind::Quad:
            // Wound like the box's face towards -Z, as every primitive's front faces are.
            Quad(out, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0},
                 {0, 0, -1});
            return out;
    }
    return out;
}

}  // namespace breakroom::platform::render::gl
