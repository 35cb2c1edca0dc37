// The one-button alerts of failed online requests, formatted with the HTTP code.
#pragma once

class OnlineAlerts {
public:
    // Title and message entries of table "NativeText"; {0} of the message is the code.
    static void BackendFailed(const char* titleEntry, const char* messageEntry, int httpCode);
};
