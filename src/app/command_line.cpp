// command_line.cpp -- flag parsing. Every flag is listed once, in the table below.
#include "command_line.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "help_text.h"

namespace gr::app {

const char* usage() {
  return kHelpText;
}

const char* version() {
  return kVersion;
}

namespace {
// The whole string must be a base-ten number: from_chars stops at the first character it cannot
// use, so "12x" yields 12 but leaves r.ptr one short of the end and fails. Leading spaces, a plus
// sign, empty text and values too big for long fail too.
bool toLong(const std::string& s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// stod throws on text that is no number or is out of range, and the catch turns both into false.
// Comparing `used` with the length rejects trailing text: "1.5s" uses 3 of 4 characters. "inf" and
// "nan" do parse, so a caller that needs a finite number must test for it.
bool toDouble(const std::string& s, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}
}  // namespace

// Works in two passes: the loop fills `o` from left to right, then the checks below it judge
// combinations, which need every flag to have been read because flags may come in any order. The
// first problem found ends the parse. A repeated flag overwrites its earlier value.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  using Setter = std::function<bool(const std::string&)>;
  // Setters write into `o` first and judge afterwards. A refused value never reaches the caller,
  // because false makes the loop return nullopt.
  const std::map<std::string, Setter> valued = {
      {"--level",
       [&](const std::string& v) {
         o.level = v;
         return !v.empty();
       }},
      {"--scene",
       [&](const std::string& v) {
         o.scene = v;
         return !v.empty();
       }},
      {"--frames", [&](const std::string& v) { return toLong(v, o.frames) && o.frames >= 0; }},
      {"--seconds",
       [&](const std::string& v) { return toDouble(v, o.seconds) && std::isfinite(o.seconds) && o.seconds >= 0; }},
      {"--report",
       [&](const std::string& v) {
         o.report = v;
         return !v.empty();
       }},
      {"--out",
       [&](const std::string& v) {
         o.out = v;
         return !v.empty();
       }},
      {"--replay",
       [&](const std::string& v) {
         o.replay = v;
         return !v.empty();
       }},
      {"--record-route",
       [&](const std::string& v) {
         o.recordRoute = v;
         return !v.empty();
       }},
      {"--speed",
       [&](const std::string& v) {
         // Exact comparison works here because all four speeds are exact in binary; "3" parses but
         // is refused.
         return toDouble(v, o.replaySpeed) &&
                (o.replaySpeed == 0.5 || o.replaySpeed == 1.0 || o.replaySpeed == 2.0 || o.replaySpeed == 4.0);
       }},
      {"--screenshot",
       [&](const std::string& v) {
         o.screenshot = v;
         return !v.empty();
       }},
      {"--data-dir",
       [&](const std::string& v) {
         o.dataDir = v;
         return !v.empty();
       }},
      {"--content",
       [&](const std::string& v) {
         o.contentDir = v;
         return !v.empty();
       }},
      {"--width",
       [&](const std::string& v) {
         long w;
         // The order matters: `w` is unset until toLong succeeds, and the range test comes before
         // the narrowing to int. The comma makes the last term true rather than the assigned
         // width.
         return toLong(v, w) && w >= 64 && w <= 16384 && (o.width = static_cast<int>(w), true);
       }},
      {"--height",
       [&](const std::string& v) {
         long h;
         return toLong(v, h) && h >= 64 && h <= 16384 && (o.height = static_cast<int>(h), true);
       }},
      {"--ads",
       [&](const std::string& v) {
         o.ads = v;
         return v == "normal" || v == "instant" || v == "off";
       }},
  };
  // The pointers aim into `o`, so a match sets its field directly. Finding --help does not stop
  // the parse; a bad argument after it still fails.
  const std::map<std::string, bool*> flags = {
      {"--headless", &o.headless}, {"--autoplay", &o.autoplay}, {"--loop", &o.loop}, {"--fullscreen", &o.fullscreen},
      {"--mute", &o.mute},         {"--help", &o.help},         {"-h", &o.help},     {"--version", &o.version},
  };
  // Both tables are searched before anything is treated as a subcommand argument, so a known flag
  // after "prefs" still sets its option and does not land in `subcommand`.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (auto f = flags.find(a); f != flags.end()) {
      *f->second = true;
      // "--autoplay gold": a route name may follow (a lower-case word that is no command).
      const bool routeNext = a == "--autoplay" && i + 1 < args.size() && !args[i + 1].empty() &&
                             args[i + 1].find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos &&
                             args[i + 1] != "prefs" && args[i + 1] != "sound" && args[i + 1] != "level";
      // Taking the route advances `i`, so the word is not read again as a command. "--autoplay
      // gold" sets the route, while "--autoplay level" leaves "level" to start a subcommand.
      if (routeNext) o.autoplayRoute = args[++i];
    } else if (auto v = valued.find(a); v != valued.end()) {
      // Whatever follows is the value, even with a leading dash: "--seconds -1" reaches its setter
      // and is refused there as a bad value.
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      if (!v->second(args[++i])) {
        error = "bad value for " + a + ": \"" + args[i] + "\"";
        return std::nullopt;
      }
    } else if (o.subcommand.empty() && (a.rfind("--", 0) == 0 || (a.size() > 1 && a[0] == '-'))) {
      error = "unknown option " + a;
      return std::nullopt;
    } else if (o.subcommand.empty() && a != "prefs" && a != "sound" && a != "level") {
      error = "unknown command \"" + a + "\"";
      return std::nullopt;
    } else {
      // The first word stored is one of the three commands. After that the two tests above no
      // longer apply, so "prefs --x" keeps "--x" in order for the command to interpret.
      o.subcommand.push_back(a);
    }
  }
  if (o.loop && !o.autoplay) {
    error = "--loop needs --autoplay";
    return std::nullopt;
  }
  if (!o.replay.empty() && (!o.level.empty() || !o.scene.empty() || o.autoplay)) {
    error = "--replay plays its own level: it cannot go with --level, --scene or --autoplay";
    return std::nullopt;
  }
  if (!o.recordRoute.empty() && (!o.replay.empty() || o.loop)) {
    error = "--record-route records one level run: it cannot go with --replay or --loop";
    return std::nullopt;
  }
  // Compares with the default, so "--speed 1" without --replay passes.
  if (o.replaySpeed != 1.0 && o.replay.empty()) {
    error = "--speed sets a replay's speed: it goes with --replay";
    return std::nullopt;
  }
  if (!o.level.empty() && !o.scene.empty()) {
    error = "--level and --scene cannot be used together";
    return std::nullopt;
  }
  return o;
}

}  // namespace gr::app
