// ReplayTransform: local position, rotation, scale and active state, one flags byte first.
#include "engine/replay/ReplayTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Records the chosen parts of a transform behind a byte of flags and applies them again on
// playback. Both playback hooks decode through ReadState, which rejects bad values before a setter
// runs. OnReplayDeserialize sets what one frame holds, and OnReplayInterpolate then blends
// position, rotation and scale between two frames. The flag bits and the order of the parts are
// the stored layout, so writer and reader must change together.
constexpr uint8_t kPosition = 1;
constexpr uint8_t kRotation = 2;
constexpr uint8_t kScale = 4;
constexpr uint8_t kActive = 8;
constexpr uint8_t kAllParts = kPosition | kRotation | kScale | kActive;

struct TransformState {
    uint8_t parts = 0;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool active = true;
};

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TransformState ReadState(ReplayReader& reader) {
    TransformState s;
    s.parts = reader.ReadByte();
    // An unknown bit would mean bytes of unknown length, so nothing after it could be read
    // reliably. The known bits add up to 15, so a value of 16 is refused.
    if (s.parts & ~kAllParts) throw CorruptDataError("replay transform: unknown part flags");
    if (s.parts & kPosition) s.position = reader.ReadVector3();
    if (s.parts & kRotation) s.rotation = reader.ReadQuaternion();
    if (s.parts & kScale) s.scale = reader.ReadVector3();
    if (s.parts & kActive) s.active = reader.ReadBool();
    bool rotationFinite = std::isfinite(s.rotation.x) && std::isfinite(s.rotation.y) &&
                          std::isfinite(s.rotation.z) && std::isfinite(s.rotation.w);
    if (!Finite(s.position) || !rotationFinite || !Finite(s.scale))
        throw CorruptDataError("replay transform: a value is not finite");
    // A zero quaternion is no rotation at all; interpolating it would give NaN.
    if ((s.parts & kRotation) && Quaternion::Dot(s.rotation, s.rotation) < 1e-6f)
        throw CorruptDataError("replay transform: a rotation of zero length");
    return s;
}

}  // namespace

void ReplayTransform::OnReplaySerialize(ReplayWriter& writer) {
    Transform* t = GetTransform();
    // With only position and active switched on, the flags are 1 + 8 = 9 and the record takes 14
    // bytes: one for the flags, twelve for the vector, one for the bool.
    uint8_t parts = (recordPosition ? kPosition : 0) | (recordRotation ? kRotation : 0) |
                    (recordScale ? kScale : 0) | (recordActive ? kActive : 0);
    writer.WriteByte(parts);
    if (parts & kPosition) writer.WriteVector3(t->LocalPosition());
    if (parts & kRotation) writer.WriteQuaternion(t->LocalRotation());
    if (parts & kScale) writer.WriteVector3(t->LocalScale());
    if (parts & kActive) writer.WriteBool(GetGameObject()->ActiveSelf());
}

void ReplayTransform::OnReplayDeserialize(ReplayReader& reader) {
    // The whole state is decoded first, so a corrupt record throws before the object is changed.
    TransformState s = ReadState(reader);
    Transform* t = GetTransform();
    if (s.parts & kPosition) t->SetLocalPosition(s.position);
    if (s.parts & kRotation) t->SetLocalRotation(s.rotation);
    if (s.parts & kScale) t->SetLocalScale(s.scale);
    if (s.parts & kActive) GetGameObject()->SetActive(s.active);
}

void ReplayTransform::OnReplayInterpolate(ReplayReader& from, ReplayReader& to, float t) {
    TransformState a = ReadState(from);
    TransformState b = ReadState(to);
    // A part can be blended only if both frames hold it. Flags 15 and 13 give 13, so rotation is
    // skipped and stays as it was last set. The active flag has no blend and is not applied here.
    uint8_t both = a.parts & b.parts;
    Transform* tr = GetTransform();
    if (both & kPosition) tr->SetLocalPosition(Vector3::Lerp(a.position, b.position, t));
    if (both & kRotation) tr->SetLocalRotation(Quaternion::Slerp(a.rotation, b.rotation, t));
    if (both & kScale) tr->SetLocalScale(Vector3::Lerp(a.scale, b.scale, t));
}

}  // namespace engine
