// CustomParameterDataset: a controller's ordered adjustable parameters and their blob.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/tasks/CustomParameter.h"

class CustomParameterDataset {
public:
    CustomParameterDataset() = default;
    CustomParameterDataset(CustomParameterDataset&&) = default;
    CustomParameterDataset& operator=(CustomParameterDataset&&) = default;

    void AddParameter(std::unique_ptr<CustomParameter> parameter);
    template <class T, class... Args>
    T* Add(Args&&... args) {
        auto p = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = p.get();
        AddParameter(std::move(p));
        return raw;
    }

    // Every parameter's bytes in list order; no header, count or padding.
    std::vector<uint8_t> SerializeParameters() const;
    // Reads each parameter in list order. From the first parameter whose bytes are incomplete
    // on, values stay as they were; bytes past the last parameter are ignored. Values are
    // clamped to their ranges and non-finite numbers refused (see CustomParameter::Read).
    void DeserializeParameters(std::span<const uint8_t> bytes);
    // Clamps every value to its range (for values converted from old records).
    void ClampToRanges();

    void StartEnumerate() { pointer = 0; }
    // The parameter at the read position when it is a T, else null; the position moves on
    // by one either way.
    template <class T>
    T* GetNextParameter() {
        size_t at = pointer++;
        if (at >= parameters.size()) return nullptr;
        return dynamic_cast<T*>(parameters[at].get());
    }

    const std::vector<std::unique_ptr<CustomParameter>>& GetAllParameters() const {
        return parameters;
    }

private:
    std::vector<std::unique_ptr<CustomParameter>> parameters;
    size_t pointer = 0;
};
