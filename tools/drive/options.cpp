/*
 * Turns the command line into an Options value and holds the text that --help shows. Parse walks
 * the words once from left to right; an option that needs a value takes the following word, and
 * numbers pass through NumberFor, which checks their range. What is not understood ends the parse
 * with an ArgumentError, so a caller gets complete Options or none. Nothing is acted on here: even
 * --help only sets a flag for the caller to read.
 */
#include "drive/options.h"

#include "engine/core/error.h"

namespace qlor::drive {
namespace {

// Shown both by Help and by the error for an unexpected word. Nothing ties it to the branches of
// Parse, so a new option has to be added in both places.
constexpr std::string_view kUsage =
    "qlor-drive [--help] [--data DIR] [--seed N] [--rate HZ] [--size WxH] [--stereo] [--no-gl] [--precompile] [--wav "
    "FILE] "
    "[--scene "
    "sample|startup|behaviours|orbit|terrain-preview|terrain-origin|flat-world] [SCRIPT]";

// A raw string, printed as it stands, so its line breaks and indentation are what the user sees.
// Commands are registered elsewhere through Player::AddCommand, so a change to one needs a
// matching change here.
constexpr std::string_view kHelp = R"(Plays the game from a script, one command a line; # starts a comment.

  wait SECONDS                  run frames
  until FIELD OP VALUE [SECS]   run frames until a report field is =, !=, < or > the value, or has an item
  expect FIELD OP VALUE         fail unless it holds now
  set PATH VALUE, get PATH [V]  write, or print or check, a setting by model path
  action NAME                   fire a global action
  click LABEL                   aim the controller at the visible widget with that text and pull the trigger
  point YAW PITCH               aim the controller's ray, in degrees right and up from straight ahead, and run
                                a frame
  point FIELD                   the same along a report field that holds [yaw, pitch]: sunRing, pointer
  point NAME                    the same at the visible widget with that text, disabled or not, or at a shown
                                graphic of that name that hears the pointer (a badge)
  drag RIGHT UP SECONDS [hold]  hold the trigger and sweep the ray by these degrees, evenly, then let go; with
                                "hold" the trigger stays held, and the next drag goes on from there
  aim LATITUDE LONGITUDE [M]    aim the controller at a place on the planet, in degrees and metres above the
                                ellipsoid (default 0), and run a frame; "press Trigger" then clicks what is there
  press One|Two|Trigger         a button, down for one frame
  grab PITCH ROLL, release      hold the trigger with the controller turned by these degrees
  thumb X Y, look YAW PITCH     thumbstick; head direction in degrees
  unmount, mount                headset off and on
  shot FILE.png                 what the player sees
  measure FRAMES                draw and time that many frames: frameMillis (mean), frameMillisP99, and the same
                                in the main thread's processor time (frameCpuMillis, frameCpuMillisP99), the
                                whole process's processor time with a software driver's threads (frameProcessMillis,
                                mean), drawCalls and triangles (the largest frame, all cameras and eyes); and the planet's share,
                                all on the scenery layer (terrain, sky, stars, airfields): planetMillis, the mean
                                main-thread time of its components' frame callbacks and of gathering and
                                submitting its draws, and planetDrawCalls and planetTriangles (largest frame)
  profile FRAMES                draw that many frames, timing each camera on its own (cameraMillis)
  roam MOVES [trace]            a random player, chosen by --seed: clicks on what is offered, buttons, keys,
                                grabs, the thumbstick, head turns, sweeps of the ray, unmounting, waits. It fails
                                on a logged error, a picture left black or frames that stop, naming the seed and
                                the last moves, and prints one line of JSON about the run; "trace" logs
                                every move
  report                        one line of JSON with every field
                                (pointer and sunRing are [yaw, pitch] in degrees; flightTicks is the next
                                flight's date and time in UTC ticks; switched tells, by setting, whether
                                what its display switches turn on is on)
)";

// Both bounds are inclusive, and text that is no number gets the same error as a number out of
// range: "--rate 5" ends in: --rate can't be "5".
template <class Number>
Number NumberFor(std::string_view option, std::string_view text, Number least, Number most) {
    const auto number = ParseNumber<Number>(text);
    // A float NaN would fail these comparisons and so be refused as well.
    if (number && *number >= least && *number <= most) return *number;
    throw ArgumentError("{0} can't be \"{1}\"", option, text);
}

}  // namespace

std::string_view Options::Help() {
    // Static, because the caller gets only a view: the string must outlive the call. It is put
    // together once, on the first call.
    static const std::string help = Format("Usage: {0}\n\n{1}", kUsage, kHelp);
    return help;
}

// The span must not include the program's own name, which would be taken for the script. An option
// that is absent keeps its default from the struct, and one given twice keeps the last value.
Options Options::Parse(std::span<const char* const> arguments) {
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string_view word = *next++;
        // Advances the same iterator as the loop, so the value is not read again as an option. The
        // word is taken as it stands, even if it begins with a dash.
        const auto value = [&]() -> std::string_view {
            return next != arguments.end() ? *next++ : throw ArgumentError("{0} needs a value", word);
        };
        if (word == "--data") {
            options.data = value();
        } else if (word == "--wav") {
            options.wav = value();
        } else if (word == "--scene") {
            options.scene = value();
        } else if (word == "--seed") {
            // The type is spelled out because the two bounds have different types, from which the
            // template could not deduce one.
            options.seed = NumberFor<std::uint64_t>(word, value(), 0, UINT64_MAX);
        } else if (word == "--rate") {
            // The lower bound also keeps the rate above zero, which matters because Player divides
            // by it to get the length of a frame.
            options.rate = NumberFor<float>(word, value(), 10, 1000);
        } else if (word == "--size") {
            const std::string_view size = value();
            // For "1280x720" the cross is at 4, so the width is read from "1280" and the height
            // from "720", which starts at 5.
            const std::size_t cross = size.find('x');
            options.width = NumberFor(word, size.substr(0, cross), 16, 8192);
            // Without a cross, npos + 1 would wrap to 0 and the whole word would be read again as
            // the height, making "640" mean 640 by 640; hence the separate case.
            options.height = NumberFor(word, cross == size.npos ? "" : size.substr(cross + 1), 16, 8192);
        } else if (word == "--stereo") {
            options.stereo = true;
        } else if (word == "--help") {
            options.help = true;
        } else if (word == "--no-gl") {
            options.noGl = true;
        } else if (word == "--precompile") {
            options.precompile = true;
        } else if (!word.starts_with('-') && options.script.empty()) {
            options.script = word;
        } else {
            throw ArgumentError("Unexpected {0}. Usage: {1}", word, kUsage);
        }
    }
    return options;
}

}  // namespace qlor::drive
