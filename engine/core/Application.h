#pragma once
// Process-wide facts and requests: frame rate, quitting, the platform.
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
public:
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    // Asks the host to stop after this frame (quit callbacks run first).
    static void Quit();
    static bool isPlaying();
    static bool isHeadless();
    static RuntimePlatform platform();
    static std::string identifier();
    static std::string version();
    static bool isFocused();
};

} // namespace engine
