// CustomParameterDataset: ordered parameters and the blob made of them.
#include "game/tasks/CustomParameterDataset.h"

void CustomParameterDataset::AddParameter(std::unique_ptr<CustomParameter> parameter) {
    if (parameter) parameters.push_back(std::move(parameter));
}

std::vector<uint8_t> CustomParameterDataset::SerializeParameters() const {
    ParameterBlobWriter writer;
    for (const auto& p : parameters) p->Write(writer);
    return writer.Take();
}

void CustomParameterDataset::DeserializeParameters(std::span<const uint8_t> bytes) {
    ParameterBlobReader reader(bytes);
    // The first incomplete parameter fails the reader, so it and every later one keep their
    // values: a short blob never shifts bytes into the wrong parameter.
    for (const auto& p : parameters) p->Read(reader);
}

void CustomParameterDataset::ClampToRanges() {
    for (const auto& p : parameters) p->ClampToRange();
}
