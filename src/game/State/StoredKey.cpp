/*
 * Carries each key's reads and writes to the current settings store, with the get and put
 * overloads picking the store call that fits the key's type.
 */
#include "game/State/StoredKey.h"

#include <utility>

#include "engine/store/StoredSettings.h"

namespace game {
namespace {

// Looked up on every call, so constructing the global keys never touches the store.
sr::StoredSettings& store() { return sr::StoredSettings::current(); }

int get(const std::string& name, int fallback) { return store().getInt(name, fallback); }
float get(const std::string& name, float fallback) { return store().getFloat(name, fallback); }
std::string get(const std::string& name, const std::string& fallback) { return store().getString(name, fallback); }
void put(const std::string& name, int v) { store().setInt(name, v); }
void put(const std::string& name, float v) { store().setFloat(name, v); }
void put(const std::string& name, const std::string& v) { store().setString(name, v); }

}  // namespace

template <class T>
StoredKey<T>::StoredKey(std::string name, T fallback, FirstRead firstRead)
    : name_(std::move(name)), fallback_(std::move(fallback)), firstRead_(firstRead) {}

template <class T>
T StoredKey<T>::read() const {
    // The exists() test keeps the fallback from overwriting a value already stored.
    if (firstRead_ == FirstRead::StoresFallback && !exists()) put(name_, fallback_);
    return get(name_, fallback_);
}

template <class T>
void StoredKey<T>::write(const T& value) const {
    put(name_, value);
}

template <class T>
bool StoredKey<T>::exists() const {
    return store().hasKey(name_);
}

// The template bodies are visible only here, so another key type needs its own line here, plus get
// and put overloads.
template class StoredKey<int>;
template class StoredKey<float>;
template class StoredKey<std::string>;

}  // namespace game
