#pragma once
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

// Ramp n's stored record: where it stands, the asking price of its vehicle, the open offer, the
// auto-sale flag and the vehicle's catalogue index, under the keys formed with n. Its prices
// become whole coins by one rule, RoundPrice. A ramp has a vehicle for sale while its price is
// not 0 and an open offer while its offer is above 0; a sale clears both.
class StoredRamp {
public:
    explicit StoredRamp(int rampId) : id_(rampId) {}
    int id() const { return id_; }

    // A name formed with a ramp number, for its keys and its objects ("SalePrice12", "Ramp12").
    static std::string Key(std::string_view prefix, int rampId);
    // A stored price as a whole number: nearest, a value exactly halfway going to the even
    // neighbour; out-of-range values saturate at the 32-bit limits, NaN reads 0.
    static int RoundPrice(float value);

    // The ramps the save holds: 0 to Count() - 1. That is "RampNumber", but never past the last
    // ramp with a key of its own, so a hand-edited count (2147483647) builds no phantom ramps.
    static int Count();

    glm::vec3 position() const;  // absent coordinates read 0
    void setPosition(glm::vec3 p) const;

    // Prices read 0 (none) when the stored value is negative or not finite; the row stays as it is.
    float salePrice() const;
    void setSalePrice(float price) const;
    int roundedSalePrice() const { return RoundPrice(salePrice()); }
    float offerPrice() const;
    void setOfferPrice(float offer) const;
    int roundedOfferPrice() const { return RoundPrice(offerPrice()); }
    bool offerOpen() const { return offerPrice() > 0; }

    // After a sale: no price and no offer. After a rejection: no offer. Both are stored as the
    // integer 0, which the float reads above take as 0.
    void clearSale() const;
    void clearOffer() const;

    bool autoSale() const;
    void setAutoSale(bool on) const;
    int vehicle() const;
    void setVehicle(int catalogueIndex) const;

private:
    int id_;
};
