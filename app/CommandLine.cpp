/*
 * Turns the program's arguments into a CommandLine value and builds the help text. Parsing is one
 * pass from left to right that stops at the first problem, leaving a message in the error field
 * while options read earlier keep their values, so a caller has to look at error first. A scene
 * name is taken as given here; the list of names is used only for the help text.
 */
#include "CommandLine.h"

#include <charconv>

#include "DevScenes.h"

namespace app {

std::string Usage() {
    std::string scenes;
    for (const std::string& n : DevSceneNames())
        scenes += "    " + n + "\n";
    return "Usage: brimful [options]\n"
           "  --headless         run without a window, with fixed 1/60 s frames\n"
           "  --frames N         quit after N frames\n"
           "  --screenshot FILE  save a PNG of the last frame\n"
           "  --scene NAME       start in a development scene instead of the game\n"
           "  --data-dir DIR     keep saves and preferences in DIR\n"
           "  --overlay          start with the development overlay on (F1 switches it)\n"
           "  --help             show this text\n"
           "Development scenes (--scene NAME):\n" +
           scenes;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    // Takes the index by reference, so a value that is found is also consumed and the loop does
    // not read it again as an option. An argument starting with "--" counts as the next option:
    // "--scene --overlay" reports that --scene needs a value. A single dash passes, so "--frames
    // -5" gets as far as the number check.
    auto value = [&](std::size_t& i, const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
            cl.error = flag + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (std::size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--overlay") {
            cl.overlay = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--frames") {
            if (const std::string* v = value(i, a)) {
                int n = -1;
                auto r = std::from_chars(v->data(), v->data() + v->size(), n);
                // The whole text has to be a number: "12x" stops at the x, an empty value or one
                // too large for an int sets an error code, and "-5" parses but is below zero.
                if (r.ec != std::errc() || r.ptr != v->data() + v->size() || n < 0)
                    cl.error = "--frames needs a whole number of frames, not '" + *v + "'";
                else
                    cl.frames = n;
            }
        } else if (a == "--screenshot") {
            if (const std::string* v = value(i, a)) {
                if (v->empty())
                    cl.error = "--screenshot needs a file name, not an empty name";
                else
                    cl.screenshot = *v;
            }
        } else if (a == "--scene") {
            // An empty name would quietly start the game instead.
            if (const std::string* v = value(i, a)) {
                if (v->empty())
                    cl.error = "--scene needs a scene name, not an empty name";
                else
                    cl.scene = *v;
            }
        } else if (a == "--data-dir") {
            if (const std::string* v = value(i, a)) {
                // An empty name would quietly leave the saves in the per-user folder.
                if (v->empty())
                    cl.error = "--data-dir needs a folder, not an empty name";
                else
                    cl.dataDir = *v;
            }
        } else {
            cl.error = "unknown option '" + a + "'";
        }
    }
    // No frame is drawn before quitting: there would be nothing to take a picture of.
    if (cl.error.empty() && cl.frames == 0 && !cl.screenshot.empty())
        cl.error = "--screenshot needs at least one frame; --frames 0 draws none";
    return cl;
}

} // namespace app
