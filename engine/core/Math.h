/*
 * Plain value types and inline float helpers, with no shared state: each operation returns a new
 * value or changes only its own operand. Mathf supplies the scalar rules, such as clamping the
 * blend factor, that the vector, colour and rotation code builds on. Quaternion turns degrees into
 * rotations, and Matrix4x4::TRS combines one with a translation and a scale. Angles are in degrees
 * at the interfaces and radians inside. Normalising yields a fallback value instead of dividing by
 * a vanishing length.
 */
#pragma once
// Small value types shared by every part of the engine: vectors, rotation, colour, rectangles, matrices.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the rounding step near 1, so adding it to an ordinary value
// changes nothing.
inline constexpr float Epsilon = 1.17549435e-38f;
// Expects lo <= hi. A NaN fails both comparisons and comes back as NaN.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// `t` is held to 0..1, so the result does not run past the ends: Lerp(10, 20, 1.5) is 20. Use
// LerpUnclamped to extrapolate.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Where v lies between a and b, as 0..1. Equal ends give 0 rather than a division by zero, and a
// falling range works too: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
// The tolerance is a millionth of the larger magnitude, so it grows with the values: 1000 and
// 1000.0005 match (tolerance 0.001), while 0 and 1e-7 do not (tolerance 1e-13). The Epsilon term
// keeps it above zero when both values are zero, as the comparison is strict.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Lands exactly on the target once it is within reach, so repeated steps end there instead of
// swinging around it: 9 towards 10 by 3 gives 10. A negative maxDelta moves away from the target.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Uses floor rather than fmod so negative input wraps upwards: Repeat(-1, 3) is -1 + 3 = 2. The
// clamp catches rounding that lands just outside the range. `length` must be above zero, since it
// divides.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// A triangle wave: the value is wrapped over twice the length, then folded about the middle.
// PingPong(4, 3) wraps to 4 within 6 and gives 3 - |4 - 3| = 2.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Zero counts as positive, so the result is never 0 and can be used as a direction factor.
inline float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}
} // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly, with no tolerance, so computed positions may differ by
    // rounding.
    constexpr bool operator==(const Vector2&) const = default;
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Vectors no longer than 1e-5 become zero, since their direction is mostly noise and a zero
    // length would give NaN. Callers must therefore expect a zero result as well as a unit one.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    // Compares squares so that vectors already short enough skip the square root. (3, 4) with max
    // 2 has 25 > 4 and becomes (1.2, 1.6). `max` is expected to be non-negative, as squaring hides
    // its sign.
    static Vector2 ClampMagnitude(Vector2 v, float max) {
        float sq = v.sqrMagnitude();
        return sq > max * max ? v.normalized() * max : v;
    }
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
};
inline constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Conversions to and from Vector2 are implicit. Going through Vector2 and back silently resets
    // z to 0, so depth must be carried separately.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr operator Vector2() const { return {x, y}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of operands sets the sign: right crossed with up gives forward (0, 0, 1), and
    // swapping them gives back.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Steps along the straight line and returns `b` itself when within reach. The m == 0 test
    // still matters when maxDelta is negative, where the first test fails and d / m would divide
    // by zero.
    static Vector3 MoveTowards(Vector3 a, Vector3 b, float maxDelta) {
        Vector3 d = b - a;
        float m = d.magnitude();
        return (m <= maxDelta || m == 0.0f) ? b : a + d / m * maxDelta;
    }
};
inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

struct Vector2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

// Rotation as a unit quaternion. The game is 2D, so most rotations are about z, but the API keeps the
// 3D shape (Euler angles in degrees, applied z, then x, then y).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    constexpr bool operator==(const Quaternion&) const = default;

    // A unit quaternion holds half the angle: 90 degrees about z gives h = 45 degrees and (0, 0,
    // 0.7071, 0.7071). An axis too short to normalise becomes zero, so the result is then
    // generally not a unit quaternion; pass a real axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        axis = axis.normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
    }
    // In a product the right-hand factor turns the vector first, so the z rotation stands last in
    // the expression.
    static Quaternion Euler(float ex, float ey, float ez) {
        // Applied in the order z, x, y.
        return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) *
               AngleAxis(ez, Vector3::forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Combines two rotations: `a * b` turns by b and then by a. Swapping the operands gives a
    // different rotation unless they share an axis.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates by two cross products instead of building a matrix, which holds only for a unit
    // quaternion. For 90 degrees about z and v = (1, 0, 0): t = (0, 1.4142, 0), t * w = (0, 1, 0)
    // and the last cross product is (-1, 0, 0), so the sum is (0, 1, 0).
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // The conjugate, which equals the inverse only at unit length; normalise first if the length
    // may have drifted.
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 0 ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const {
        // Inverse of Euler(): R = Ry * Rx * Rz.
        float sinx = 2.0f * (w * x - y * z);
        // Rounding can push the value slightly past 1, where asin would return NaN.
        sinx = Mathf::Clamp(sinx, -1.0f, 1.0f);
        float ax = std::asin(sinx);
        float ay, az;
        if (std::fabs(sinx) < 0.9999f) {
            ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
            az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
        } else {
            // With x near +90 or -90 degrees, the y and z turns act about the same line and cannot
            // be told apart. The whole turn is given to y and z is set to 0, so the angles may
            // differ from those passed to Euler while describing the same rotation.
            ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
            az = 0.0f;
        }
        auto wrap = [](float r) {
            float d = r * Mathf::Rad2Deg;
            d = std::fmod(d, 360.0f);
            // asin and atan2 give negative angles too: -30 becomes 330. An x of -90 is therefore
            // read back as 270.
            if (d < 0) d += 360.0f;
            // A tiny negative angle would otherwise show as almost 360 instead of 0.
            if (d >= 360.0f - 1e-4f) d = 0.0f;
            return d;
        };
        return {wrap(ax), wrap(ay), wrap(az)};
    }
    static float Angle(const Quaternion& a, const Quaternion& b) {
        // q and -q are the same rotation, so the sign of the dot product is dropped; the result
        // lies between 0 and 180 degrees.
        float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        return 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        // Of the two signs for the same rotation, takes the one nearer to `a`, so the blend goes
        // the short way round.
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // For nearly equal rotations sin(th) approaches 0 and the weights below would divide by
        // it. A straight blend is close enough over so small an arc, but it shortens the
        // quaternion, hence the normalising.
        if (d > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
                .normalized();
        }
        float th = std::acos(d);
        float s = std::sin(th);
        // These weights keep the turning speed even. Halfway between 0 and 90 degrees about z, th
        // is 45 degrees and both weights are sin(22.5) / sin(45) = 0.541, which gives the 45
        // degree rotation.
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
};

// Four float channels, opaque black by default. Arithmetic does not clamp them, so sums and
// products can leave 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: white times 0.5 is half-transparent grey. To darken only, multiply by a
    // Color whose alpha is 1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return x + (y - x) * t;
    }
    // From 0xRRGGBB or 0xRRGGBBAA style bytes.
    static constexpr Color FromBytes(uint8_t r8, uint8_t g8, uint8_t b8, uint8_t a8 = 255) {
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }
    // The sRGB curve: a straight piece near black, then a power piece. 0.5 becomes about 0.214.
    // ToGamma is its inverse, with its own switch-over point on the linear side.
    static float ToLinear(float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    static float ToGamma(float c) {
        return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    }
    // Alpha is coverage, not light, so both conversions pass it through unchanged.
    Color linear() const { return {ToLinear(r), ToLinear(g), ToLinear(b), a}; }
    Color gamma() const { return {ToGamma(r), ToGamma(g), ToGamma(b), a}; }
};

// Stored as the minimum corner plus a size. A negative width or height is not corrected, and such
// a rectangle contains no point.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    // The minimum edges are inside and the maximum edges outside, so a point on the border between
    // two adjoining rectangles belongs to just one of them.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // Sharing only an edge is no overlap: (0, 0, 1, 1) and (1, 0, 1, 1) fail because o.x = 1 is
    // not below xMax() = 1.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    // Expects x0 <= x1 and y0 <= y1; swapped corners give a negative size.
    static constexpr Rect MinMax(float x0, float y0, float x1, float y1) {
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned box (centre and extents), as colliders and renderers report their bounds.
struct Bounds {
    Vector3 center;
    // Half the size on each axis, so a box 4 wide has extents.x = 2.
    Vector3 extents;
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Both faces count as inside, unlike Rect. This lets a flat box with zero depth contain points
    // lying in its plane.
    bool Contains(Vector3 p) const {
        Vector3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    // Boxes that merely touch do intersect, so two flat boxes at the same z can meet.
    bool Intersects(const Bounds& o) const {
        Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    // Corners (0, 0, 0) and (4, 2, 0) give centre (2, 1, 0) and extents (2, 1, 0).
    static Bounds FromMinMax(Vector3 mn, Vector3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
};

// A half-line in world space (cameras make them from screen points; 3D queries take them).
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Ray() = default;
    // Normalised so that GetPoint's distance is in world units. Assigning `direction` directly
    // skips this, and a zero direction stays zero, making GetPoint return the origin throughout.
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Column-major 4x4 matrix (m[col][row]).
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4x4 identity() { return {}; }
    // Scales first, then rotates, then translates. The first three columns are where the scaled x,
    // y and z axes land after rotation, and the fourth is the translation, so `r` should be a unit
    // quaternion.
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s) {
        Matrix4x4 out;
        Vector3 cx = r * Vector3{s.x, 0, 0};
        Vector3 cy = r * Vector3{0, s.y, 0};
        Vector3 cz = r * Vector3{0, 0, s.z};
        out.m[0][0] = cx.x, out.m[0][1] = cx.y, out.m[0][2] = cx.z, out.m[0][3] = 0;
        out.m[1][0] = cy.x, out.m[1][1] = cy.y, out.m[1][2] = cy.z, out.m[1][3] = 0;
        out.m[2][0] = cz.x, out.m[2][1] = cz.y, out.m[2][2] = cz.z, out.m[2][3] = 0;
        out.m[3][0] = t.x, out.m[3][1] = t.y, out.m[3][2] = t.z, out.m[3][3] = 1;
        return out;
    }
    // The right-hand matrix acts on a point first, so a parent's matrix goes on the left of its
    // child's local one.
    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float v = 0;
                for (int k = 0; k < 4; ++k)
                    v += m[k][row] * o.m[c][k];
                r.m[c][row] = v;
            }
        return r;
    }
    // Treats the point as having w = 1 and ignores the bottom row: there is no perspective divide,
    // so the result is right for affine matrices only.
    Vector3 MultiplyPoint(Vector3 p) const {
        return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
                m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
                m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
    }
    // Leaves out the translation column, as a direction or offset has no position. Scale still
    // applies, so a unit vector may come back with another length.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
    }
    // General inverse (affine matrices are all the engine builds, but scale may be zero: then identity).
    Matrix4x4 inverse() const;
};

} // namespace engine
