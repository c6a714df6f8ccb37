#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The showroom's name as the signs show it. The naming panel takes at most kLongest characters,
// and that is what the entrance and the back wall hold; a longer stored name (edited by hand or
// written by another program) is shown cut to that, and its row stays as it is.
class ShowroomName {
public:
    static constexpr std::size_t kLongest = 24;

    // The stored name, cut to kLongest characters.
    static std::string Shown();
    // The first `characters` code points of `text`; bytes that are not UTF-8 count one each.
    static std::string Cut(std::string_view text, std::size_t characters);
};
