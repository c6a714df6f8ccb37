#pragma once
#include <functional>
#include <map>
#include <string>

namespace sr {

// Scenes by name, each made by a builder function. A load requested during a frame happens
// at the start of the next one.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static SceneManager& current();

    void registerScene(const std::string& name, Builder builder);
    bool has(const std::string& name) const { return builders_.count(name) > 0; }
    // Asks for the scene; false (and a log line) for an unknown name.
    bool load(const std::string& name);
    bool loadPending() const { return !pending_.empty(); }
    const std::string& pendingName() const { return pending_; }

    // Engine side: unloads the old scene and builds the pending one.
    bool processPending();

private:
    std::map<std::string, Builder> builders_;
    std::string pending_;
};

}  // namespace sr
