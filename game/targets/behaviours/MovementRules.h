// MovementRules: the edge, arc and half-jump rules shared by several movement behaviours.
#pragma once

#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

struct MovementRules {
    // A uniform draw from a (low, high) range, both ends included.
    static float Draw(engine::Vector2 range) { return engine::Random::Range(range.x, range.y); }
    // True on half of the draws.
    static bool CoinToss() { return engine::Random::Value() > 0.5f; }
    // A whole number of degrees, 0..359.
    static float StartAngle() { return float(engine::Random::Range(0, 360)); }

    static float SinDeg(float degrees) { return std::sin(degrees * engine::Mathf::Deg2Rad); }
    static float CosDeg(float degrees) { return std::cos(degrees * engine::Mathf::Deg2Rad); }

    // Applied at the start of a step: at or past an edge the direction turns inwards and x is
    // put back on the edge, so a target is never outside the bounds for more than one step.
    // `direction` is +1 or -1 and is updated; returns the x to move from.
    static float ApplyEdge(float x, engine::Vector2 bounds, int& direction) {
        if (x >= bounds.y) {
            direction = -1;
            return bounds.y;
        }
        if (x <= bounds.x) {
            direction = 1;
            return bounds.x;
        }
        return x;
    }

    // Degrees of bounce per step: one bounce (180 degrees) takes
    // jumpHeight * 4 * 180 / (gravityModifier * 2000) seconds. A height of zero or less has no
    // bounce to make, so the angle holds instead of going non-finite.
    static float BounceAngleStep(float gravityModifier, float jumpHeight, float deltaTime) {
        if (!(jumpHeight > 0)) return 0;
        return gravityModifier * 2000.0f * deltaTime / (jumpHeight * 4.0f);
    }

    // The point at arc length `xPos` on the horizontal circle of `radius` around `center`;
    // arc length 0 is straight along +z from the centre, positive arc length turns towards +x.
    // A radius of zero or less places the target on the centre instead of at a non-finite point.
    static engine::Vector3 ArcPoint(engine::Vector3 center, float radius, float xPos, float y) {
        if (!(radius > 0)) return {center.x, y, center.z};
        float theta = xPos / (2.0f * engine::Mathf::PI * radius) * 360.0f;
        return {center.x + radius * SinDeg(theta), y, center.z + radius * CosDeg(theta)};
    }
};
