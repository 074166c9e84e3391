// Static and skinned models of game objects: listed per level, gathered into instances, drawn and shadowed.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Core/Database.h"
#include "Core/KnownKeys.h"
#include "Core/MessageListener.h"
#include "Graphics/ComponentListing.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/ModelShadowCaster.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/SkinnedModel.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/StaticModel.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"
#include "Platform/Gpu/Device.h"
#include "Platform/Math/Math.h"

class MessageHandler;

// Builds each model file once and keeps it for the run; lists every "ModelStatic" and
// "ModelSkinned" component in its level's "StaticModels" and "SkinnedModels"; each frame gathers
// the static objects' world matrices into their model's instance buffer and draws static models
// instanced and skinned models one by one. The renderer calls it from its object listeners and
// its frame, the light manager from its shadow pass. Main thread only.
class ModelManager final : public ModelShadowCaster {
 public:
  // Empty caches; listens to "SetAnimation" on the engine's bus when there is one.
  ModelManager();
  // Stops listening (while the bus it registered with is still the engine's) and frees the models.
  ~ModelManager() override;
  ModelManager(const ModelManager&) = delete;
  ModelManager& operator=(const ModelManager&) = delete;

  // A created object: its "ModelStatic" and "ModelSkinned" components listed under `objectName`
  // in the current level and their models built once. A skinned object's "FinalTransformations"
  // is sized to its model's bones. A missing list or a missing "Name" / "AnimationName" fails the
  // engine check and leaves that component unlisted.
  void CreateModelComponent(gpu::Device* device, TextureCache& textures, const DataHandle<Database>& object,
                            const std::string& objectName);
  // A destroyed object: taken off both model lists of the level `levelName` and of the level it
  // was listed in. Absent names, lists or levels are ignored; models stay cached.
  void DestroyModelComponent(gpu::Device* device, const std::string& objectName, const std::string& levelName);
  // Once per frame before the shadow pass: the static models' instance lists rebuilt from the
  // current level and uploaded.
  void UpdateInstances(gpu::Device* device, const DirectX::XMMATRIX* viewProj, float dt);
  // The scene pass (static models instanced, skinned models after advancing their clips unless
  // the game is paused) or the glow pass (skinned models with a ".tif" diffuse map).
  void Draw(gpu::Device* device, const DirectX::XMMATRIX* viewProj, float dt, bool glowPass);
  // The shadow pass, once per light, into the bound shadow map: static models instanced, skinned
  // ones unanimated at a quarter of their scale. The spot light and dt are not used.
  void DrawShadows(gpu::Device* device, const DirectX::XMMATRIX& lightViewProj, const SpotLight* spot,
                   float dt) override;

  // Builds "Assets/Models/Static/<name>.mdl" into the cache unless it is there already. A file
  // that cannot be opened fails the engine check, whose details name the file and `namedBy`
  // (who asked for it, such as a level object's component).
  void LoadStaticModel(gpu::Device* device, TextureCache& textures, const std::string& name,
                       const std::string& namedBy = {});
  // Builds "Assets/Models/Skinned/<name>.smdl" into the cache unless it is there already; a
  // missing file as above.
  void LoadSkinnedModel(gpu::Device* device, TextureCache& textures, const std::string& name,
                        const std::string& namedBy = {});
  // The cached model of that name; null when none was built.
  StaticModel* FindStaticModel(const std::string& name) const;
  SkinnedModel* FindSkinnedModel(const std::string& name) const;

  // "SetAnimation" (string object, string clip): the object of the current level restarts at 0
  // with that clip. An object the level does not hold, or one without "ModelSkinned", is ignored.
  static Listener OnSetAnimation;

 private:
  void GatherStaticInstances(gpu::Device* device);
  void DrawStaticInstanced(gpu::Device* device, const DirectX::XMMATRIX& viewProj);
  void DrawSkinned(gpu::Device* device, const DirectX::XMMATRIX& viewProj, float dt, bool glowPass);
  void DrawStaticShadows(gpu::Device* device, const DirectX::XMMATRIX& lightViewProj);
  void DrawSkinnedShadows(gpu::Device* device, const DirectX::XMMATRIX& lightViewProj);
  // What drawing one listed skinned object reads.
  struct SkinnedObject {
    Database* object = nullptr;
    DataHandle<Database> transform;
    SkinnedModel* model = nullptr;
    DataHandle<float> time;
    DataHandle<std::string> clip;
    DataHandle<std::vector<DirectX::XMFLOAT4X4>> poses;
  };
  // Fills `out` for a "SkinnedModels" entry; false when the object is not to be drawn: it has no
  // "Transform" (quietly), or its model is not cached, it plays a clip the model lacks, or its
  // playback entries are missing (each printed once per name).
  bool ResolveSkinned(MetaDatabaseEntry* entry, SkinnedObject& out);
  // The current level's list of `key`; asserts when there is no current level.
  static DataHandle<Database> CurrentList(KnownKey key);
  // The static model a component names; null (printed once per name) when it is not cached.
  StaticModel* ListedStaticModel(Database& component);
  // Prints `line` under the ModelManager area the first time `key` is reported.
  void ReportOnce(const std::string& key, const std::string& line);

  std::unordered_map<std::string, std::unique_ptr<SkinnedModel>> uimSkinnedModels_;
  std::unordered_map<std::string, std::unique_ptr<StaticModel>> uimStaticModels_;
  std::unordered_set<std::string> reported_;
  ComponentListing staticListing_{KEY_StaticModels};
  ComponentListing skinnedListing_{KEY_SkinnedModels};
  MessageHandler* pBus_ = nullptr;  // where "SetAnimation" was registered
};
