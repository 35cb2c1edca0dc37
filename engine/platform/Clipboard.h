// Clipboard: the desktop's text clipboard (SDL's), with an in-process copy where no video
// subsystem runs (headless tests).
#pragma once

#include <string>

namespace engine {

class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
};

}  // namespace engine
