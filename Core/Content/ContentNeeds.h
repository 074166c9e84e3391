// What every engine system reads of a level object's components: the need tables, and each reader's parts.
#pragma once

#include <span>

#include "Core/KnownKeys.h"
#include "Core/Print.h"

// Level files and archetypes are outside input: each reader checks an object against its tables
// before it reads it (Core/Content/ContentCheck.h) and refuses what does not fit with one line
// (Core/Content/ContentLines.h). The tables are the one list of what is read: the reading code
// takes its checks from them, and the content tests build their objects from them.
namespace content {

// The kinds of value a reader reads, by the level file's element names.
enum class Kind { Double, Int, Float, String, Char, Vec4, Matrix, Colour, Poses, Database };

// The values a key may hold where only some of them name something the engine knows (a light's
// kinds, the particle types): a value outside them is refused like a missing key.
struct Known {
  const char* what;                         // what a value names, for a line: "light kind"
  std::span<const int> ints = {};           // for an int
  std::span<const char* const> names = {};  // for a string
};

// One key a reader reads and the kind it must hold; `known` lists the values it may hold, where
// only those name anything.
struct Need {
  Kind kind;
  KnownKey key;
  const Known* known = nullptr;
};

// Where a reader reads one of its parts, as far as the part's own database goes.
enum class Presence {
  Required,   // always: a missing database is refused like a missing key
  IfPresent,  // only where the object has that database (of any kind: another kind is refused)
  IfAnyKey,   // only where the component holds any of the part's keys; then all of them
};

// A value of an object that decides what is read of it: whether a part is read (a flag that asks
// for a name, a kind that asks for its keys, a letter that asks for an anchor), whether a kept need
// is kept, which of the readers of one component reads it. A part's or a reader's values are
// checked before it (earlier parts), so a test meets only a missing value, never one of another
// kind, but for the choice of a reader, which its first part then refuses.
struct When {
  enum class Test {
    IntIs,     // the int `key` is `value` (missing, or of another kind: no)
    IntIsNot,  // the int `key` is not `value` (missing, or of another kind: yes)
    FlagOn,    // the int `key` is not 0 (missing, or of another kind: no)
    LetterIn,  // the char `key` is one of `letters`, in either case (missing: no)
    Shown,     // the colour `key` has an alpha other than 0 (missing: no)
  };
  KnownKey component;  // the object's database that holds `key`
  KnownKey key;
  Test test;
  int value = 0;
  const char* letters = "";
};

// One database of an object that a reader reads, and the keys it reads there: by its presence
// rule, and only where every one of `when` holds.
struct Part {
  KnownKey component;
  std::span<const Need> needs;
  Presence presence = Presence::Required;
  std::span<const When> when = {};
};

// A key whose lack ends the engine on purpose (the check's expression and text are the design's
// own), read when the object's component is made. The details name the object, component and key.
// With `when`, it is kept only where every one of them holds (and read only there).
struct KeptNeed {
  KnownKey component;
  Need need;
  const char* expression;
  const char* text;
  std::span<const When> when = {};
};

// One kind of component a system reads, with everything it reads of the object holding it.
struct Reader {
  const char* name;     // the reader's own name, for tests ("SpotLight")
  KnownKey component;   // the component that makes an object this reader's
  PrintArea area;       // the area its refusals are printed under
  const char* notDone;  // the end of a refusal: "not <notDone>", "its "<component>" is not <notDone>"
  std::span<const Part> parts;
  std::span<const KeptNeed> kept = {};
  bool bySlot = false;  // its component is any of the object's slots ("Script", "Script1", ...)
  // Where several readers read one component, each reads the objects whose content meets its
  // `when` (a sprite's "IsText": text or image).
  std::span<const When> when = {};
};

// clang-format off
// Placing an object: what the drawing passes read of its "Transform".
inline constexpr Need kTransformNeeds[] = {
    {Kind::Vec4, KEY_Scale}, {Kind::Matrix, KEY_Rotation},
    {Kind::Double, KEY_PositionX}, {Kind::Double, KEY_PositionY}, {Kind::Double, KEY_PositionZ}};
// Where an object is, for what needs no more of it (an emitter, a spot light, the camera).
inline constexpr Need kPositionNeeds[] = {
    {Kind::Double, KEY_PositionX}, {Kind::Double, KEY_PositionY}, {Kind::Double, KEY_PositionZ}};
// A "TextureTransform", where an object has one.
inline constexpr Need kTextureTransformNeeds[] = {
    {Kind::Double, KEY_scaleU}, {Kind::Double, KEY_scaleV},
    {Kind::Double, KEY_translateU}, {Kind::Double, KEY_translateV}};
// A "Material"'s colours, and a "Glow", where an object has one.
inline constexpr Need kMaterialNeeds[] = {
    {Kind::Colour, KEY_Ambient}, {Kind::Colour, KEY_Diffuse}, {Kind::Colour, KEY_Specular}};
inline constexpr Need kGlowNeeds[] = {{Kind::Double, KEY_r}, {Kind::Double, KEY_g}, {Kind::Double, KEY_b}};

// Their parts, where an object has them: the drawing takes the choice from these entries.
inline constexpr Part kTextureTransformPart{KEY_TextureTransform, kTextureTransformNeeds, Presence::IfPresent};
inline constexpr Part kGlowPart{KEY_Glow, kGlowNeeds, Presence::IfPresent};

// A "Mesh": its shape's name is kept (below); "HasTexture" chooses whether it is textured. A
// textured one reads its "TextureName", and each map whose flag (an int where given) is on, its
// name; the glow pass reads "TextureName" wherever it is given.
inline constexpr Need kMeshNeeds[] = {{Kind::Int, KEY_HasTexture}};
inline constexpr Need kNormalMapFlagNeeds[] = {{Kind::Int, KEY_HasNormalMap}};
inline constexpr Need kSpecularMapFlagNeeds[] = {{Kind::Int, KEY_HasSpecularMap}};
inline constexpr Need kTextureNameNeeds[] = {{Kind::String, KEY_TextureName}};
inline constexpr Need kNormalMapNameNeeds[] = {{Kind::String, KEY_NormalMapName}};
inline constexpr Need kSpecularMapNameNeeds[] = {{Kind::String, KEY_SpecularMapName}};
inline constexpr When kTextured[] = {{KEY_Mesh, KEY_HasTexture, When::Test::FlagOn}};
inline constexpr When kNormalMapped[] = {
    {KEY_Mesh, KEY_HasTexture, When::Test::FlagOn}, {KEY_Mesh, KEY_HasNormalMap, When::Test::FlagOn}};
inline constexpr When kSpecularMapped[] = {
    {KEY_Mesh, KEY_HasTexture, When::Test::FlagOn}, {KEY_Mesh, KEY_HasSpecularMap, When::Test::FlagOn}};
inline constexpr Part kMeshNormalMapFlagPart{KEY_Mesh, kNormalMapFlagNeeds, Presence::IfAnyKey, kTextured};
inline constexpr Part kMeshSpecularMapFlagPart{KEY_Mesh, kSpecularMapFlagNeeds, Presence::IfAnyKey, kTextured};
inline constexpr Part kMeshTexturePart{KEY_Mesh, kTextureNameNeeds, Presence::Required, kTextured};
inline constexpr Part kMeshNormalMapPart{KEY_Mesh, kNormalMapNameNeeds, Presence::Required, kNormalMapped};
inline constexpr Part kMeshSpecularMapPart{KEY_Mesh, kSpecularMapNameNeeds, Presence::Required, kSpecularMapped};
inline constexpr Part kMeshGlowTexturePart{KEY_Mesh, kTextureNameNeeds, Presence::IfAnyKey};

// A skinned model's clip clock and pose, beside its kept names. Its "Material", where it has
// one, says by int "UseDefault" whether the model's own colours are tinted: 0 tints them with
// the Material's colours; any other value, or none (a Material that is no tint, a mesh's), leaves
// them as they are.
inline constexpr Need kSkinnedNeeds[] = {{Kind::Float, KEY_TimeMarker}, {Kind::Poses, KEY_FinalTransformations}};
inline constexpr Need kUseDefaultNeeds[] = {{Kind::Int, KEY_UseDefault}};
inline constexpr When kTinted[] = {{KEY_Material, KEY_UseDefault, When::Test::IntIs, 0}};
inline constexpr Part kTintPart{KEY_Material, kMaterialNeeds, Presence::IfPresent, kTinted};

// A "Light": its kind (int "type": 0 directional, 2 spot; no other value names one), what every
// kind reads, then what a spot light reads besides, its object's position among it.
inline constexpr int kDirectionalLightKind = 0;
inline constexpr int kSpotLightKind = 2;
inline constexpr int kLightKindValues[] = {kDirectionalLightKind, kSpotLightKind};
inline constexpr Known kLightKinds{"light kind", kLightKindValues};
inline constexpr When kSpot[] = {{KEY_Light, KEY_type, When::Test::IntIs, kSpotLightKind}};
inline constexpr Need kLightKindNeeds[] = {{Kind::Int, KEY_type, &kLightKinds}};
inline constexpr Need kLightNeeds[] = {
    {Kind::Colour, KEY_Ambient}, {Kind::Colour, KEY_Diffuse}, {Kind::Colour, KEY_Specular},
    {Kind::Double, KEY_DirectionX}, {Kind::Double, KEY_DirectionY}, {Kind::Double, KEY_DirectionZ}};
inline constexpr Need kSpotLightNeeds[] = {
    {Kind::Double, KEY_SpotExponent}, {Kind::Double, KEY_SpotInnerAngle}, {Kind::Double, KEY_SpotOuterAngle},
    {Kind::Double, KEY_Range}, {Kind::Colour, KEY_Attenuation},
    {Kind::Double, KEY_PositionOffsetX}, {Kind::Double, KEY_PositionOffsetY}, {Kind::Double, KEY_PositionOffsetZ}};
inline constexpr Part kSpotLightPart{KEY_Light, kSpotLightNeeds, Presence::Required, kSpot};
inline constexpr Part kSpotPositionPart{KEY_Transform, kPositionNeeds, Presence::Required, kSpot};

// A "ParticleSystem": its type, one of the particle types (a missing string is kept, below; a
// type outside them is refused), and its direction, where it gives one.
inline constexpr const char* kParticleTypeNames[] = {"Explosion", "ExplosionSmall", "ExplosionMine", "Dust", "Blink"};
inline constexpr Known kParticleTypes{"particle type", {}, kParticleTypeNames};
inline constexpr Need kParticleTypeNeeds[] = {{Kind::String, KEY_Type, &kParticleTypes}};
inline constexpr Need kEmitDirectionNeeds[] = {
    {Kind::Double, KEY_EmitDirectionX}, {Kind::Double, KEY_EmitDirectionY}, {Kind::Double, KEY_EmitDirectionZ}};
inline constexpr Part kEmitDirectionPart{KEY_ParticleSystem, kEmitDirectionNeeds, Presence::IfAnyKey};

// The main camera's "Camera": where it looks.
inline constexpr Need kCameraNeeds[] = {{Kind::Double, KEY_viewX}, {Kind::Double, KEY_viewY}, {Kind::Double, KEY_viewZ}};

// A "Body", the "Transform" it is made from and kept in step with, and its optional numbers.
inline constexpr Need kBodyNeeds[] = {
    {Kind::Double, KEY_ShapeOffsetX}, {Kind::Double, KEY_ShapeOffsetY}, {Kind::Double, KEY_ShapeOffsetZ},
    {Kind::Vec4, KEY_ShapeScale}, {Kind::Int, KEY_Static}};
inline constexpr Need kBodyTransformNeeds[] = {
    {Kind::Double, KEY_PositionX}, {Kind::Double, KEY_PositionY}, {Kind::Double, KEY_PositionZ},
    {Kind::Double, KEY_RotationY}, {Kind::Matrix, KEY_Rotation}, {Kind::Vec4, KEY_Scale}};
inline constexpr Need kGravityFactorNeeds[] = {{Kind::Double, KEY_GravityFactor}};
inline constexpr Need kRestitutionNeeds[] = {{Kind::Double, KEY_Restitution}};
inline constexpr Part kGravityFactorPart{KEY_Body, kGravityFactorNeeds, Presence::IfAnyKey};
inline constexpr Part kRestitutionPart{KEY_Body, kRestitutionNeeds, Presence::IfAnyKey};

// A script component of an object or a level.
inline constexpr Need kScriptNeeds[] = {{Kind::String, KEY_FileName}};

// A "SpriteHUD": whether it is text, then what a text and an image read before the alpha test.
inline constexpr Need kHudKindNeeds[] = {{Kind::Int, KEY_IsText}};
inline constexpr Need kHudTextNeeds[] = {
    {Kind::String, KEY_Font}, {Kind::String, KEY_Message}, {Kind::Double, KEY_PixelScale}, {Kind::Colour, KEY_Color}};
inline constexpr Need kHudImageNeeds[] = {
    {Kind::String, KEY_ImageFileName}, {Kind::Double, KEY_Width}, {Kind::Colour, KEY_Color}};
// The anchors: both for an image; for a text, each one its alignment letter reads.
inline constexpr Need kScreenAnchorNeeds[] = {{Kind::Double, KEY_ScreenPositionX}, {Kind::Double, KEY_ScreenPositionY}};
inline constexpr Need kScreenAnchorXNeeds[] = {{Kind::Double, KEY_ScreenPositionX}};
inline constexpr Need kScreenAnchorYNeeds[] = {{Kind::Double, KEY_ScreenPositionY}};

// A "SpriteWorld": whether it is text, where it says; its colour before the alpha test, then
// what its text reads; a turned one (not billboarded) its rotations and the whole turn of its
// object, a billboarded one only its object's position.
inline constexpr Need kWorldKindNeeds[] = {{Kind::Int, KEY_IsText}};
inline constexpr Need kWorldColourNeeds[] = {{Kind::Colour, KEY_Color}};
inline constexpr Need kWorldTextNeeds[] = {
    {Kind::String, KEY_Font}, {Kind::String, KEY_Message}, {Kind::Double, KEY_PixelScale},
    {Kind::Int, KEY_IsBillboarded}, {Kind::Double, KEY_RelativePositionX}, {Kind::Double, KEY_RelativePositionY},
    {Kind::Double, KEY_RelativePositionZ}};
inline constexpr Need kTurnedNeeds[] = {
    {Kind::Double, KEY_RelativeRotationX}, {Kind::Double, KEY_RelativeRotationY},
    {Kind::Double, KEY_RelativeRotationZ}};
inline constexpr Need kTurnedTransformNeeds[] = {{Kind::Matrix, KEY_Rotation}};

// What decides what a sprite reads, for the reading code and the tests alike. Text or image by
// "IsText": an int other than 0 is text, 0 an image; a world element without one is text. Where
// the colour's alpha is 0 the element is hidden and nothing after its alpha test is read. A text
// reads the anchor its alignment letter asks for: "L", "C" or "R" (either case) ScreenPositionX,
// "T", "C" or "B" ScreenPositionY, any other letter none. A world text with int "IsBillboarded"
// 0 is turned.
inline constexpr When kHudTextWhen[] = {{KEY_SpriteHUD, KEY_IsText, When::Test::IntIsNot, 0}};
inline constexpr When kHudImageWhen[] = {{KEY_SpriteHUD, KEY_IsText, When::Test::IntIs, 0}};
inline constexpr When kWorldTextWhen[] = {{KEY_SpriteWorld, KEY_IsText, When::Test::IntIsNot, 0}};
inline constexpr When kWorldImageWhen[] = {{KEY_SpriteWorld, KEY_IsText, When::Test::IntIs, 0}};
inline constexpr When kHudShown[] = {{KEY_SpriteHUD, KEY_Color, When::Test::Shown}};
inline constexpr When kHudAnchorXWhen[] = {
    {KEY_SpriteHUD, KEY_Color, When::Test::Shown},
    {KEY_SpriteHUD, KEY_HorizontalAlignment, When::Test::LetterIn, 0, "LCR"}};
inline constexpr When kHudAnchorYWhen[] = {
    {KEY_SpriteHUD, KEY_Color, When::Test::Shown},
    {KEY_SpriteHUD, KEY_VerticalAlignment, When::Test::LetterIn, 0, "TCB"}};
inline constexpr When kWorldShown[] = {{KEY_SpriteWorld, KEY_Color, When::Test::Shown}};
inline constexpr When kWorldTurned[] = {
    {KEY_SpriteWorld, KEY_Color, When::Test::Shown}, {KEY_SpriteWorld, KEY_IsBillboarded, When::Test::IntIs, 0}};

// The kept checks.
inline constexpr const char* kModelNameText = "All models must contain a database entry called 'Name'";
inline constexpr KeptNeed kStaticModelKept[] = {
    {KEY_ModelStatic, {Kind::String, KEY_Name}, "!dhFileName.IsValid()", kModelNameText}};
inline constexpr KeptNeed kSkinnedModelKept[] = {
    {KEY_ModelSkinned, {Kind::String, KEY_Name}, "!dhFileName.IsValid()", kModelNameText},
    {KEY_ModelSkinned, {Kind::String, KEY_AnimationName}, "!dhAnimName.IsValid()",
     "All models must contain a database entry called 'AnimationName'"}};
inline constexpr KeptNeed kMeshKept[] = {
    {KEY_Mesh, {Kind::String, KEY_Filename}, "!dhFileName.IsValid()",
     "All meshes must contain a database entry called 'Filename'"}};
inline constexpr KeptNeed kParticleKept[] = {
    {KEY_ParticleSystem, {Kind::String, KEY_Type, &kParticleTypes}, "!dhType.IsValid()",
     "All particles must have a Type variable in the database"}};
inline constexpr const char* kAlignmentExpression = "!shHorizAlignment.IsValid() || !shVertAlignment.IsValid()";
inline constexpr const char* kAlignmentText = "All text must have a vertical and horizontal alignment setting";
inline constexpr const char* kFontNameText = "All Text components must have a font name";
inline constexpr const char* kImageNameText = "All Sprite components must have an image file name";
// A sprite's name is kept when its level, a menu or an archetype is loaded; its alignment letters
// where it is drawn, shown.
inline constexpr KeptNeed kHudTextKept[] = {
    {KEY_SpriteHUD, {Kind::String, KEY_Font}, "!dhFontName.IsValid()", kFontNameText},
    {KEY_SpriteHUD, {Kind::Char, KEY_HorizontalAlignment}, kAlignmentExpression, kAlignmentText, kHudShown},
    {KEY_SpriteHUD, {Kind::Char, KEY_VerticalAlignment}, kAlignmentExpression, kAlignmentText, kHudShown}};
inline constexpr KeptNeed kHudImageKept[] = {
    {KEY_SpriteHUD, {Kind::String, KEY_ImageFileName}, "!dhSpriteFileName.IsValid()", kImageNameText},
    {KEY_SpriteHUD, {Kind::Char, KEY_HorizontalAlignment}, kAlignmentExpression, kAlignmentText, kHudShown},
    {KEY_SpriteHUD, {Kind::Char, KEY_VerticalAlignment}, kAlignmentExpression, kAlignmentText, kHudShown}};
inline constexpr KeptNeed kWorldTextKept[] = {
    {KEY_SpriteWorld, {Kind::String, KEY_Font}, "!dhFontName.IsValid()", kFontNameText},
    {KEY_SpriteWorld, {Kind::Char, KEY_HorizontalAlignment}, kAlignmentExpression, kAlignmentText, kWorldShown},
    {KEY_SpriteWorld, {Kind::Char, KEY_VerticalAlignment}, kAlignmentExpression, kAlignmentText, kWorldShown}};
inline constexpr KeptNeed kWorldImageKept[] = {
    {KEY_SpriteWorld, {Kind::String, KEY_ImageFileName}, "!dhSpriteFileName.IsValid()", kImageNameText}};

// Each reader's parts, in the order it checks them.
inline constexpr Part kMeshParts[] = {
    {KEY_Transform, kTransformNeeds}, {KEY_Material, kMaterialNeeds}, kTextureTransformPart, kGlowPart,
    {KEY_Mesh, kMeshNeeds}, kMeshNormalMapFlagPart, kMeshSpecularMapFlagPart, kMeshTexturePart, kMeshNormalMapPart,
    kMeshSpecularMapPart, kMeshGlowTexturePart};
inline constexpr Part kStaticModelParts[] = {{KEY_Transform, kTransformNeeds}, kTextureTransformPart};
inline constexpr Part kSkinnedModelParts[] = {
    {KEY_ModelSkinned, kSkinnedNeeds}, {KEY_Transform, kTransformNeeds},
    {KEY_Material, kUseDefaultNeeds, Presence::IfAnyKey}, kTintPart, kGlowPart};
inline constexpr Part kLightParts[] = {
    {KEY_Light, kLightKindNeeds}, {KEY_Light, kLightNeeds}, kSpotLightPart, kSpotPositionPart};
inline constexpr Part kParticleParts[] = {
    {KEY_ParticleSystem, kParticleTypeNeeds}, {KEY_Transform, kPositionNeeds}, kEmitDirectionPart};
inline constexpr Part kCameraParts[] = {{KEY_Transform, kPositionNeeds}, {KEY_Camera, kCameraNeeds}};
inline constexpr Part kBodyParts[] = {
    {KEY_Body, kBodyNeeds}, kGravityFactorPart, kRestitutionPart, {KEY_Transform, kBodyTransformNeeds}};
inline constexpr Part kScriptParts[] = {{KEY_Script, kScriptNeeds}};
// The sprites' parts the passes ask about by name: what kind an element is, the anchors a text's
// letters ask for, an image's scrolling, a world text's turn.
inline constexpr Part kHudKindPart{KEY_SpriteHUD, kHudKindNeeds};
inline constexpr Part kHudAnchorXPart{KEY_SpriteHUD, kScreenAnchorXNeeds, Presence::Required, kHudAnchorXWhen};
inline constexpr Part kHudAnchorYPart{KEY_SpriteHUD, kScreenAnchorYNeeds, Presence::Required, kHudAnchorYWhen};
inline constexpr Part kHudScrollPart{KEY_TextureTransform, kTextureTransformNeeds, Presence::IfPresent};
inline constexpr Part kWorldKindPart{KEY_SpriteWorld, kWorldKindNeeds, Presence::IfAnyKey};
inline constexpr Part kTurnedPart{KEY_SpriteWorld, kTurnedNeeds, Presence::Required, kWorldTurned};
// The sprite passes walk these whole, in this order, before they draw an element.
inline constexpr Part kHudTextParts[] = {
    kHudKindPart, {KEY_SpriteHUD, kHudTextNeeds}, kHudAnchorXPart, kHudAnchorYPart};
inline constexpr Part kHudImageParts[] = {
    kHudKindPart, {KEY_SpriteHUD, kHudImageNeeds}, kHudScrollPart,
    {KEY_SpriteHUD, kScreenAnchorNeeds, Presence::Required, kHudShown}};
inline constexpr Part kWorldTextParts[] = {
    kWorldKindPart, {KEY_SpriteWorld, kWorldColourNeeds},
    {KEY_SpriteWorld, kWorldTextNeeds, Presence::Required, kWorldShown}, kTurnedPart,
    {KEY_Transform, kPositionNeeds, Presence::Required, kWorldShown},
    {KEY_Transform, kTurnedTransformNeeds, Presence::Required, kWorldTurned}};
inline constexpr Part kWorldImageParts[] = {kWorldKindPart};

// The readers. The main camera is the object "MainCamera" with a "Camera"; a script component
// is found by its slot name ("Script", "Script1", ...), "Script" standing for them all here.
inline constexpr Reader kMeshReader{"Mesh", KEY_Mesh, PrintArea::MeshCompHandler, "drawn", kMeshParts, kMeshKept};
inline constexpr Reader kStaticModelReader{
    "ModelStatic", KEY_ModelStatic, PrintArea::ModelManager, "drawn", kStaticModelParts, kStaticModelKept};
inline constexpr Reader kSkinnedModelReader{
    "ModelSkinned", KEY_ModelSkinned, PrintArea::ModelManager, "drawn", kSkinnedModelParts, kSkinnedModelKept};
inline constexpr Reader kLightReader{"Light", KEY_Light, PrintArea::LightManager, "used", kLightParts};
inline constexpr Reader kParticleReader{
    "ParticleSystem", KEY_ParticleSystem, PrintArea::ParticleManager, "drawn", kParticleParts, kParticleKept};
inline constexpr Reader kCameraReader{"MainCamera", KEY_Camera, PrintArea::Renderer, "followed", kCameraParts};
inline constexpr Reader kBodyReader{"Body", KEY_Body, PrintArea::Physics, "made", kBodyParts};
inline constexpr Reader kScriptReader{"Script", KEY_Script, PrintArea::Scripting, "run", kScriptParts, {}, true};
inline constexpr Reader kHudTextReader{
    "HudText", KEY_SpriteHUD, PrintArea::SpriteManager, "drawn", kHudTextParts, kHudTextKept, false, kHudTextWhen};
inline constexpr Reader kHudImageReader{
    "HudImage", KEY_SpriteHUD, PrintArea::SpriteManager, "drawn", kHudImageParts, kHudImageKept, false, kHudImageWhen};
inline constexpr Reader kWorldTextReader{
    "WorldText", KEY_SpriteWorld, PrintArea::SpriteManager, "drawn", kWorldTextParts, kWorldTextKept, false,
    kWorldTextWhen};
// A world image: its image is loaded with its level, but only text stands in the scene, so its
// object gets one line instead of being drawn. Not among the readers below, whose objects are drawn.
inline constexpr Reader kWorldImageReader{
    "WorldImage", KEY_SpriteWorld, PrintArea::SpriteManager, "drawn", kWorldImageParts, kWorldImageKept, false,
    kWorldImageWhen};

// The readers of the sprite components, told apart by their `when`.
inline constexpr const Reader* kSpriteReaders[] = {
    &kHudTextReader, &kHudImageReader, &kWorldTextReader, &kWorldImageReader};

// Every reader, for the tests that break each key each one reads.
inline constexpr const Reader* kReaders[] = {
    &kMeshReader, &kStaticModelReader, &kSkinnedModelReader, &kLightReader,
    &kParticleReader, &kCameraReader, &kBodyReader, &kScriptReader, &kHudTextReader, &kHudImageReader,
    &kWorldTextReader};
// clang-format on

}  // namespace content
