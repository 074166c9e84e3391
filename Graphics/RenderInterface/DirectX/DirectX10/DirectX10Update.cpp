// The renderer's per-frame update: the camera from the level's main camera, the glow-target swap, the emitters.
#include <string>

#include "Core/Content/ContentLines.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/Levels/LevelLookup.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Graphics/SceneDatabase.h"

using namespace DirectX;

namespace D3D10 {

namespace {

// Below this squared length the view direction has no horizontal part: looking straight up or
// down (or nowhere), where a look-at view with the world's up has no defined sideways axis.
constexpr float kDegenerateSideways = 1e-12f;

// The level's record is the renderer's own, but scripts may write it: a key it no longer holds as
// a number is passed over.
void WriteDouble(Database& record, KnownKey key, float value) {
  if (record.Holds<double>(KeyId(key))) *record.GetHandle<double>(KeyId(key)) = static_cast<double>(value);
}

}  // namespace

void DirectX10Interface::Update(float) {
  if (*Root().GetHandle<bool>(KeyId(KEY_isGamePaused))) return;
  FollowMainCamera(*levels::CurrentLevelEntry());
  SwapGlowTargets();
  pmParticles_.Update(&vEyePos_);
}

void DirectX10Interface::FollowMainCamera(const std::string& level) {
  const DataHandle<Database> levelDb = levels::FindLevel(level);
  const DataHandle<Database> camera = levels::FindChild(levels::FindObjects(levelDb), KeyId(KEY_MainCamera));
  if (!camera.IsValid()) return;  // no main camera: the last view stays
  // A camera the level file gets wrong is said once, and the last good view stays.
  if (!content::Readable(*camera, content::kCameraReader)) return;
  Database& transform = *content::FindPart(*camera, KEY_Transform);
  Database& lens = *content::FindPart(*camera, KEY_Camera);
  const XMVECTOR eye =
      XMVectorSet(scene::ReadFloat(transform, KeyId(KEY_PositionX)), scene::ReadFloat(transform, KeyId(KEY_PositionY)),
                  scene::ReadFloat(transform, KeyId(KEY_PositionZ)), 1.0f);
  XMStoreFloat3(&vEyePos_, eye);
  // The view is normalised with a fourth component of 1, so a unit view direction comes out
  // with length 0.7071: the values other readers of "CurrentCamera" expect.
  const XMVECTOR direction =
      XMVector4Normalize(XMVectorSet(scene::ReadFloat(lens, KeyId(KEY_viewX)), scene::ReadFloat(lens, KeyId(KEY_viewY)),
                                     scene::ReadFloat(lens, KeyId(KEY_viewZ)), 1.0f));
  const XMVECTOR worldUp = XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f);
  const XMVECTOR sideways = XMVector3Cross(direction, worldUp);
  const XMVECTOR up = XMVector3Cross(XMVector3Normalize(sideways), direction);

  if (const DataHandle<Database> record = levels::FindChild(levelDb, KeyId(KEY_CurrentCamera)); record.IsValid()) {
    const KnownKey keys[9] = {KEY_PositionX, KEY_PositionY, KEY_PositionZ, KEY_ViewX, KEY_ViewY,
                              KEY_ViewZ,     KEY_UpX,       KEY_UpY,       KEY_UpZ};
    const XMVECTOR values[3] = {eye, direction, up};
    for (unsigned i = 0; i < 9; ++i) WriteDouble(*record, keys[i], values[i / 3][i % 3]);
  }

  // Looking straight up or down the look-at view would collapse; the last good view stays.
  if (XMVectorGetX(XMVector3LengthSq(sideways)) < kDegenerateSideways) return;
  mView_ = XMMatrixLookAtRH(eye, XMVectorAdd(XMVectorSetW(eye, 0.0f), XMVectorSetW(direction, 0.0f)), worldUp);
}

void DirectX10Interface::SwapGlowTargets() {
  // The map drawn last frame stays readable as the previous one.
  if (pGlowCurrent_ == &rtGlowA_) {
    pGlowCurrent_ = &rtGlowB_;
    pGlowPrevious_ = &rtGlowA_;
  } else {
    pGlowCurrent_ = &rtGlowA_;
    pGlowPrevious_ = &rtGlowB_;
  }
}

}  // namespace D3D10
