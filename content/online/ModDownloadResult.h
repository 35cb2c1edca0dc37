// The outcome of one content download as a code and the bytes received.
#pragma once

#include <cstdint>
#include <vector>

struct ModDownloadResult {
    enum class Result {
        Success = 0,
        ModRetrievalError = 1,
        DownloadError = 2,
        JsonError = 3,
        MD5Mismatch = 4
    };

    explicit ModDownloadResult(Result result) : DownloadResult(result) {}
    explicit ModDownloadResult(std::vector<uint8_t> data)
        : DownloadResult(Result::Success), DownloadedData(std::move(data)) {}

    Result DownloadResult;
    std::vector<uint8_t> DownloadedData;
};
