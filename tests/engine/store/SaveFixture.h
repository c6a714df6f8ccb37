/*
 * Gives each test its own temporary directory and a path for the save in it, then removes the
 * directory afterwards. The helpers read, write and generate raw file contents and build databases
 * through RawDb, so a test can prepare a file without going through the store it is testing. The
 * log is shared by the whole process, so it is silenced and emptied before each test.
 */
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/RawDb.h"

// What the stored-settings tests share: a fresh data directory per test and file helpers.
namespace sr::test {

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline size_t countLogLines(std::string_view fragment) {
    size_t n = 0;
    // Adds 1 per matching line, however often the fragment occurs in it.
    for (const auto& l : Log::lines()) n += l.text.find(fragment) != std::string::npos;
    return n;
}

inline std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

// value has no declared type, so SQLite keeps each value in the storage class it was given.
constexpr const char* kTableSql =
    "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK (type IN ('int','float','string')), value NOT NULL)";

// Builds a database with the given statements in a scratch file and returns its bytes.
inline std::string databaseBytes(const std::filesystem::path& scratch, const std::vector<std::string>& sql) {
    {
        // The connection closes at the end of this block, before the file is read and removed.
        RawDb raw(scratch);
        for (const auto& q : sql) EXPECT_EQ(raw.exec(q), SQLITE_OK) << q;
    }
    std::string bytes = readBytes(scratch);
    std::filesystem::remove(scratch);
    return bytes;
}

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        Log::clear();
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char tmpl[] = "/tmp/sr-store-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        db = dir / "settings.db";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::vector<std::filesystem::path> setAsideFiles() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().starts_with("settings.db.broken-")) out.push_back(e.path());
        return out;
    }

    std::filesystem::path dir, db;
};

}  // namespace sr::test
