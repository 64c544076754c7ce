#pragma once

#include <cmath>

namespace nf {

/// A 2D vector in world units.
struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    /// Length of the vector.
    float Length() const { return std::sqrt(x * x + y * y); }
};

/// A 3D vector; the game is flat, z only orders depth.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    /// The x and y components.
    Vec2 XY() const { return {x, y}; }
};

/// A colour with red, green, blue and alpha on a 0-to-1 scale; the display saturates above 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    friend bool operator==(Color p, Color q) = default;
};

/// Degrees to radians.
constexpr float DegToRad(float degrees) {
    return degrees * 3.14159265358979323846f / 180.0f;
}

/// Rotates a vector counter-clockwise by an angle in degrees.
inline Vec2 Rotate(Vec2 v, float degrees) {
    const float r = DegToRad(degrees);
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace nf
