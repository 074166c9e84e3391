// The six engine systems of the game, in the order of every phase and frame.
#include "AI/AILibraryInterface.h"
#include "Audio/AudioLibraryInterface.h"
#include "Core/Bootstrapper/Main.h"
#include "Graphics/GraphicsLibraryInterface.h"
#include "Input/InputLibraryInterface.h"
#include "Networking/NetworkingLibraryInterface.h"
#include "Physics/PhysicsLibraryInterface.h"

SystemList CreateEngineSystems() {
  return {new AIInterface,       new PhysicsInterface, new NetworkingInterface,
          new GraphicsInterface, new AudioInterface,   new InputInterface};
}
