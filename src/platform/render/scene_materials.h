// scene_materials.h -- the materials a scene file names, found before it is built.
//
// A scene names its materials in component fields of every kind (a renderer's own,
// a generated slab's trim, an override inside a template), so the file is read as
// text: every string in it that is the name of a library material counts, and so do
// those of the templates it names (built in place, or made later by a component: an
// effect, a spawned object), and theirs; but not a list of templates, a choice the
// game makes one at a time (the ball skins). A string that only looks like a name costs at
// most a needless warm-up; the scene's build stays the judge of what it really uses.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gr {

class MaterialLibrary;
class TemplateLibrary;
struct Material;

// Each material once, in the order first named. Templates that cannot be read are
// skipped here (the build reports them).
std::vector<const Material*> materialsNamedIn(const nlohmann::json& scene, TemplateLibrary& templates,
                                              const MaterialLibrary& library);

}  // namespace gr
