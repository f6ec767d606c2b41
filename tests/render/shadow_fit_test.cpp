// shadow_fit_test.cpp -- the light's box around the view: everything the camera sees
// up to the shadow distance lands in the corner of the map that is drawn, and moving
// or turning the camera keeps the texel grid where it was (no shimmering shadows), and
// a camera following the ball keeps the same matrix for stretches at a time.
#include <gtest/gtest.h>

#include "platform/render/render_scene.h"

namespace gr {
namespace {

struct FitCase {
  const char* name;
  Vec3 position, euler;  // camera
  bool orthographic;
  Vec3 light;
  float distance;
  int mapSize;
};

const FitCase kCases[] = {
    {"looking down on a level", {0, 16, -3}, {80, 0, 0}, false, {0.3f, -1.0f, 0.4f}, 45, 1024},
    {"looking along the ground", {5, 2, -8}, {10, 30, 0}, false, {-0.6f, -0.4f, 0.7f}, 45, 2048},
    {"light straight down", {0, 10, -10}, {42, 0, 0}, false, {0, -1, 0}, 30, 1024},
    {"low sun behind the camera", {0, 8, -12}, {35, 180, 0}, false, {0.1f, -0.12f, -0.99f}, 60, 1024},
    {"a level plan seen from above", {0, 60, 0}, {90, 0, 0}, true, {0.3f, -1.0f, 0.4f}, 200, 1024},
};

CameraView cameraOf(const FitCase& c) {
  CameraView cam;
  cam.position = c.position;
  cam.rotation = quatFromEuler(c.euler);
  cam.fieldOfView = 38.0f;
  cam.orthographic = c.orthographic;
  cam.orthographicSize = 20.0f;
  cam.nearPlane = 0.5f;
  cam.farPlane = 400.0f;
  return cam;
}

constexpr float kAspect = 16.0f / 9.0f;

// Where a world point falls on the map, in texels from its corner, and its depth.
Vec3 onMap(const ShadowFit& fit, int mapSize, Vec3 world) {
  const Vec4 clip = fit.lightViewProj * Vec4(world, 1.0f);
  const Vec3 ndc = Vec3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * float(mapSize), (ndc.y * 0.5f + 0.5f) * float(mapSize), ndc.z};
}

TEST(ShadowFit, EverythingInViewLandsInTheCornerThatIsDrawn) {
  for (const FitCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const CameraView cam = cameraOf(c);
    const ShadowFit fit = fitShadowMatrix(cam, kAspect, c.light, c.distance, c.mapSize);
    ASSERT_GE(fit.width, 1);
    ASSERT_GE(fit.height, 1);
    ASSERT_LE(fit.width, c.mapSize);
    ASSERT_LE(fit.height, c.mapSize);
    // Points through the view at several depths, out to the screen's edges, with room
    // past them for the soft edge's taps (unless the corner is the whole map).
    const float roomX = fit.width < c.mapSize ? 2.0f : 0.0f, roomY = fit.height < c.mapSize ? 2.0f : 0.0f;
    const Mat4 toWorld = glm::inverse(cam.projection(kAspect) * cam.view());
    const Vec3 eye = cam.position, forward = cam.forward();
    for (float x : {-1.0f, -0.3f, 0.5f, 1.0f})
      for (float y : {-1.0f, 0.2f, 1.0f})
        for (float depth : {cam.nearPlane, 3.0f, 17.0f, c.distance}) {
          // The point of the screen position (x, y) at that distance along the view.
          const Vec4 a = toWorld * Vec4(x, y, -1.0f, 1.0f), b = toWorld * Vec4(x, y, 1.0f, 1.0f);
          const Vec3 from = Vec3(a) / a.w, to = Vec3(b) / b.w;
          const float t = (depth - glm::dot(from - eye, forward)) / glm::dot(to - from, forward);
          const Vec3 p = onMap(fit, c.mapSize, from + (to - from) * t);
          EXPECT_GE(p.x, -0.01f) << x << "," << y << " at " << depth;
          EXPECT_GE(p.y, -0.01f) << x << "," << y << " at " << depth;
          EXPECT_LE(p.x, float(fit.width) - roomX + 0.01f) << x << "," << y << " at " << depth;
          EXPECT_LE(p.y, float(fit.height) - roomY + 0.01f) << x << "," << y << " at " << depth;
          EXPECT_GT(p.z, -1.0f) << "in front of the light's near plane";
          EXPECT_LT(p.z, 1.0f) << "before the light's far plane";
        }
  }
}

TEST(ShadowFit, MovingOrTurningTheCameraKeepsTheTexelGrid) {
  // A world point keeps its place within its texel (the map moves by whole texels)
  // and two points keep their distance in texels (the texel size does not change).
  const Vec3 a(1.3f, 0.0f, 2.1f), b(-4.0f, 1.0f, 7.5f);
  for (const FitCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const CameraView still = cameraOf(c);
    const ShadowFit first = fitShadowMatrix(still, kAspect, c.light, c.distance, c.mapSize);
    const Vec3 a0 = onMap(first, c.mapSize, a), b0 = onMap(first, c.mapSize, b);
    for (const Vec3 move : {Vec3(0.013f, 0.0f, 0.0f), Vec3(0.37f, -0.2f, 1.11f), Vec3(-6.4f, 0.5f, 3.3f)}) {
      CameraView moved = still;
      moved.position += move;
      const ShadowFit fit = fitShadowMatrix(moved, kAspect, c.light, c.distance, c.mapSize);
      const Vec3 a1 = onMap(fit, c.mapSize, a), b1 = onMap(fit, c.mapSize, b);
      for (int i = 0; i < 2; ++i) {
        const float shift = a1[i] - a0[i];
        EXPECT_NEAR(shift, std::round(shift), 0.02f) << "axis " << i << " after a move";
        EXPECT_NEAR(b1[i] - a1[i], b0[i] - a0[i], 0.02f) << "axis " << i << " after a move";
      }
    }
    CameraView turned = still;
    turned.rotation = quatFromEuler(c.euler + Vec3(0.0f, 23.0f, 0.0f));
    const ShadowFit fit = fitShadowMatrix(turned, kAspect, c.light, c.distance, c.mapSize);
    const Vec3 a1 = onMap(fit, c.mapSize, a), b1 = onMap(fit, c.mapSize, b);
    EXPECT_NEAR(glm::length(Vec2(b1 - a1)), glm::length(Vec2(b0 - a0)), 0.02f) << "the texel size after a turn";
  }
}

TEST(ShadowFit, FollowingTheBallKeepsTheSameMatrixForUnitsAtATime) {
  // A camera gliding along as it follows the ball: the matrix changes now and then,
  // not every frame, and every view still lands in the corner it gives.
  for (const FitCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CameraView cam = cameraOf(c);
    Mat4 last = fitShadowMatrix(cam, kAspect, c.light, c.distance, c.mapSize).lightViewProj;
    int changes = 0;
    constexpr int kFrames = 200;
    for (int frame = 0; frame < kFrames; ++frame) {
      cam.position += Vec3(0.031f, 0.0f, 0.047f);  // about 3.4 units a second at 60 frames
      const ShadowFit fit = fitShadowMatrix(cam, kAspect, c.light, c.distance, c.mapSize);
      if (fit.lightViewProj != last) ++changes;
      last = fit.lightViewProj;
      const Vec3 p = onMap(fit, c.mapSize, cam.position + cam.forward() * 10.0f);
      ASSERT_TRUE(p.x >= 0.0f && p.y >= 0.0f && p.x <= float(fit.width) && p.y <= float(fit.height))
          << "frame " << frame;
    }
    EXPECT_LT(changes, kFrames / 8) << "a new matrix (and a redrawn map) every few frames at most";
  }
}

}  // namespace
}  // namespace gr
