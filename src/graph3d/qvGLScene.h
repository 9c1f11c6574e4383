// The scene layer: objects in a tree, a camera and three parallel lights. Objects sit at the
// scene origin unrotated (no object of the program moves), so an object's local coordinates
// are the scene's: its right, up and direction vectors are the x, y and z axes.
//
// Objects never call OpenGL themselves: each builds CPU-side geometry (qvGLGeometry.h) when
// it is stale and the renderer draws the cached geometry on every frame.
#pragma once

#include "qvGLGeometry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class TGLScene;
struct TGLStreamAccess;  // the streaming registration (BGLGraphStreaming.cpp)

class TGLSceneObject {
 public:
  // ---- construction
  TGLSceneObject() = default;
  virtual ~TGLSceneObject();
  TGLSceneObject(const TGLSceneObject&) = delete;
  TGLSceneObject& operator=(const TGLSceneObject&) = delete;

  // ---- published properties (streamed by every object)
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }
  float TagFloat() const { return FTagFloat; }
  void SetTagFloat(float Value) { FTagFloat = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  // ---- the tree: children in insertion order, owned by their parent
  TGLSceneObject* Parent() const { return FParent; }
  TGLScene* Scene() const;
  int Count() const { return static_cast<int>(FChildren.size()); }
  // Index must be in 0 .. Count() − 1 (std::out_of_range otherwise).
  TGLSceneObject& Child(int Index) const;
  int IndexOf(const TGLSceneObject& Child) const;  // −1 when not a child
  template <class T>
  T& AddNewChild() {
    return static_cast<T&>(AddChild(std::make_unique<T>()));
  }
  // Appends Child, last, and returns it.
  TGLSceneObject& AddChild(std::unique_ptr<TGLSceneObject> Child);
  // Detaches Child without destroying it; null when it is not a child of this object.
  std::unique_ptr<TGLSceneObject> Remove(TGLSceneObject& Child);
  // Moves this object one place towards the front (Up) or the end (Down) of its parent's
  // children; nothing at either end or without a parent.
  void MoveUp();
  void MoveDown();
  void DeleteChildren();

  // ---- geometry
  // Marks the geometry stale (rebuilt before the next frame) and tells the scene.
  virtual void StructureChanged();
  // The cached geometry, rebuilt when stale or when GeometryStamp() differs from the stamp
  // it was built with.
  const TGLGeometry& Geometry();
  // Runs before the object and its children are drawn (the graph updates its scaling here).
  virtual void PrepareFrame() {}

 protected:
  virtual void BuildGeometry(TGLGeometry& Geometry) { (void)Geometry; }
  // A value the geometry depends on besides the object's own state (the series: the graph's
  // scale revision).
  virtual std::uint64_t GeometryStamp() const { return 0; }
  // Called after the tree below this object changed (a child added, removed or moved).
  virtual void ChildrenChanged() {}
  // Tells the scene that something visible changed, without marking geometry stale.
  void NotifyScene() const;
  // Marks the geometry stale without telling the scene (while a frame is being prepared).
  void MarkGeometryStale() { FGeometryStale = true; }

 private:
  std::string FName;
  int FTag = 0;
  float FTagFloat = 0;
  bool FVisible = true;
  TGLSceneObject* FParent = nullptr;
  TGLScene* FScene = nullptr;  // set on root objects only
  std::vector<std::unique_ptr<TGLSceneObject>> FChildren;
  TGLGeometry FGeometry;
  bool FGeometryStale = true;
  std::uint64_t FBuiltStamp = 0;

  friend class TGLScene;
};

// A perspective camera looking from Position at its target (the target object's position,
// which is the scene origin: objects are not moved). FocalLength is in pixels of the view,
// see TGLSceneRenderer.
class TGLCamera {
 public:
  float FocalLength() const { return FFocalLength; }
  void SetFocalLength(float Value);
  TGLVector Position() const { return FPosition; }
  void SetPosition(const TGLVector& Value) { FPosition = Value; }
  TGLVector Up() const { return FUp; }
  void SetUp(const TGLVector& Value);
  TGLSceneObject* TargetObject() const { return FTarget; }
  void SetTargetObject(TGLSceneObject* Value) { FTarget = Value; }
  TGLVector TargetPosition() const { return {}; }
  // From the camera to its target.
  TGLVector VectorToTarget() const { return TargetPosition() - FPosition; }

  // Orbits the target: PitchDelta degrees of elevation (positive raises the camera), held
  // short of the poles, and TurnDelta degrees about the up vector. The distance is kept.
  void MoveAroundTarget(float PitchDelta, float TurnDelta);
  // Scales the distance to the target by Factor (> 0; other values are ignored).
  void AdjustDistanceToTarget(float Factor);

 private:
  float FFocalLength = 125;
  TGLVector FPosition{6, -4.8f, 4};
  TGLVector FUp{0, 0, 1};
  TGLSceneObject* FTarget = nullptr;
  friend struct TGLStreamAccess;
};

// A parallel light, infinitely far away in Direction (scene coordinates, pointing from the
// scene towards the light, as OpenGL places a directional light).
struct TGLLight {
  std::string Name;
  bool Shining = true;
  TColorVector Ambient{0.6f, 0.6f, 0.6f, 1};
  TColorVector Diffuse{1, 1, 1, 1};
  TGLVector Direction{0, 0, -1};
};

class TGLScene {
 public:
  TGLScene();
  ~TGLScene();
  TGLScene(const TGLScene&) = delete;
  TGLScene& operator=(const TGLScene&) = delete;

  // The root of the object tree; its children are the scene's objects.
  TGLSceneObject& Objects() { return *FObjects; }
  TGLCamera& Camera() { return FCamera; }
  // "RedLight", "GreenLight", "BlueLight": parallel, ambient grey 0.6, diffuse red, green
  // and blue, with the directions (1, −1, 0), (−1, −1, 1) and (0, 1, 1).
  std::array<TGLLight, 3>& Lights() { return FLights; }
  const std::array<TGLLight, 3>& Lights() const { return FLights; }

  // Bulk changes: OnChange runs once when the outermost bracket closes, if anything changed.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }
  // Something visible changed (objects call this); the viewer repaints from OnChange.
  void Changed();
  std::function<void()> OnChange;

 private:
  std::unique_ptr<TGLSceneObject> FObjects;
  TGLCamera FCamera;
  std::array<TGLLight, 3> FLights;
  int FUpdateCount = 0;
  bool FChangedInUpdate = false;
};

// Holds an update bracket (a series' or the scene's) open for a scope. Close() ends it and
// lets the error of closing through (a series recomputes its values then); a bracket still
// open when the scope ends (an exception is passing) is closed by the destructor, which
// swallows that second error: destructors never throw.
template <class T>
class TUpdateBracket {
 public:
  explicit TUpdateBracket(T& Target) : FTarget(&Target) { Target.BeginUpdate(); }
  TUpdateBracket(const TUpdateBracket&) = delete;
  TUpdateBracket& operator=(const TUpdateBracket&) = delete;
  ~TUpdateBracket() {
    try {
      Close();
    } catch (...) {  // only reached while another error unwinds, or after Close was skipped
    }
  }
  void Close() {
    if (T* Target = std::exchange(FTarget, nullptr)) Target->EndUpdate();
  }

 private:
  T* FTarget;
};

}  // namespace qv
