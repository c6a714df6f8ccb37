#include "game/Screens/Screen_RatingPopUp.h"

void Screen_RatingPopUp::Show(const std::string& id) { appIdentifier = id; }
