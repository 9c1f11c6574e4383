// Scene objects (children, removal, order, stale geometry), the renderer building their geometry
// ahead of drawing, the scene's update bracket and lights, and the camera's orbit and zoom.
#include "qvGLScene.h"
#include "qvGLSceneRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

// BuildGeometry counts its calls and adds one empty element, so a rebuilt geometry has size 1.
class TCountingObject : public TGLSceneObject {
 public:
  int Builds = 0;

 protected:
  void BuildGeometry(TGLGeometry& G) override {
    ++Builds;
    G.push_back({});
  }
};

// After the adds the order is A, B, C. C.MoveUp gives A, C, B. A.MoveUp at index 0 changes
// nothing. A.MoveDown gives C, A, B. Remove hands B over in a unique_ptr, which keeps B alive
// until the test ends. Removing B again returns null, and with two children left, Child(2) throws.
TEST(SceneObject, ChildrenInInsertionOrderMoveAndRemove) {
  TGLSceneObject Root;
  auto& A = Root.AddNewChild<TGLSceneObject>();
  auto& B = Root.AddNewChild<TGLSceneObject>();
  auto& C = Root.AddNewChild<TGLSceneObject>();
  ASSERT_EQ(Root.Count(), 3);
  EXPECT_EQ(&Root.Child(2), &C) << "appended last";
  C.MoveUp();
  EXPECT_EQ(Root.IndexOf(C), 1);
  A.MoveUp();
  EXPECT_EQ(Root.IndexOf(A), 0) << "the first stays first";
  A.MoveDown();
  EXPECT_EQ(Root.IndexOf(A), 1);
  std::unique_ptr<TGLSceneObject> Removed = Root.Remove(B);
  ASSERT_EQ(Removed.get(), &B) << "detached, not destroyed";
  EXPECT_EQ(B.Parent(), nullptr);
  EXPECT_EQ(Root.Count(), 2);
  EXPECT_EQ(Root.Remove(B), nullptr) << "no longer a child";
  EXPECT_THROW(Root.Child(2), std::out_of_range);
  Root.DeleteChildren();
  EXPECT_EQ(Root.Count(), 0);
}

// Geometry builds on first use and then returns the cached result. StructureChanged drops the
// cache, so the next call builds again.
TEST(SceneObject, GeometryIsCachedUntilTheStructureChanges) {
  TCountingObject O;
  O.Geometry();
  O.Geometry();
  EXPECT_EQ(O.Builds, 1);
  O.StructureChanged();
  EXPECT_EQ(O.Geometry().size(), 1u);
  EXPECT_EQ(O.Builds, 2);
}

// Hiding Hidden skips its whole subtree, so UnderHidden, though itself visible, is not built. The
// second Prepare finds every geometry cached.
TEST(SceneRenderer, PrepareBuildsTheGeometryOfTheVisibleObjectsAhead) {
  TGLScene Scene;
  auto& Shown = Scene.Objects().AddNewChild<TCountingObject>();
  auto& UnderShown = Shown.AddNewChild<TCountingObject>();
  auto& Hidden = Scene.Objects().AddNewChild<TCountingObject>();
  auto& UnderHidden = Hidden.AddNewChild<TCountingObject>();
  Hidden.SetVisible(false);
  TGLSceneRenderer Renderer(Scene);
  Renderer.Prepare();
  Renderer.Prepare();
  EXPECT_EQ(Shown.Builds, 1) << "built once, then cached for drawing";
  EXPECT_EQ(UnderShown.Builds, 1);
  EXPECT_EQ(Hidden.Builds, 0) << "not drawn, not built";
  EXPECT_EQ(UnderHidden.Builds, 0);
}

// Inside the bracket two changes, a new child and a visibility change, give one OnChange at
// EndUpdate. An extra EndUpdate leaves Updating false and sends nothing. TUpdateBracket opens the
// bracket on construction and closes it when the scope ends.
TEST(Scene, BracketNotifiesOnceAndLightsStartAsTheManagerSetsThem) {
  TGLScene Scene;
  int Changes = 0;
  Scene.OnChange = [&] { ++Changes; };
  Scene.BeginUpdate();
  auto& O = Scene.Objects().AddNewChild<TGLSceneObject>();
  O.SetVisible(false);
  EXPECT_EQ(O.Scene(), &Scene);
  EXPECT_EQ(Changes, 0) << "held while the bracket is open";
  Scene.EndUpdate();
  EXPECT_EQ(Changes, 1);
  Scene.EndUpdate();  // unbalanced: ignored
  EXPECT_FALSE(Scene.Updating());
  {
    TUpdateBracket Guard(Scene);
    O.SetVisible(true);
    EXPECT_TRUE(Scene.Updating());
  }
  EXPECT_EQ(Changes, 2) << "the guard closed the bracket";
  const struct {
    const char* Name;
    TColorVector Diffuse;
    TGLVector Direction;
  } Lights[] = {{"RedLight", {1, 0, 0, 1}, {1, -1, 0}},
                {"GreenLight", {0, 1, 0, 1}, {-1, -1, 1}},
                {"BlueLight", {0, 0, 1, 1}, {0, 1, 1}}};
  // A new scene has three lights in this order, each with ambient 0.6 grey.
  for (int I = 0; I < 3; ++I) {
    const TGLLight& L = Scene.Lights()[I];
    EXPECT_EQ(L.Name, Lights[I].Name);
    EXPECT_EQ(L.Diffuse, Lights[I].Diffuse) << L.Name;
    EXPECT_EQ(L.Direction, Lights[I].Direction) << L.Name;
    EXPECT_EQ(L.Ambient, (TColorVector{0.6f, 0.6f, 0.6f, 1})) << L.Name;
  }
}

// Elevation is the angle above the XY plane, in degrees, measured from the horizontal distance
// hypot(x, y).
float Elevation(const TGLCamera& C) {
  const TGLVector P = C.Position();
  return std::atan2(P.Z, std::hypot(P.X, P.Y)) * 180 / 3.14159265f;
}

// Azimuth is the angle in the XY plane from +X, in degrees, from atan2 in (-180, 180].
float Azimuth(const TGLCamera& C) {
  return std::atan2(C.Position().Y, C.Position().X) * 180 / 3.14159265f;
}

TEST(Camera, MoveAroundTargetKeepsTheDistance) {
  const struct {
    const char* Name;
    float Pitch, Turn;
    float ElevationChange, AzimuthChange;
  } Cases[] = {
      {"pitch up", 10, 0, 10, 0},
      {"pitch down", -20, 0, -20, 0},
      {"turn", 0, 30, 0, 30},
      {"turn back", 0, -45, 0, -45},
      {"both", 5, 15, 5, 15},
  };
  // Each case starts from a fresh camera. The azimuth difference is not wrapped, so every case
  // relies on the default azimuth plus its turn staying inside atan2's range.
  for (const auto& C : Cases) {
    TGLCamera Camera;
    const float Distance = Length(Camera.Position());
    const float E0 = Elevation(Camera), A0 = Azimuth(Camera);
    Camera.MoveAroundTarget(C.Pitch, C.Turn);
    EXPECT_NEAR(Length(Camera.Position()), Distance, 1e-4) << C.Name;
    EXPECT_NEAR(Elevation(Camera) - E0, C.ElevationChange, 1e-3) << C.Name;
    EXPECT_NEAR(Azimuth(Camera) - A0, C.AzimuthChange, 1e-3) << C.Name;
  }
}

TEST(Camera, PitchStopsShortOfThePolesAndBadInputIsIgnored) {
  TGLCamera Camera;
  // A pitch of 500 degrees ends between 88 and 90 degrees of elevation instead of passing over the
  // pole.
  Camera.MoveAroundTarget(500, 0);
  EXPECT_LT(Elevation(Camera), 90);
  EXPECT_GT(Elevation(Camera), 88) << "held just below the pole";
  const TGLVector Before = Camera.Position();
  // A NaN pitch drops the whole call, its turn of 3 included. Factors of 0, negative and infinite
  // are dropped too, so the position stays exactly the same.
  Camera.MoveAroundTarget(NAN, 3);
  Camera.AdjustDistanceToTarget(0);
  Camera.AdjustDistanceToTarget(-2);
  Camera.AdjustDistanceToTarget(INFINITY);
  EXPECT_EQ(Camera.Position(), Before);
  // A negative focal length is refused, and the camera keeps the 125 it started with.
  Camera.SetFocalLength(-1);
  EXPECT_EQ(Camera.FocalLength(), 125);
}

TEST(Camera, AdjustDistanceToTargetScalesAlongTheLineOfSight) {
  TGLCamera Camera;
  const TGLVector P = Camera.Position();
  // Every coordinate scales by the same factor, so a fresh camera's target is the origin and 1.2
  // moves the camera 20% further along the same line.
  Camera.AdjustDistanceToTarget(1.2f);
  EXPECT_NEAR(Camera.Position().X, P.X * 1.2f, 1e-5);
  EXPECT_NEAR(Camera.Position().Y, P.Y * 1.2f, 1e-5);
  EXPECT_NEAR(Camera.Position().Z, P.Z * 1.2f, 1e-5);
}

}  // namespace
}  // namespace qv
