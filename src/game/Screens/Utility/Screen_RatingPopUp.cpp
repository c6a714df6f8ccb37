#include "game/Screens/Utility/Screen_RatingPopUp.h"

void Screen_RatingPopUp::Show(const std::string& id) { appIdentifier = id; }
