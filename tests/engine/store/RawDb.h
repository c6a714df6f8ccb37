#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace sr::test {

// A raw connection, as the sqlite3 shell would use the file.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& p) { EXPECT_EQ(sqlite3_open(p.c_str(), &db_), SQLITE_OK); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // The first column of the first row as text, with its storage class: "integer:5", "text:abc".
    std::string one(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string out = "none";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            static const char* kinds[] = {"", "integer", "real", "text", "blob", "null"};
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            out = std::string(kinds[sqlite3_column_type(st, 0)]) + ":" + (text ? text : "");
        }
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace sr::test
