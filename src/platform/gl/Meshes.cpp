/*
 * Builds the vertex lists of the primitive shapes, picked by kind in buildMesh. Each shape lists
 * its faces by their corners and names a point on the inner side; quad splits a face in two, and
 * triangle takes the normal and the winding from that point. Shape code may therefore give a
 * face's corners in either direction. Nothing is kept between calls: each one builds its list
 * anew.
 */
#include "platform/gl/Meshes.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace platform::gl {
namespace {

/// Adds a triangle with its face normal pointing away from `inside` (every primitive is convex).
/// "Clockwise from outside" in a left-handed frame is the same vertex order as counter-clockwise
/// in a right-handed one, so cross(b - a, c - a) points outwards.
void triangle(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle without area has no normal, and dividing by its length would give NaN. It is left
    // out whole, so the list stays a multiple of three.
    if (len < 1e-9f) return;
    n /= len;
    // Swapping two corners reverses the winding, so the normal has to turn with it or lighting and
    // culling would disagree.
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) {
        std::swap(b, c);
        n = -n;
    }
    out.push_back({a, n});
    out.push_back({b, n});
    out.push_back({c, n});
}

// The corners must lie in one plane and follow the outline, in either direction: the split runs
// along a-c, so a crossed order would give two overlapping halves.
void quad(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
          glm::vec3 inside) {
    triangle(out, a, b, c, inside);
    triangle(out, a, c, d, inside);
}

std::vector<MeshVertex> box() {
    std::vector<MeshVertex> v;
    const float h = 0.5f;
    const glm::vec3 o{0};
    auto p = [h](float x, float y, float z) { return glm::vec3(x * h, y * h, z * h); };
    quad(v, p(-1, -1, -1), p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1), o); // back
    quad(v, p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), o);     // front
    quad(v, p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), p(-1, -1, 1), o); // left
    quad(v, p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), o);     // right
    quad(v, p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1), p(-1, 1, 1), o);     // top
    quad(v, p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), o); // bottom
    return v;
}

/// A ramp: full height at the back (z = -0.5), sloping down to the front edge.
std::vector<MeshVertex> wedge() {
    std::vector<MeshVertex> v;
    // The centroid of the triangular cross-section: y averages -0.5, -0.5 and 0.5, and z does the
    // same. The origin would not do, because it lies on the slope itself (y + z = 0) and could not
    // tell that face's two sides apart.
    const glm::vec3 inside{0, -1.0f / 6, -1.0f / 6};
    const glm::vec3 lbb{-0.5f, -0.5f, -0.5f}, rbb{0.5f, -0.5f, -0.5f};
    const glm::vec3 lbf{-0.5f, -0.5f, 0.5f}, rbf{0.5f, -0.5f, 0.5f};
    const glm::vec3 ltb{-0.5f, 0.5f, -0.5f}, rtb{0.5f, 0.5f, -0.5f};
    quad(v, lbb, rbb, rbf, lbf, inside); // bottom
    quad(v, lbb, rbb, rtb, ltb, inside); // back
    quad(v, ltb, rtb, rbf, lbf, inside); // slope
    triangle(v, lbb, ltb, lbf, inside);  // left side
    triangle(v, rbb, rtb, rbf, inside);  // right side
    return v;
}

/// Upright (axis along y), 16 facets.
std::vector<MeshVertex> cylinder() {
    std::vector<MeshVertex> v;
    constexpr int kSides = 16;
    const glm::vec3 o{0};
    const glm::vec3 top{0, 0.5f, 0}, bottom{0, -0.5f, 0};
    for (int i = 0; i < kSides; ++i) {
        const float a0 = glm::two_pi<float>() * float(i) / kSides;
        // The last facet ends at i + 1 = 16, a full turn, which closes the ring. Each facet adds
        // four triangles, two for the side and one for each cap, so 64 in all.
        const float a1 = glm::two_pi<float>() * float(i + 1) / kSides;
        const glm::vec3 p0{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)};
        const glm::vec3 p1{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)};
        quad(v, p0 + bottom, p1 + bottom, p1 + top, p0 + top, o);
        triangle(v, top, p0 + top, p1 + top, o);
        triangle(v, bottom, p0 + bottom, p1 + bottom, o);
    }
    return v;
}

/// An icosahedron subdivided once: 80 facets.
std::vector<MeshVertex> sphere() {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<glm::vec3> pts = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    // Puts the twelve corners on the unit sphere; the 0.5 that fits them to the unit box comes
    // only at the end.
    for (auto& p : pts)
        p = glm::normalize(p);
    std::vector<std::array<int, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                             {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                             {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                             {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int a, int b) {
        // Sorting the two indices gives an edge one key from both of its faces, so its midpoint is
        // made once: 30 edges bring the 12 points to 42. The key holds references to a and b,
        // which live as long as this call.
        auto key = std::minmax(a, b);
        auto it = middles.find(key);
        if (it != middles.end()) return it->second;
        // The midpoint of a chord lies inside the sphere; normalising pushes it out to the
        // surface.
        pts.push_back(glm::normalize(pts[std::size_t(a)] + pts[std::size_t(b)]));
        const int index = int(pts.size()) - 1;
        middles.emplace(key, index);
        return index;
    };
    std::vector<std::array<int, 3>> finer;
    for (const auto& f : faces) {
        const int ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
        finer.push_back({f[0], ab, ca});
        finer.push_back({f[1], bc, ab});
        finer.push_back({f[2], ca, bc});
        finer.push_back({ab, bc, ca});
    }
    std::vector<MeshVertex> v;
    for (const auto& f : finer)
        triangle(v, pts[std::size_t(f[0])] * 0.5f, pts[std::size_t(f[1])] * 0.5f,
                 pts[std::size_t(f[2])] * 0.5f, glm::vec3(0));
    return v;
}

/// Flat on the ground (y = 0), facing up.
std::vector<MeshVertex> plane() {
    std::vector<MeshVertex> v;
    // The reference point lies below the plane to make the normal point up; a point at y = 0 would
    // leave the side undecided.
    quad(v, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, -1, 0});
    return v;
}

} // namespace

std::vector<MeshVertex> buildMesh(engine::MeshKind kind) {
    switch (kind) {
    case engine::MeshKind::Box:
        return box();
    case engine::MeshKind::Wedge:
        return wedge();
    case engine::MeshKind::Cylinder:
        return cylinder();
    case engine::MeshKind::Sphere:
        return sphere();
    case engine::MeshKind::Plane:
        return plane();
    }
    // Reached only by a value outside the cases above, which gets a box.
    return box();
}

} // namespace platform::gl
