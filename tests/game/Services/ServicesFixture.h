#pragma once
#include "engine/core/EngineFixture.h"

namespace services_test {

// A fresh engine, an empty in-memory store and clean platform records per test.
using ServicesTest = sr::test::EngineTest;

}  // namespace services_test
