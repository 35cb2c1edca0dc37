// JSON forms of the engine's vectors and colours as the save files store them.
#pragma once

#include "engine/io/JsonSerializer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

// Each specialization passes the visitor a key and a reference for every component. Self is
// deduced, so one Visit body accepts const and mutable objects alike. The keys are the stored
// names, so renaming one breaks the match with existing saves.
template <>
struct engine::JsonFields<engine::Vector2> {
    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("x", s.x);
        v("y", s.y);
    }
};

template <>
struct engine::JsonFields<engine::Vector3> {
    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("x", s.x);
        v("y", s.y);
        v("z", s.z);
    }
};

template <>
struct engine::JsonFields<engine::Color> {
    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("r", s.r);
        v("g", s.g);
        v("b", s.b);
        v("a", s.a);
    }
};
