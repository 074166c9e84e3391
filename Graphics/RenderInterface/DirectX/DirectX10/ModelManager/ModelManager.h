// Static and skinned models of game objects: listed per level, gathered into instances, drawn and shadowed.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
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
  // is sized to its model's bones. A value of another kind where a component belongs is refused
  // with one line (content::OwnComponent), and so is a static object that lacks what
  // content::kStaticModelReader reads, which is then not listed: static objects are checked here
  // only. A missing list, or a missing "Name" / "AnimationName" (content::kStaticModelKept,
  // kSkinnedModelKept), fails the engine check; the component is then unlisted, or listed
  // without a model.
  void CreateModelComponent(gpu::Device* device, TextureCache& textures, const DataHandle<Database>& object,
                            const std::string& objectName);
  // A destroyed object: taken off both model lists of the level `levelName` and of the level it
  // was listed in. Absent names, lists or levels are ignored; models stay cached.
  void DestroyModelComponent(gpu::Device* device, const std::string& objectName, const std::string& levelName);
  // Once per frame before the shadow pass: the static models' instance lists rebuilt from the
  // current level and uploaded. Only objects that held what content::kStaticModelReader reads
  // when they were made are listed; one whose model is not loaded is left out, so neither drawn
  // nor shadowed, with its refusal printed once.
  void UpdateInstances(gpu::Device* device, const DirectX::XMMATRIX* viewProj, float dt);
  // The scene pass (static models instanced, skinned models after advancing their clips unless
  // the game is paused) or the glow pass (skinned models with a ".tif" diffuse map). A skinned
  // object that lacks what content::kSkinnedModelReader reads is skipped in every pass.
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
  // Fills `out` for a "SkinnedModels" entry; false when the object is not to be drawn: it lacks
  // what content::kSkinnedModelReader reads or a name it keeps, its model is not cached, or it
  // plays a clip the model lacks (each printed once per object until it is made again).
  bool ResolveSkinned(MetaDatabaseEntry* entry, SkinnedObject& out);
  // The current level's list of `key`; asserts when there is no current level.
  static DataHandle<Database> CurrentList(KnownKey key);
  // The static model the "ModelStatic" of `object` names; null (printed once per object until it
  // is made again) when it names none that is cached.
  StaticModel* ListedStaticModel(Database& object, Database& component);

  std::unordered_map<std::string, std::unique_ptr<SkinnedModel>> uimSkinnedModels_;
  std::unordered_map<std::string, std::unique_ptr<StaticModel>> uimStaticModels_;
  ComponentListing staticListing_{KEY_StaticModels};
  ComponentListing skinnedListing_{KEY_SkinnedModels};
  MessageHandler* pBus_ = nullptr;  // where "SetAnimation" was registered
};
