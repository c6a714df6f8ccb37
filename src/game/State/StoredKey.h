#pragma once
#include <string>

namespace game {

// Whether reading an absent key first stores its fallback, so that the key exists from then on.
enum class FirstRead { Plain, StoresFallback };

// One stored key: its name, its type T (int, float or std::string) and the value a read returns
// while the key is absent. The game reads and writes the store only through these, and every
// one of them is declared in the table in State/StoredKeys.h.
template <class T>
class StoredKey {
public:
    StoredKey(std::string name, T fallback, FirstRead firstRead = FirstRead::Plain);

    const std::string& name() const { return name_; }
    const T& fallback() const { return fallback_; }
    // The stored value; the fallback while absent or stored with another type.
    T read() const;
    void write(const T& value) const;
    bool exists() const;

private:
    std::string name_;
    T fallback_;
    FirstRead firstRead_;
};

extern template class StoredKey<int>;
extern template class StoredKey<float>;
extern template class StoredKey<std::string>;

}  // namespace game
