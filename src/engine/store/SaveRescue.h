#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SaveRow.h"

namespace sr {

// Takes the rows out of a damaged save and writes them into a new file. Only a save whose rows
// can all be read is rebuilt: one missing row could be the one that matters to the player.
class SaveRescue {
public:
    // Reads the table's definition and every row, never writing the file. Where a damaged key
    // index let a key be stored twice, the later row (the newer value) is the one kept.
    bool read(const std::filesystem::path& file, std::string& why);
    // Writes the rows into a new file `to` (created 0600, replacing an earlier unfinished one)
    // under the original's table definition, and syncs it. On failure `code` is SQLite's result code.
    bool write(const std::filesystem::path& to, std::string& why, int& code) const;

    const std::vector<SaveRow>& rows() const { return rows_; }
    // Rows the new file's constraints refused (a NULL value in a NOT NULL column); the set-aside
    // original still holds them.
    int refused() const { return refused_; }

private:
    std::string tableSql_;
    std::vector<SaveRow> rows_;
    mutable int refused_ = 0;
};

}  // namespace sr
