// LayoutVersion: grows with every change to what the UI's layout reads, so that a frame whose
// UI did not change is not laid out again.
#pragma once

namespace engine::ui::internal {

// Layout reads the rect transforms (anchors, pivot, size, scale, parent and sibling order, and
// the place of a layout group's children, which the group sets), the layout elements' sizes
// (texts, image sprites, layout elements, the groups' and fitters' settings) and which objects
// and components are active. Every setter of those marks a change here; activation changes
// are counted by Runtime::ActivationVersion. Marking is a plain increment: it may run on every
// call of a setter, also when the value stays.
class LayoutVersion {
public:
    static void MarkChanged() { ++version; }
    static unsigned long Current() { return version; }
    // Sets `field` to `value`, marking a change when it differs.
    template <class T>
    static void Assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        ++version;
    }

private:
    static inline unsigned long version = 1;
};

}  // namespace engine::ui::internal
