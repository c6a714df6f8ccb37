#include "engine/core/Object.h"

namespace sr {
namespace {
struct Registry {
    std::vector<std::uint32_t> generations;  // current generation of each slot; odd = alive
    std::vector<std::uint32_t> freeSlots;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    auto& r = registry();
    if (!r.freeSlots.empty()) {
        slot_ = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(r.generations.size());
        r.generations.push_back(0);
    }
    generation_ = ++r.generations[slot_];  // now odd: alive
}

Object::~Object() {
    auto& r = registry();
    ++r.generations[slot_];  // even: dead; every Ref to this generation reads empty
    r.freeSlots.push_back(slot_);
}

bool Object::isAlive(std::uint32_t slot, std::uint32_t generation) {
    const auto& g = registry().generations;
    return slot < g.size() && g[slot] == generation;
}

}  // namespace sr
