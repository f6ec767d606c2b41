// animator_controller.cpp -- parsing controller files and sampling tracks.
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/anim/animated_property.h"
#include "platform/core/json_document.h"

namespace gr {

namespace {

using json = nlohmann::json;

// Turns a controller's JSON into clips, parameters and transitions, and computes the eased value
// of a track at a given time. AnimationLibrary::find looks in its cache, then reads the file and
// passes the document to parseAnimatorController, which drives a Parser through parameters, clips,
// start and transitions. That order matters, because the start state and the transitions are
// checked against the clips and parameters already stored. Parsing stops at the first problem,
// which is reported with its JSON path. Sampling needs no parser state: AnimationTrack::sample
// finds the two keys around a time and blends them through applyEase.
constexpr std::pair<Ease, const char*> kEaseNames[] = {
    {Ease::Linear, "linear"},   {Ease::Smooth, "smooth"}, {Ease::EaseIn, "easeIn"},
    {Ease::EaseOut, "easeOut"}, {Ease::Back, "back"},     {Ease::Step, "step"},
};

// Recursive-descent reader in which a method returns false once something is wrong, and callers
// pass that straight up. It holds the caller's error string by reference, so it must not outlive
// that string.
struct Parser {
  std::string where;
  std::string& error;

  // Keeps only the first message, so an inner, more exact complaint survives when an outer caller
  // fails again with a general one. The caller must therefore hand over an empty error string, or
  // its old text stays. The constant false lets callers write "return fail(...)".
  bool fail(const std::string& path, const std::string& what) {
    if (error.empty()) error = (where.empty() ? "" : where + ": ") + path + ": " + what;
    return false;
  }
  // Proves that j is an object and rejects misspelt keys instead of ignoring them. Methods that
  // read named members call it first.
  bool keys(const json& j, const std::string& path, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) return fail(path, "expected an object, found " + jsonExcerpt(j));
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }))
        return fail(path, "unknown key \"" + it.key() + "\"");
    return true;
  }
  bool number(const json& j, const std::string& path, float& out) {
    const auto v = jsonFloat(j);
    // Tells a number that does not fit a float from a value that is no number at all; out is
    // written only on success.
    if (!v) return fail(path, (j.is_number() ? "number out of range: " : "expected a number, found ") + jsonExcerpt(j));
    out = *v;
    return true;
  }
  bool boolean(const json& j, const std::string& path, bool& out) {
    if (!j.is_boolean()) return fail(path, "expected true or false, found " + jsonExcerpt(j));
    out = j.get<bool>();
    return true;
  }
  bool string(const json& j, const std::string& path, std::string& out) {
    if (!j.is_string()) return fail(path, "expected a string, found " + jsonExcerpt(j));
    out = j.get<std::string>();
    return true;
  }

  // Converts "#rrggbb" or "#rrggbbaa" to four floats. Red, green and blue go from sRGB to linear,
  // while alpha is only scaled. "#ff8000" gives 255, 128, 0 and so about 1, 0.216, 0, with alpha
  // 1.
  bool colour(const std::string& s, const std::string& path, float* out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
      return fail(path, "expected a colour \"#rrggbb\", found \"" + s + "\"");
    // Alpha starts at 255 so that the six-digit form, whose loop runs for k = 0 to 2 only, comes
    // out opaque.
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t k = 0; k * 2 + 1 < s.size(); ++k) {
      auto r = std::from_chars(s.data() + 1 + k * 2, s.data() + 3 + k * 2, v[k], 16);
      // from_chars stops quietly at the first non-hex character, so "1g" would pass as 1 without
      // the check that both digits were used.
      if (r.ec != std::errc() || r.ptr != s.data() + 3 + k * 2) return fail(path, "bad hex digits in \"" + s + "\"");
    }
    for (int i = 0; i < 3; ++i) {
      const float f = float(v[i]) / 255.0f;
      out[i] = f <= 0.04045f ? f / 12.92f : std::pow((f + 0.055f) / 1.055f, 2.4f);
    }
    out[3] = float(v[3]) / 255.0f;
    return true;
  }

  // Fills exactly `components` floats. A single number or boolean is copied to each of them, so
  // 1.1 on a three-component property gives 1.1, 1.1, 1.1; an array must match the count exactly.
  bool value(const json& j, const std::string& path, int components, float* out) {
    if (j.is_number()) {
      float v = 0.0f;
      if (!number(j, path, v)) return false;
      for (int i = 0; i < components; ++i) out[i] = v;
      return true;
    }
    if (j.is_boolean()) {
      for (int i = 0; i < components; ++i) out[i] = j.get<bool>() ? 1.0f : 0.0f;
      return true;
    }
    // Colours need at least three components. With three, the alpha is parsed and checked but then
    // dropped, which is why a local array of four receives the result.
    if (j.is_string() && components >= 3) {
      float c[4];
      if (!colour(j.get<std::string>(), path, c)) return false;
      for (int i = 0; i < components; ++i) out[i] = c[i];
      return true;
    }
    if (!j.is_array() || int(j.size()) != components)
      return fail(path,
                  "expected " + std::to_string(components) + " numbers for this property, found " + jsonExcerpt(j));
    for (int i = 0; i < components; ++i)
      if (!number(j[i], path + "[" + std::to_string(i) + "]", out[i])) return false;
    return true;
  }

  // Fills t from one track object. The property has to be resolved before the keys are read, since
  // its component count decides how many numbers a key value must have.
  bool track(const json& j, const std::string& path, AnimationTrack& t) {
    if (!keys(j, path, {"target", "property", "ease", "relative", "keys"})) return false;
    // The contains() test must come before the lookup: operator[] on a const json object has
    // undefined behaviour for a missing key.
    if (j.contains("target") && !string(j["target"], path + ".target", t.target)) return false;
    // ".", "" and a left-out target all end up as the empty string, so later code has one form to
    // test for the animator's own object.
    if (t.target == ".") t.target.clear();
    std::string prop;
    if (!j.contains("property") || !string(j["property"], path + ".property", prop))
      return fail(path, "a track needs a \"property\"");
    t.property = findAnimatedProperty(prop);
    if (!t.property)
      return fail(path + ".property", "unknown property \"" + prop + "\" (known: " + animatedPropertyNames() + ")");
    if (j.contains("ease")) {
      std::string e;
      if (!string(j["ease"], path + ".ease", e)) return false;
      auto it =
          std::find_if(std::begin(kEaseNames), std::end(kEaseNames), [&](const auto& p) { return e == p.second; });
      if (it == std::end(kEaseNames))
        return fail(path + ".ease", "unknown ease \"" + e + "\" (linear, smooth, easeIn, easeOut, back, step)");
      t.ease = it->first;
    }
    if (j.contains("relative") && !boolean(j["relative"], path + ".relative", t.relative)) return false;
    // An empty list is refused here, and clip() relies on that when it calls keys.back() on each
    // track.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
      return fail(path + ".keys", "expected a list of [time, value] keys");
    for (std::size_t i = 0; i < j["keys"].size(); ++i) {
      const json& k = j["keys"][i];
      const std::string kp = path + ".keys[" + std::to_string(i) + "]";
      if (!k.is_array() || k.size() != 2) return fail(kp, "expected [time, value], found " + jsonExcerpt(k));
      Keyframe key;
      if (!number(k[0], kp + "[0]", key.time) || !value(k[1], kp + "[1]", t.property->components, key.value))
        return false;
      // Sampling does a binary search, so times may not go backwards. Equal times are allowed and
      // make a jump: with [0.5, 1] followed by [0.5, 3], the value heads for 1 before 0.5 and
      // continues from 3 at 0.5.
      if (!t.keys.empty() && key.time < t.keys.back().time) return fail(kp, "keys must be in time order");
      t.keys.push_back(key);
    }
    return true;
  }

  // Fills e from one event object. If keys() already recorded an unknown key, that message is kept
  // over the general one here.
  bool event(const json& j, const std::string& path, AnimationEvent& e) {
    if (!keys(j, path, {"time", "method", "arg"}) || !j.contains("time") || !j.contains("method"))
      return fail(path, "an event needs \"time\" and \"method\"");
    if (!number(j["time"], path + ".time", e.time) || !string(j["method"], path + ".method", e.method)) return false;
    if (j.contains("arg")) {
      // The order of the tests decides the stored type. Whole numbers within int range are tried
      // before floats, because jsonFloat would take them too and the argument would become a
      // float; larger ones fall through to the float case.
      const json& a = j["arg"];
      if (a.is_boolean())
        e.arg = a.get<bool>();
      else if (const auto whole = jsonWhole(a, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        e.arg = static_cast<int>(*whole);
      else if (const auto f = jsonFloat(a))
        e.arg = *f;
      else if (a.is_string())
        e.arg = a.get<std::string>();
      else
        return fail(path + ".arg", "expected a number, a boolean or a string");
    }
    return true;
  }

  // Reads one clip and checks its numbers last, when a length left out of the file has been worked
  // out from the tracks and events.
  bool clip(const json& j, const std::string& path, AnimationClip& c) {
    if (!keys(j, path, {"length", "speed", "loop", "tracks", "events"})) return false;
    bool hasLength = j.contains("length");
    if (hasLength && !number(j["length"], path + ".length", c.length)) return false;
    if (j.contains("speed") && !number(j["speed"], path + ".speed", c.speed)) return false;
    if (j.contains("loop") && !boolean(j["loop"], path + ".loop", c.loop)) return false;
    if (j.contains("tracks")) {
      if (!j["tracks"].is_array()) return fail(path + ".tracks", "expected a list of tracks");
      for (std::size_t i = 0; i < j["tracks"].size(); ++i) {
        AnimationTrack t;
        if (!track(j["tracks"][i], path + ".tracks[" + std::to_string(i) + "]", t)) return false;
        c.tracks.push_back(std::move(t));
      }
    }
    if (j.contains("events")) {
      if (!j["events"].is_array()) return fail(path + ".events", "expected a list of events");
      for (std::size_t i = 0; i < j["events"].size(); ++i) {
        AnimationEvent e;
        if (!event(j["events"][i], path + ".events[" + std::to_string(i) + "]", e)) return false;
        c.events.push_back(std::move(e));
      }
      // The stable sort keeps events with the same time in the order of the file.
      std::stable_sort(c.events.begin(), c.events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    // Without a length, the clip ends at its latest key or event: tracks ending at 0.5 and 1 with
    // an event at 1.2 give 1.2. A lone key at 0 gives 0, which is accepted unless the clip loops.
    if (!hasLength) {
      for (const auto& t : c.tracks) c.length = std::max(c.length, t.keys.back().time);
      for (const auto& e : c.events) c.length = std::max(c.length, e.time);
    }
    if (c.length < 0.0f) return fail(path + ".length", "must not be negative");
    if (c.speed <= 0.0f) return fail(path + ".speed", "must be positive");
    if (c.loop && c.length <= 0.0f) return fail(path, "a looping clip needs a length above 0");
    return true;
  }

  // Reads one transition and resolves its names against ac, so ac must already hold all clips and
  // parameters.
  bool transition(const json& j, const std::string& path, const AnimatorController& ac, AnimatorTransition& t) {
    if (!keys(j, path, {"from", "to", "trigger", "when", "atEnd", "canRestart"})) return false;
    if (j.contains("from") && !string(j["from"], path + ".from", t.from)) return false;
    // Both "any" and a missing "from" become the empty string, which also skips the clip lookup
    // below.
    if (t.from == "any") t.from.clear();
    if (!j.contains("to") || !string(j["to"], path + ".to", t.to)) return fail(path, "a transition needs \"to\"");
    if (!ac.clip(t.to)) return fail(path + ".to", "no clip named \"" + t.to + "\"");
    if (!t.from.empty() && !ac.clip(t.from)) return fail(path + ".from", "no clip named \"" + t.from + "\"");
    if (j.contains("trigger")) {
      if (!string(j["trigger"], path + ".trigger", t.trigger)) return false;
      auto p = ac.parameters.find(t.trigger);
      if (p == ac.parameters.end() || p->second.type != AnimatorParameter::Type::Trigger)
        return fail(path + ".trigger", "no trigger parameter \"" + t.trigger + "\"");
    }
    if (j.contains("when")) {
      if (!j["when"].is_object()) return fail(path + ".when", "expected {\"Param\": true|false}");
      for (auto it = j["when"].begin(); it != j["when"].end(); ++it) {
        auto p = ac.parameters.find(it.key());
        if (p == ac.parameters.end() || p->second.type != AnimatorParameter::Type::Bool)
          return fail(path + ".when", "no bool parameter \"" + it.key() + "\"");
        bool v = false;
        if (!boolean(it.value(), path + ".when." + it.key(), v)) return false;
        t.when.emplace_back(it.key(), v);
      }
    }
    if (j.contains("atEnd") && !boolean(j["atEnd"], path + ".atEnd", t.atEnd)) return false;
    if (j.contains("canRestart") && !boolean(j["canRestart"], path + ".canRestart", t.canRestart)) return false;
    // An empty "when" object counts as no condition, and "atEnd": false does not count either.
    if (t.trigger.empty() && t.when.empty() && !t.atEnd)
      return fail(path, "a transition needs a trigger, a \"when\" or \"atEnd\"");
    return true;
  }

  // Accepts "trigger", "bool" or {"bool": true}; only the last form sets a default, the others
  // start as false.
  bool parameters(const json& j, AnimatorController& ac) {
    if (!j.is_object()) return fail("parameters", "expected {\"Name\": \"trigger\"|\"bool\"}");
    for (auto it = j.begin(); it != j.end(); ++it) {
      AnimatorParameter p;
      const json& v = it.value();
      if (v == "trigger")
        p.type = AnimatorParameter::Type::Trigger;
      else if (v == "bool")
        p.type = AnimatorParameter::Type::Bool;
      else if (v.is_object() && v.size() == 1 && v.contains("bool") && v["bool"].is_boolean()) {
        p.type = AnimatorParameter::Type::Bool;
        p.defaultValue = v["bool"].get<bool>();
      } else {
        return fail("parameters." + it.key(), "expected \"trigger\", \"bool\" or {\"bool\": default}");
      }
      ac.parameters[it.key()] = p;
    }
    return true;
  }
};

}  // namespace

// Returns null for an unknown name. The pointer refers into the map, so it is valid only while the
// controller lives and keeps that entry.
const AnimationClip* AnimatorController::clip(const std::string& name) const {
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : &it->second;
}

// Maps progress 0..1 to a blend factor, clamping the input first. At 0.5, EaseIn gives 0.25,
// EaseOut 0.75 and Smooth 0.5.
float applyEase(Ease ease, float t) {
  t = clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::Smooth:
      return t * t * (3.0f - 2.0f * t);
    case Ease::EaseIn:
      return t * t;
    case Ease::EaseOut:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::Back: {
      // The curve starts at 0 and ends at 1 but goes past 1 on the way: at t = 0.5, u is -0.5 and
      // the result is about 1.088. Callers must not assume a factor of at most 1.
      const float c = 1.70158f, u = t - 1.0f;
      return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
    }
    case Ease::Step:
      return t < 1.0f ? 0.0f : 1.0f;
  }
  return t;
}

// Writes as many floats as the property has components, or one without a property, so out must
// have room for them. With no keys, out is left untouched.
void AnimationTrack::sample(float t, float* out) const {
  const int n = property ? property->components : 1;
  if (keys.empty()) return;
  if (t <= keys.front().time || keys.size() == 1) {
    std::copy(keys.front().value, keys.front().value + n, out);
    return;
  }
  if (t >= keys.back().time) {
    std::copy(keys.back().value, keys.back().value + n, out);
    return;
  }
  // Finds the first key later than t. The early returns above guarantee that t lies strictly
  // between the first and last key times, so both this key and the one before it exist.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  // The ease runs afresh between each pair of keys, not over the whole track. For keys [0, 0] and
  // [0.6, 1] with Smooth, t = 0.15 is a quarter of the span and gives 0.15625.
  const float u = applyEase(ease, span > 0.0f ? (t - a.time) / span : 1.0f);
  for (int i = 0; i < n; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
}

// Expects a fresh `out`: transitions are appended to what is there, and a failure leaves it partly
// filled.
bool parseAnimatorController(const json& doc, const std::string& where, AnimatorController& out, std::string& error) {
  Parser p{where, error};
  if (!p.keys(doc, "(top)", {"parameters", "start", "clips", "transitions"})) return false;
  if (doc.contains("parameters") && !p.parameters(doc["parameters"], out)) return false;
  if (!doc.contains("clips") || !doc["clips"].is_object()) return p.fail("clips", "expected {\"ClipName\": {...}}");
  for (auto it = doc["clips"].begin(); it != doc["clips"].end(); ++it) {
    AnimationClip c;
    c.name = it.key();
    if (!p.clip(it.value(), "clips." + it.key(), c)) return false;
    out.clips[it.key()] = std::move(c);
  }
  if (doc.contains("start")) {
    if (!p.string(doc["start"], "start", out.start)) return false;
    if (!out.clip(out.start)) return p.fail("start", "no clip named \"" + out.start + "\"");
  }
  if (doc.contains("transitions")) {
    if (!doc["transitions"].is_array()) return p.fail("transitions", "expected a list of transitions");
    for (std::size_t i = 0; i < doc["transitions"].size(); ++i) {
      AnimatorTransition t;
      if (!p.transition(doc["transitions"][i], "transitions[" + std::to_string(i) + "]", out, t)) return false;
      out.transitions.push_back(std::move(t));
    }
  }
  return true;
}

AnimationLibrary& AnimationLibrary::global() {
  // Built on the first call; C++ makes that initialisation happen once even when several threads
  // arrive together.
  static AnimationLibrary library;
  return library;
}

// Returns the cached controller, or loads and caches it; on failure it returns null with error
// set. Failures are not cached, so a later call tries the file again.
std::shared_ptr<const AnimatorController> AnimationLibrary::find(const std::string& contentDir, const std::string& name,
                                                                 std::string& error) {
  // The full path is the cache key, which keeps equal names in different content directories
  // apart; the short form is for messages.
  const std::string file = contentDir + "/animations/" + name + ".json";
  const std::string shown = "animations/" + name + ".json";
  {
    // The inner block releases the lock before the file is read. It also has to end before the
    // second lock below, since locking a std::mutex twice on one thread is not allowed.
    std::lock_guard lock(mutex_);
    auto it = byFile_.find(file);
    if (it != byFile_.end()) return it->second;
  }
  std::ifstream in(file);
  if (!in) {
    error = shown + ": no such animation file (animator controller \"" + name + "\")";
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  json doc;
  if (Result r = parseJsonText(text.str(), shown, doc); !r) {
    error = r.message();
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  if (!parseAnimatorController(doc, shown, *c, error)) return nullptr;
  std::lock_guard lock(mutex_);
  byFile_[file] = c;
  return c;
}

}  // namespace gr
