/*
 * Maps a ramp number to its rows in the store. An object holds just the number, so each getter
 * reads the store afresh and two objects with the same number see the same record. Prices are
 * filtered as they are read, not as they are written, and the ramp count is checked against the
 * keys that really exist.
 */
#include "game/State/StoredRamp.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/store/StoredSettings.h"

#include "game/State/StoredKeys.h"

namespace stored = game::stored;

namespace {

// What a stored price means: a negative or non-finite one (a hand edit) is no price at all.
float usablePrice(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

// The ramp number in a key of ramp n's record ("SalePrice12" gives 12), or -1.
int rampOfKey(std::string_view key) {
    // No prefix here begins another, so the first match settles which family a key belongs to.
    for (const std::string* prefix : {&stored::RampPosX.prefix(), &stored::RampPosY.prefix(), &stored::RampPosZ.prefix(),
                                      &stored::SalePrice.prefix(), &stored::OfferPrice.prefix(),
                                      &stored::AutoSale.prefix(), &stored::CurrentRampVeicle.prefix()}) {
        if (!key.starts_with(*prefix)) continue;
        const std::string_view digits = key.substr(prefix->size());
        // Formed keys carry no leading zeros, so "SalePrice0" is ramp 0 but "SalePrice012" belongs
        // to no ramp.
        if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return -1;
        int n = -1;
        const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The whole rest must be a number that fits an int: "SalePrice12x" stops early and gives
        // -1.
        return err == std::errc() && end == digits.data() + digits.size() ? n : -1;
    }
    return -1;
}

}  // namespace

int StoredRamp::Count() {
    int last = -1;
    for (const auto& e : sr::StoredSettings::current().entries()) last = std::max(last, rampOfKey(e.key));
    // With RampNumber 5 and "SalePrice2" the highest key, the result is 3. Without any ramp key
    // last stays -1 and the count is 0.
    return std::clamp(stored::RampNumber.read(), 0, last + 1);
}

std::string StoredRamp::Key(std::string_view prefix, int rampId) {
    std::string key(prefix);
    key += std::to_string(rampId);
    return key;
}

int StoredRamp::RoundPrice(float value) {
    // NaN fails both limit checks below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // Default rounding mode: to nearest, ties to even.
    const double r = std::nearbyint(static_cast<double>(value));
    // The comparison is made in double, which holds both int limits exactly; float cannot hold
    // 2147483647. In range, 2.5 gives 2 and 3.5 gives 4.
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

float StoredRamp::salePrice() const { return usablePrice(stored::SalePrice(id_).read()); }
void StoredRamp::setSalePrice(float price) const { stored::SalePrice(id_).write(price); }
float StoredRamp::offerPrice() const { return usablePrice(stored::OfferPrice(id_).read()); }
void StoredRamp::setOfferPrice(float offer) const { stored::OfferPrice(id_).write(offer); }

void StoredRamp::clearSale() const {
    // An int key under the float family's name. If the float read finds another type it returns
    // its fallback, which is 0 too.
    game::StoredKey<int>(stored::SalePrice.name(id_), 0).write(0);
    clearOffer();
}

void StoredRamp::clearOffer() const { game::StoredKey<int>(stored::OfferPrice.name(id_), 0).write(0); }

bool StoredRamp::autoSale() const { return stored::AutoSale(id_).read() != 0; }
void StoredRamp::setAutoSale(bool on) const { stored::AutoSale(id_).write(on ? 1 : 0); }
int StoredRamp::vehicle() const { return stored::CurrentRampVeicle(id_).read(); }
void StoredRamp::setVehicle(int catalogueIndex) const { stored::CurrentRampVeicle(id_).write(catalogueIndex); }
