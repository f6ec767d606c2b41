// render_registration.h -- registers the render components with the engine's
// reflection, so scene files can add them and set their fields by name.
//
//   Camera:         fieldOfView, nearClipPlane, farClipPlane, clearToSky, backgroundColor, depth
//   MeshRenderer:   mesh, material, castShadows
//   Light:          color, intensity, shadows, shadowStrength, shadowDistance
//   ParticleSystem: effect, playOnAwake, shapeScale, simulationSpeed, useUnscaledTime; Play, Stop
//   RenderSettings: sky, fog, fogDensity, fogStart, fogColor, exposure
#pragma once

namespace gr {

void registerRenderComponents();

}  // namespace gr
