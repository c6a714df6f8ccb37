#include "game/State/ShowroomName.h"

#include "game/State/StoredKeys.h"

std::string ShowroomName::Shown() { return Cut(game::stored::SHOWROOM_NAME.read(), kLongest); }

std::string ShowroomName::Cut(std::string_view text, std::size_t characters) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character starts at every byte that does not continue a UTF-8 sequence.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count++ == characters) return std::string(text.substr(0, i));
    }
    return std::string(text);
}
