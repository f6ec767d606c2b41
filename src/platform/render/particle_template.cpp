// particle_template.cpp -- curves and the effect files.
#include "platform/render/particle_template.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/render/json_fields.h"

namespace gr {

// Reads effect files into ParticleTemplate objects, keeps them by name, and evaluates their colour
// and size curves over a particle's life. loadDirectory() passes each JSON file to loadFile(),
// which runs parseEffect() on every entry and stores the result with add(). The parsing helpers
// report bad values by throwing JsonFieldError with the path of the field; loadFile() catches it
// and returns the message, so callers see an error string that is empty on success. Values the
// emitter depends on, such as a positive lifetime and sorted bursts, are settled during parsing.
Color ParticleTemplate::colorAt(float t) const {
  if (colorOverLife.empty()) return Color(1.0f);
  if (colorOverLife.size() == 1) return colorOverLife[0];
  // Colours are spaced evenly over life. With three colours, t = 0.75 gives x = 1.5, halfway
  // between the second and the third.
  const float x = clamp01(t) * float(colorOverLife.size() - 1);
  // At t = 1, x is the last index; capping i one lower keeps i + 1 in range and gives the last
  // colour full weight.
  const auto i = std::min(std::size_t(x), colorOverLife.size() - 2);
  return glm::mix(colorOverLife[i], colorOverLife[i + 1], x - float(i));
}

float ParticleTemplate::sizeAt(float t) const {
  return sizeOverLife.x + (sizeOverLife.y - sizeOverLife.x) * clamp01(t);
}

namespace {

// Maps a text field to a value through a table. An empty name takes the fallback; any other must
// match an entry exactly, or it throws.
template <class E>
E pick(const JsonFields& f, const char* key, E fallback, std::initializer_list<std::pair<const char*, E>> table) {
  const std::string name = f.text(key, "");
  if (name.empty()) return fallback;
  for (const auto& [n, e] : table)
    if (name == n) return e;
  throw JsonFieldError(f.path(key) + ": unknown value \"" + name + "\"");
}

// A missing key keeps the fallback, but a key that is present must hold at least one colour.
std::vector<Color> colors(const JsonFields& f, const char* key, std::vector<Color> fallback) {
  const auto* v = f.find(key);
  if (!v) return fallback;
  if (!v->is_array() || v->empty()) throw JsonFieldError(f.path(key) + ": expected a list of colours");
  std::vector<Color> out;
  for (std::size_t i = 0; i < v->size(); ++i) out.push_back(parseColor((*v)[i], f.path(key) + "/" + std::to_string(i)));
  return out;
}

std::vector<ParticleBurst> bursts(const JsonFields& f) {
  std::vector<ParticleBurst> out;
  const auto* v = f.find("bursts");
  if (!v) return out;
  if (!v->is_array()) throw JsonFieldError(f.path("bursts") + ": expected a list of bursts");
  for (std::size_t i = 0; i < v->size(); ++i) {
    JsonFields b((*v)[i], f.path("bursts") + "/" + std::to_string(i));
    b.onlyKeys({"time", "count", "cluster"});
    ParticleBurst burst;
    burst.time = b.number("time", 0.0f);
    burst.count = b.integer("count", 10);
    burst.cluster = b.boolean("cluster", false);
    if (burst.count < 0) throw JsonFieldError(b.path("count") + ": must not be negative");
    out.push_back(burst);
  }
  // The emitter walks the bursts with a single index and stops at the first one not yet due, so an
  // unsorted early burst would wait behind a later one. The stable sort keeps bursts of equal time
  // in file order.
  std::stable_sort(out.begin(), out.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  return out;
}

ParticleTemplate parseEffect(const std::string& name, const nlohmann::json& j, const std::string& where) {
  JsonFields f(j, where);
  f.onlyKeys({"duration", "loop",      "space",        "maxParticles", "bursts",        "rate",      "lifetime",
              "speed",    "size",      "sizeOverLife", "spin",         "colorOverLife", "palette",   "gravity",
              "drag",     "intensity", "shape",        "radius",       "boxSize",       "coneAngle", "fromSurface",
              "upward",   "sprite",    "blend",        "stretch"});
  ParticleTemplate t;
  t.name = name;
  // Kept above zero because a looping emitter subtracts the duration from its clock to start the
  // next pass.
  t.duration = std::max(0.01f, f.number("duration", t.duration));
  t.loop = f.boolean("loop", t.loop);
  t.worldSpace = pick(f, "space", true, {{"world", true}, {"local", false}});
  t.maxParticles = std::max(1, f.integer("maxParticles", t.maxParticles));
  t.bursts = bursts(f);
  t.rate = std::max(0.0f, f.number("rate", t.rate));
  t.lifetime = f.range("lifetime", t.lifetime);
  // collect() divides age by lifetime, so zero must not get through.
  if (t.lifetime.x <= 0.0f || t.lifetime.y < t.lifetime.x)
    throw JsonFieldError(f.path("lifetime") + ": needs 0 < min <= max");
  t.speed = f.range("speed", t.speed);
  t.size = f.range("size", t.size);
  t.sizeOverLife = f.range("sizeOverLife", t.sizeOverLife);
  t.spin = f.range("spin", t.spin);
  t.colorOverLife = colors(f, "colorOverLife", t.colorOverLife);
  // Without a palette the list stays empty, and the emitter leaves particles with a white tint.
  t.palette = colors(f, "palette", {});
  t.gravity = f.number("gravity", t.gravity);
  t.drag = std::max(0.0f, f.number("drag", t.drag));
  t.intensity = f.number("intensity", t.intensity);
  t.shape = pick(f, "shape", t.shape,
                 {{"point", EmitShape::Point},
                  {"sphere", EmitShape::Sphere},
                  {"hemisphere", EmitShape::Hemisphere},
                  {"box", EmitShape::Box},
                  {"circle", EmitShape::Circle},
                  {"cone", EmitShape::Cone}});
  t.radius = f.number("radius", t.radius);
  t.boxSize = f.vec3("boxSize", t.boxSize);
  t.coneAngle = f.number("coneAngle", t.coneAngle);
  t.fromSurface = f.boolean("fromSurface", t.fromSurface);
  t.upward = f.number("upward", t.upward);
  t.sprite = pick(f, "sprite", t.sprite,
                  {{"soft", ParticleSprite::Soft},
                   {"spark", ParticleSprite::Spark},
                   {"star", ParticleSprite::Star},
                   {"shard", ParticleSprite::Shard},
                   {"ring", ParticleSprite::Ring},
                   {"square", ParticleSprite::Square}});
  t.blend = pick(f, "blend", t.blend, {{"additive", ParticleBlend::Additive}, {"alpha", ParticleBlend::Alpha}});
  t.stretch = f.number("stretch", t.stretch);
  if (t.bursts.empty() && t.rate <= 0.0f)
    throw JsonFieldError(where + ": an effect needs \"bursts\" or a \"rate\" above 0, or it emits nothing");
  return t;
}

}  // namespace

void ParticleLibrary::add(ParticleTemplate t) {
  // Copied first, because t is moved from in the next statement.
  auto name = t.name;
  // Storing under an existing name destroys the old template, and emitters keep raw pointers to
  // templates. loadFile() refuses duplicates before it gets here.
  templates_[name] = std::make_unique<ParticleTemplate>(std::move(t));
}

// The pointer stays valid while other effects are added, since each template has its own
// allocation; it is null for an unknown name.
const ParticleTemplate* ParticleLibrary::find(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

// Effects are added one by one, so those parsed before a bad entry remain in the library when an
// error is returned.
std::string ParticleLibrary::loadFile(const std::string& path) {
  try {
    const nlohmann::json doc = readJsonFile(path);
    JsonFields top(doc, path + ": ");
    top.onlyKeys({"effects"});
    const auto* list = top.find("effects");
    if (!list || !list->is_object()) throw JsonFieldError(path + ": /effects: expected an object of effects");
    for (auto it = list->begin(); it != list->end(); ++it) {
      // The lookup covers the whole library, so a name already loaded from another file is refused
      // too.
      if (find(it.key())) throw JsonFieldError(path + ": /effects/" + it.key() + ": effect defined twice");
      add(parseEffect(it.key(), it.value(), path + ": /effects/" + it.key()));
    }
  } catch (const JsonFieldError& e) {
    return std::string("particles: ") + e.what();
  }
  return {};
}

// Loads the .json files directly inside the folder, without descending into subfolders, and stops
// at the first file that fails; files loaded before it stay loaded.
std::string ParticleLibrary::loadDirectory(const std::string& dir) {
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path().string());
  // If the folder cannot be opened, the iterator starts at its end and the loop does not run, so
  // the error is checked here.
  if (ec) return "particles: cannot read the folder " + dir + ": " + ec.message();
  // Directory order is unspecified; sorting makes the load order, and so the first error reported,
  // repeatable.
  std::sort(files.begin(), files.end());
  for (const auto& file : files)
    if (auto error = loadFile(file); !error.empty()) return error;
  return {};
}

}  // namespace gr
