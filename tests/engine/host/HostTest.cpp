// The host maps window events to the application's pause, focus and quit, and stops on its frame limit.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"

using namespace engine;

namespace {

// Runs a headless Host from Init to the end of Run and checks the callbacks a behaviour gets, the
// exit code, the frame counters and the screenshot file. The tests that listen add an AppListener
// after Init and before Run, so it is in place when the callbacks come. Its log is static: it can
// be read without the object, but each of those tests must clear it first. Window events are
// queued in SDL before Run, which turns them into callbacks in the order they were pushed.
class AppListener : public Behaviour {
    ENGINE_COMPONENT(AppListener)
public:
    static inline std::vector<std::string> log;
    void OnApplicationPause(bool p) override { log.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { log.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { log.push_back("quit"); }
};

// SDL copies the event into its queue, so a local is enough.
void PushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
}

// A count of 0 or more is the frame limit; the window event test passes -1 and ends the run with
// SDL_QUIT instead.
HostOptions Headless(int frames) {
    HostOptions o;
    o.headless = true;
    o.frames = frames;
    o.dataDir = (std::filesystem::temp_directory_path() / "brimful-host-test").string();
    return o;
}

} // namespace

TEST(Host, RunsTheFrameLimitWithFixedFramesAndSendsQuit) {
    AppListener::log.clear();
    Host host(Headless(120));
    ASSERT_TRUE(host.Init());
    SceneObject::Create("l")->AddComponent<AppListener>();
    EXPECT_EQ(host.Run(), 0);
    EXPECT_EQ(host.framesRun(), 120);
    EXPECT_EQ(Time::frameCount(), 120);
    // 120 frames of 1/60 s make exactly 2 s, however long the run really takes.
    EXPECT_FLOAT_EQ(Time::time(), 2.0f);
    EXPECT_EQ(AppListener::log, std::vector<std::string>{"quit"});
}

TEST(Host, WindowEventsBecomePauseFocusAndQuit) {
    AppListener::log.clear();
    Host host(Headless(-1));
    ASSERT_TRUE(host.Init());
    SceneObject::Create("l")->AddComponent<AppListener>();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); // a second one changes nothing
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(host.Run(), 0);
    // Six events give five entries, because the repeated minimise adds no second "pause".
    EXPECT_EQ(AppListener::log, (std::vector<std::string>{"pause", "resume", "blur", "focus", "quit"}));
}

TEST(Host, SavesAScreenshotOfTheLastHeadlessFrame) {
    HostOptions o = Headless(3);
    o.screenshot = (std::filesystem::temp_directory_path() / "brimful-host-shot.png").string();
    // A file left by an earlier run would make the exists check pass without a save.
    std::filesystem::remove(o.screenshot);
    Host host(o);
    ASSERT_TRUE(host.Init());
    EXPECT_EQ(host.Run(), 0);
    EXPECT_TRUE(std::filesystem::exists(o.screenshot));
    EXPECT_GT(std::filesystem::file_size(o.screenshot), 100u);
    std::filesystem::remove(o.screenshot);
}

// A screenshot that does not reach the disk fails the run and says why: a full device, a missing folder.
TEST(Host, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const std::string missing =
        (std::filesystem::temp_directory_path() / "brimful-no-such-folder/shot.png").string();
    // /dev/full opens but refuses the data written to it, while the missing folder already fails
    // at opening, so both stages are covered.
    for (const std::string& path : {std::string("/dev/full"), missing}) {
        SCOPED_TRACE(path);
        Debug::ClearRecent();
        HostOptions o = Headless(2);
        o.screenshot = path;
        Host host(o);
        ASSERT_TRUE(host.Init());
        EXPECT_NE(host.Run(), 0);
        // The text is matched up to the colon after the path; the reason that follows is left
        // open.
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Screenshot failed: " + path + ": "));
        EXPECT_FALSE(Debug::Contains(LogLevel::Info, "Screenshot saved"));
    }
}

// "--frames N" quits after N frames: none at all for 0, and the quit is still sent.
TEST(Host, AFrameLimitOfZeroRunsNoFrame) {
    AppListener::log.clear();
    Host host(Headless(0));
    ASSERT_TRUE(host.Init());
    SceneObject::Create("l")->AddComponent<AppListener>();
    EXPECT_EQ(host.Run(), 0);
    EXPECT_EQ(host.framesRun(), 0);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(AppListener::log, std::vector<std::string>{"quit"});
}
