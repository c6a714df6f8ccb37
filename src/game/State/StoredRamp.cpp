/*
 * Gives access to one ramp's stored values, going to the store on each call. The object holds
 * nothing but its number, so two StoredRamp objects with the same id work on the same record and
 * the setters can be const. Prices stay floats in the store until RoundPrice turns them into whole
 * numbers.
 */
#include "game/State/StoredRamp.h"

#include <cmath>
#include <limits>

#include "game/State/StoredKeys.h"

namespace stored = game::stored;

std::string StoredRamp::Key(std::string_view prefix, int rampId) {
    std::string key(prefix);
    key += std::to_string(rampId);
    return key;
}

int StoredRamp::RoundPrice(float value) {
    // NaN fails both range checks below, so without this line it would reach the int cast, which
    // is undefined for it.
    if (std::isnan(value)) return 0;
    // Default rounding mode: to nearest, ties to even.
    const double r = std::nearbyint(static_cast<double>(value));
    // A double holds both int limits exactly, so the cast below stays in range: 3e9 gives
    // 2147483647, while 2.5 gives 2 and 3.5 gives 4.
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

glm::vec3 StoredRamp::position() const {
    return {stored::RampPosX(id_).read(), stored::RampPosY(id_).read(), stored::RampPosZ(id_).read()};
}

void StoredRamp::setPosition(glm::vec3 p) const {
    stored::RampPosX(id_).write(p.x);
    stored::RampPosY(id_).write(p.y);
    stored::RampPosZ(id_).write(p.z);
}

float StoredRamp::salePrice() const { return stored::SalePrice(id_).read(); }
void StoredRamp::setSalePrice(float price) const { stored::SalePrice(id_).write(price); }
float StoredRamp::offerPrice() const { return stored::OfferPrice(id_).read(); }
void StoredRamp::setOfferPrice(float offer) const { stored::OfferPrice(id_).write(offer); }

void StoredRamp::clearSale() const {
    // The name comes from the same SalePrice entry that salePrice reads through, so the integer
    // replaces the float price.
    game::StoredKey<int>(stored::SalePrice.name(id_), 0).write(0);
    clearOffer();
}

void StoredRamp::clearOffer() const { game::StoredKey<int>(stored::OfferPrice.name(id_), 0).write(0); }

bool StoredRamp::autoSale() const { return stored::AutoSale(id_).read() != 0; }
void StoredRamp::setAutoSale(bool on) const { stored::AutoSale(id_).write(on ? 1 : 0); }
int StoredRamp::vehicle() const { return stored::CurrentRampVeicle(id_).read(); }
void StoredRamp::setVehicle(int catalogueIndex) const { stored::CurrentRampVeicle(id_).write(catalogueIndex); }
