#pragma once
#include <memory>

#include "engine/core/EngineFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/store/StoredSettings.h"

namespace services_test {

// A fresh engine, an empty in-memory store and clean platform records per test.
class ServicesTest : public sr::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        store = sr::StoredSettings::inMemory();
        sr::StoredSettings::setCurrent(store.get());
        sr::Haptics::reset();
        sr::Application::reset();
    }
    void TearDown() override {
        EngineTest::TearDown();
        sr::StoredSettings::setCurrent(nullptr);
        sr::Haptics::reset();
        sr::Application::reset();
    }
    std::unique_ptr<sr::StoredSettings> store;
};

}  // namespace services_test
