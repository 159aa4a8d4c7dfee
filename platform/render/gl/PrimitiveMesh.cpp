#include "platform/render/gl/PrimitiveMesh.h"

#include <cmath>

namespace breakroom::platform::render::gl {

namespace {

constexpr float kPi = engine::kPi;

void Quad(std::vector<Vertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    auto v = [&](Vec3 p) { out.push_back({p.x, p.y, p.z, n.x, n.y, n.z}); };
    v(a), v(b), v(c), v(a), v(c), v(d);
}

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
    std::vector<Vertex> out;
    for (int r = 0; r < rings; ++r) {
        float t0 = static_cast<float>(r) / rings, t1 = static_cast<float>(r + 1) / rings;
        auto [r0, y0, nr0, ny0] = profile(t0);
        auto [r1, y1, nr1, ny1] = profile(t1);
        for (int s = 0; s < segments; ++s) {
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

std::vector<Vertex> Sphere() {
    return Revolve(16, 24, [](float t) {
        float phi = kPi * t;  // from the bottom pole up
        float s = std::sin(phi), c = std::cos(phi);
        return ProfilePoint{0.5f * s, -0.5f * c, s, -c};
    });
}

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
        float phi = kPi / 2 + kPi / 2 * ((t - 2.0f / 3) * 3);
        return ProfilePoint{0.5f * std::sin(phi), 0.5f - 0.5f * std::cos(phi), std::sin(phi),
                            -std::cos(phi)};
    });
}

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
            Quad(out, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0},
                 {0, 0, -1});
            return out;
    }
    return out;
}

}  // namespace breakroom::platform::render::gl
