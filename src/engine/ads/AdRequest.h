/*
 * Collects the keywords of one load in the order added, duplicates included; addKeyword returns
 * the request for chaining.
 */
#pragma once
#include <string>
#include <vector>

namespace sr::ads {

// What one load asks for.
class AdRequest {
public:
    AdRequest& addKeyword(std::string keyword) {
        keywords_.push_back(std::move(keyword));
        return *this;
    }
    const std::vector<std::string>& keywords() const { return keywords_; }

private:
    std::vector<std::string> keywords_;
};

}  // namespace sr::ads
