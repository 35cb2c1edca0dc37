// TargetParameters: hit points, score per hit and the fixed switches of one target.
#pragma once

class TargetParameters {
public:
    TargetParameters() = default;
    TargetParameters(int hp, int scoreOnHit, float baseScale, bool invincible, bool showHpBar,
                     bool scoreOnlyOnDestroy)
        : Hp(hp),
          ScoreOnHit(scoreOnHit),
          baseScale(baseScale),
          invincible(invincible),
          showHpBar(showHpBar),
          scoreOnlyOnDestroy(scoreOnlyOnDestroy),
          maxHp(hp) {}

    TargetParameters Clone() const { return *this; }

    // Current hit points.
    int Hp = 1;
    // Score per hit before the hitbox multiplier; score behaviours rewrite it.
    int ScoreOnHit = 0;

    // Uniform factor applied on top of the target's own scale.
    float BaseScale() const { return baseScale; }
    // Hits never lower Hp.
    bool Invincible() const { return invincible; }
    bool ShowHpBar() const { return showHpBar; }
    // Only the killing hit scores.
    bool ScoreOnlyOnDestroy() const { return scoreOnlyOnDestroy; }
    int MaxHp() const { return maxHp; }

private:
    float baseScale = 1.0f;
    bool invincible = false;
    bool showHpBar = false;
    bool scoreOnlyOnDestroy = false;
    int maxHp = 1;
};
