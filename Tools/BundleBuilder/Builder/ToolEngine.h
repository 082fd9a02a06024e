#pragma once

#include <memory>

class PersistentManager;

// The part of engine start-up the data tools need: memory, the object core, every class
// linked into the tool, and a persistent manager for reference conversion. One per process.
class ToolEngine
{
  public:
    ToolEngine();
    ~ToolEngine();
    ToolEngine(const ToolEngine&) = delete;
    ToolEngine& operator=(const ToolEngine&) = delete;

    PersistentManager& GetPersistentManager() { return *m_Manager; }

  private:
    std::unique_ptr<PersistentManager> m_Manager;
};
