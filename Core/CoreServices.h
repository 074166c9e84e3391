// The process-wide core objects every engine system reaches after Synchronize.
#pragma once

class Database;
class MessageHandler;
class ResourceManager;
class ThreadManager;

// The shared core objects. Start-up sets them as it creates the objects; each system's
// Synchronize sets them again from its arguments and root "Systems".
struct CoreServices {
  Database* pRootDatabase = nullptr;
  ThreadManager* pThreadManager = nullptr;
  MessageHandler* pMessageHandler = nullptr;
  ResourceManager* pResourceManager = nullptr;
};

// The one set of core pointers of the process.
CoreServices& GetCoreServices();

// What a system's Synchronize reads from root "Systems" besides its arguments.
enum SynchronizeReads : unsigned {
  SYNC_ARGUMENTS_ONLY = 0,
  SYNC_MESSAGE_HANDLER = 1,
  SYNC_RESOURCE_MANAGER = 2,
};

// The common body of every Synchronize: fails "wrong arg count passed to synchronize" when
// icount < 4; keeps args[0] as the root database and args[2] as the thread pool, installs
// args[1] as the size-class table, then reads the pointers `reads` names from root "Systems".
void SynchronizeCoreServices(void** args, int icount, unsigned reads);

// Shorthands for the root database and the bus (the pointers must be set).
Database& Root();
MessageHandler& Messages();
