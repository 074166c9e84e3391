// The process-wide core objects and the common Synchronize contract.
#include "Core/CoreServices.h"

#include "Core/Assert.h"
#include "Core/Database.h"
#include "Core/MemoryManager.h"

class MessageHandler;
class ResourceManager;

// Made on the first call and kept until the process ends, so every accessor below shares one set
// of pointers.
CoreServices& GetCoreServices() {
  static CoreServices services;
  return services;
}

// Only the first three of the four required arguments are read: the root database, the memory
// manager table and the thread manager.
void SynchronizeCoreServices(void** args, int icount, unsigned reads) {
  HP_FAIL_IF(icount < 4, "wrong arg count passed to synchronize");
  if (icount < 4) return;
  CoreServices& core = GetCoreServices();
  core.pRootDatabase = static_cast<Database*>(args[0]);
  core.pThreadManager = static_cast<ThreadManager*>(args[2]);
  SetMemoryManagers(static_cast<MemoryManagerTable*>(args[1]));
  // Otherwise `reads` is a mask choosing which systems' pointers to look up in the root's
  // "Systems" database.
  if (reads == SYNC_ARGUMENTS_ONLY) return;
  DataHandle<Database> systems = core.pRootDatabase->GetHandle<Database>(KeyId(KEY_Systems));
  HP_FAIL_IF(!systems.IsValid(), "Root \"Systems\" is missing");
  if (reads & SYNC_MESSAGE_HANDLER) {
    DataHandle<MessageHandler*> messages = systems->GetHandle<MessageHandler*>(KeyId(KEY_MessageHandler));
    // A missing entry sets the pointer to null, and Messages() then fails instead of returning a
    // reference.
    core.pMessageHandler = messages.IsValid() ? *messages : nullptr;
  }
  if (reads & SYNC_RESOURCE_MANAGER) {
    DataHandle<ResourceManager*> resources = systems->GetHandle<ResourceManager*>(KeyId(KEY_ResourceManager));
    core.pResourceManager = resources.IsValid() ? *resources : nullptr;
  }
}

Database& Root() {
  Database* root = GetCoreServices().pRootDatabase;
  HP_FAIL_IF(root == nullptr, "The root database is not set");
  return *root;
}

MessageHandler& Messages() {
  MessageHandler* messages = GetCoreServices().pMessageHandler;
  HP_FAIL_IF(messages == nullptr, "The message handler is not set");
  return *messages;
}
