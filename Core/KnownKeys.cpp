// The well-known key names and their ids.
#include "Core/KnownKeys.h"

#include "Core/HashValue.h"

// clang-format off
const char* const KnownKeyTable[kKnownKeyCount] = {
    "Transform", "Body", "Bodies", "BodyGetBack", "GameObjects", "ComponentLists", "PositionX", "PositionY", "PositionZ", "RotationX",
    "RotationY", "RotationZ", "Rotation", "Scale", "ShapeScale", "ShapeOffsetX", "ShapeOffsetY", "ShapeOffsetZ", "IsAwake", "Static",
    "GravityFactor", "CollisionFilter", "Restitution", "Count", "Scripts", "GlobalVariables", "WinsPlayer0", "WinsPlayer1", "WinsPlayer2", "WinsPlayer3",
    "ActivePlayer0", "ActivePlayer1", "ActivePlayer2", "ActivePlayer3", "AutoPlay", "PotatoY", "PlayerPowerUp0", "PlayerPowerUp1", "PlayerPowerUp2", "PlayerPowerUp3",
    "PlayerTeam0", "PlayerTeam1", "PlayerTeam2", "PlayerTeam3", "SelectedWorld", "GameMode", "PlayerModel0", "PlayerModel1", "PlayerModel2", "PlayerModel3",
    "DrawSceneOverMenu", "MenuAdUPosition", "Menus", "LuaState", "Levels", "NextLevel", "CurrentLevel", "Systems", "MessageHandler", "ResourceManager",
    "hAppInstance", "GameTimer", "DT", "isGamePaused", "WindowWidth", "WindowHeight", "MainWindowHandle", "CurrentCamera", "ViewX", "ViewY",
    "ViewZ", "UpX", "UpY", "UpZ", "viewX", "viewY", "viewZ", "MeshIndex", "InputFunction", "MouseInputFunction",
    "GameObjectArchetypes", "Mesh", "Filename", "FileName", "MainCamera", "Camera", "Diffuse", "Ambient", "Specular", "DirectionX",
    "DirectionY", "DirectionZ", "Player", "Player0", "Player1", "Player2", "Player3", "Templates", "MessageParam", "EventMessage",
    "MenuItem", "Light", "type", "SpotExponent", "SpotInnerAngle", "SpotOuterAngle", "Range", "Attenuation", "PositionOffsetX", "PositionOffsetY",
    "PositionOffsetZ", "ModelSkinned", "TimeMarker", "AnimationName", "Name", "FinalTransformations", "ModelStatic", "StaticModels", "SkinnedModels", "Material",
    "Glow", "r", "g", "b", "UseDefault", "ParticleSystem", "ParticleSystems", "Type", "EmitDirectionX", "EmitDirectionY",
    "EmitDirectionZ", "SpriteHUD", "SpriteWorld", "IsText", "Font", "ImageFileName", "Message", "PixelScale", "Color", "RelativePositionX",
    "RelativePositionY", "RelativePositionZ", "IsBillboarded", "RelativeRotationX", "RelativeRotationY", "RelativeRotationZ", "HorizontalAlignment", "VerticalAlignment", "ScreenPositionX", "ScreenPositionY",
    "Width", "TextureTransform", "translateU", "translateV", "scaleU", "scaleV", "Meshes", "TextureName", "HasTexture", "HasNormalMap",
    "HasSpecularMap", "NormalMapName", "SpecularMapName", "Potato", "Lights", "wMonth", "wDay", "wDayOfWeek", "wHour", "wMinute",
    "Script",
};
// clang-format on

unsigned KnownKeyIds[kKnownKeyCount] = {};

// Fills KnownKeyIds so that entry i holds the id of KnownKeyTable[i]. Until it runs, every entry
// stays 0, which is kNoHashValue, the id of no name, so a look-up by any of them finds nothing. It
// interns all kKnownKeyCount names, so each well-known name is in the process-wide table from then
// on, even one no key has been written under. FindHashValue then gives its id rather than
// kNoHashValue.
void InternKnownKeys() {
  // HashValue takes a std::string, so each C string is copied into a temporary for the call. Names
  // that differ only in case, such as ViewX and viewX, are separate entries of the table.
  for (unsigned i = 0; i < kKnownKeyCount; ++i) KnownKeyIds[i] = HashValue(KnownKeyTable[i]);
}
