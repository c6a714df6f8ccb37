#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/store/SaveRow.h"

struct sqlite3;

namespace sr {

// Takes the rows out of a damaged save and writes them into a new file. A save is rebuilt when
// its table can be read: every row, or every row but those whose value lies on damaged overflow
// pages (a long string cut short), which are named in lost() and kept only in the original.
class SaveRescue {
public:
    // Reads the table's definition and its rows, never writing the file. Where a damaged key
    // index let a key be stored twice, the later row (the newer value) is the one kept.
    bool read(const std::filesystem::path& file, std::string& why);
    // Writes the rows into a new file `to` (created 0600, replacing an earlier unfinished one)
    // under the original's table definition, and syncs it. On failure `code` is SQLite's result code.
    bool write(const std::filesystem::path& to, std::string& why, int& code) const;

    const std::vector<SaveRow>& rows() const { return rows_; }
    // Rows the new file's constraints refused (a NULL value in a NOT NULL column); the set-aside
    // original still holds them.
    int refused() const { return refused_; }
    // The keys of rows that could not be read (or "row N" where the key itself is unreadable).
    const std::vector<std::string>& lost() const { return lost_; }

private:
    void keep(SaveRow row, std::unordered_map<std::string, size_t>& textKeys);
    bool readRowByRow(sqlite3* db);

    std::string tableSql_;
    std::vector<SaveRow> rows_;
    std::vector<std::string> lost_;
    mutable int refused_ = 0;
};

}  // namespace sr
