#pragma once

// A ramp's two prices. Kept for the ramp's record only: the prices that count live in the store.
struct Ramp {
    float SalePrice = 0;
    float OfferPrice = 0;
};
