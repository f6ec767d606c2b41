// event_binding.h -- an operation to call by name on a component of some object,
// wired in scene data: button presses, slider changes, animation events.
//
//   {"target": "Canvas/Menu", "component": "MainMenuSceneController",
//    "method": "EasyLvlsOnClick", "arg": 3}
//
// "arg" is optional; a slider passes its value instead when the binding has none.
#pragma once

#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace gr {

struct EventBinding {
  Handle<GameObject> target;
  std::string component;  // type name; empty: the first component that has the method
  std::string method;
  MethodArg arg;
  // Calls the operation; `dynamicArg` is used when the binding carries no argument.
  // False when the target is gone or has no such operation.
  bool invoke(const MethodArg& dynamicArg = {}) const;
};

template <>
struct FieldCodec<EventBinding> {
  static void read(const nlohmann::json& j, EventBinding& out, LoadContext& ctx);
  static void remap(EventBinding& b, const CloneMap& map) { FieldCodec<Handle<GameObject>>::remap(b.target, map); }
};

// Calls every binding of a list in order.
void invokeAll(const std::vector<EventBinding>& bindings, const MethodArg& dynamicArg = {});

}  // namespace gr
