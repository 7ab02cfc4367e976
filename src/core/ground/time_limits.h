#pragma once

#include <chrono>

// How long each wait of an installation or a start may take: one value, given to
// startDownloader and startTinkora by the screen (tests shorten it).
struct TimeLimits {
    std::chrono::milliseconds connect = std::chrono::seconds(30);   // a download to connect
    std::chrono::milliseconds stall = std::chrono::seconds(60);     // a download's body to send nothing
    std::chrono::milliseconds serverPort = std::chrono::minutes(3); // a started server to open its port
    std::chrono::milliseconds freedPort = std::chrono::seconds(5);  // a stopped server to let go of its port
    std::chrono::milliseconds retryPause = std::chrono::seconds(1); // before a broken download's first retry; doubles
};
