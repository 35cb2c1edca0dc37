// TargetObjectParameterBase: settings of one target kind (hitbox multipliers, crouch size).
#pragma once

#include <memory>

class TargetObjectParameterBase {
public:
    virtual ~TargetObjectParameterBase() = default;
    // A field-by-field copy, then OnClone on the copy.
    std::unique_ptr<TargetObjectParameterBase> Clone() const {
        auto copy = CloneFields();
        copy->OnClone(*this);
        return copy;
    }

protected:
    virtual std::unique_ptr<TargetObjectParameterBase> CloneFields() const = 0;
    virtual void OnClone(const TargetObjectParameterBase& original) {}
};
