#pragma once
#include <cstdint>
#include <vector>

namespace sr {

// Base of everything a Ref can point at. Each object owns a slot in a registry; the slot's
// generation changes when the object dies, so a Ref taken earlier reads empty afterwards even
// if the same address is reused.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }
    static bool isAlive(std::uint32_t slot, std::uint32_t generation);

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

// A weak, generation-checked reference. Reads empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose, fields are assigned from raw pointers
        if (p) {
            ptr_ = p;
            slot_ = static_cast<const Object*>(p)->slot();
            gen_ = static_cast<const Object*>(p)->generation();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return (ptr_ && Object::isAlive(slot_, gen_)) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr; }

private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;
};

}  // namespace sr
