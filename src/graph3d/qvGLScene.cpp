/*
 * Scene objects form a tree in which each parent owns its children, and only the root holds the
 * scene pointer, so any object finds its scene by walking up its parents. Every change to
 * visibility or to the tree notifies the scene, which calls OnChange at once or, while an update
 * is open, once at its outermost EndUpdate. An object's geometry is rebuilt only when it is asked
 * for, and only if it was marked stale or its stamp moved.
 */
#include "qvGLScene.h"

#include <algorithm>
#include <stdexcept>

namespace qv {

// ---- TGLSceneObject ------------------------------------------------------------------------

TGLSceneObject::~TGLSceneObject() = default;

void TGLSceneObject::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  NotifyScene();
}

TGLScene* TGLSceneObject::Scene() const {
  const TGLSceneObject* Root = this;
  while (Root->FParent) Root = Root->FParent;
  return Root->FScene;
}

TGLSceneObject& TGLSceneObject::Child(int Index) const {
  if (Index < 0 || Index >= Count()) throw std::out_of_range("scene object child index");
  return *FChildren[static_cast<std::size_t>(Index)];
}

int TGLSceneObject::IndexOf(const TGLSceneObject& Child) const {
  for (int I = 0; I < Count(); ++I)
    if (FChildren[static_cast<std::size_t>(I)].get() == &Child) return I;
  return -1;
}

// Taken before the move, since Child is empty afterwards.
TGLSceneObject& TGLSceneObject::AddChild(std::unique_ptr<TGLSceneObject> Child) {
  TGLSceneObject& Added = *Child;
  Added.FParent = this;
  FChildren.push_back(std::move(Child));
  ChildrenChanged();
  NotifyScene();
  return Added;
}

// Gives null when Child is not a direct child; otherwise the caller takes ownership, and the
// cleared parent means the object no longer reaches this scene.
std::unique_ptr<TGLSceneObject> TGLSceneObject::Remove(TGLSceneObject& Child) {
  const int Index = IndexOf(Child);
  if (Index < 0) return nullptr;
  auto Removed = std::move(FChildren[static_cast<std::size_t>(Index)]);
  FChildren.erase(FChildren.begin() + Index);
  Removed->FParent = nullptr;
  ChildrenChanged();
  NotifyScene();
  return Removed;
}

void TGLSceneObject::MoveUp() {
  if (!FParent) return;
  const int Index = FParent->IndexOf(*this);
  if (Index <= 0) return;
  std::swap(FParent->FChildren[static_cast<std::size_t>(Index)],
            FParent->FChildren[static_cast<std::size_t>(Index - 1)]);
  FParent->ChildrenChanged();
  NotifyScene();
}

void TGLSceneObject::MoveDown() {
  if (!FParent) return;
  const int Index = FParent->IndexOf(*this);
  if (Index < 0 || Index + 1 >= FParent->Count()) return;
  std::swap(FParent->FChildren[static_cast<std::size_t>(Index)],
            FParent->FChildren[static_cast<std::size_t>(Index + 1)]);
  FParent->ChildrenChanged();
  NotifyScene();
}

void TGLSceneObject::DeleteChildren() {
  if (FChildren.empty()) return;
  FChildren.clear();
  ChildrenChanged();
  NotifyScene();
}

void TGLSceneObject::StructureChanged() {
  FGeometryStale = true;
  NotifyScene();
}

const TGLGeometry& TGLSceneObject::Geometry() {
  const std::uint64_t Stamp = GeometryStamp();
  // For example, geometry built at stamp 5 is rebuilt once GeometryStamp() gives 6, even if
  // nothing marked it stale.
  if (FGeometryStale || Stamp != FBuiltStamp) {
    // Cleared so BuildGeometry starts from an empty list.
    FGeometry.clear();
    BuildGeometry(FGeometry);
    FGeometryStale = false;
    FBuiltStamp = Stamp;
  }
  return FGeometry;
}

void TGLSceneObject::NotifyScene() const {
  if (TGLScene* S = Scene()) S->Changed();
}

// ---- TGLScene ------------------------------------------------------------------------------

TGLScene::TGLScene() : FObjects(std::make_unique<TGLSceneObject>()) {
  FObjects->FScene = this;
  const TColorVector Grey{0.6f, 0.6f, 0.6f, 1};
  FLights = {TGLLight{"RedLight", true, Grey, {1, 0, 0, 1}, {1, -1, 0}},
             TGLLight{"GreenLight", true, Grey, {0, 1, 0, 1}, {-1, -1, 1}},
             TGLLight{"BlueLight", true, Grey, {0, 0, 1, 1}, {0, 1, 1}}};
}

// Objects are destroyed before the scene they would notify.
TGLScene::~TGLScene() {
  // Cleared first, so the notifications that deleting the children sends call no handler while the
  // scene is being destroyed.
  OnChange = nullptr;
  FObjects->DeleteChildren();
}

void TGLScene::EndUpdate() {
  if (FUpdateCount == 0) return;
  // With nested updates only the outermost EndUpdate fires, and only once, however many changes
  // came in; with two open updates and three changes, the second EndUpdate calls OnChange once. An
  // EndUpdate with no update open is ignored.
  if (--FUpdateCount > 0 || !FChangedInUpdate) return;
  FChangedInUpdate = false;
  if (OnChange) OnChange();
}

void TGLScene::Changed() {
  if (Updating()) {
    FChangedInUpdate = true;
    return;
  }
  if (OnChange) OnChange();
}

}  // namespace qv
