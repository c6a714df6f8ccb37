#pragma once
#include <cstdint>
#include <string>

struct sqlite3_stmt;

namespace sr {

// One row of the settings table exactly as SQLite holds it: each column's storage class and
// bytes, so a row the game cannot use can be carried into a new file unchanged.
struct SaveRow {
    struct Cell {
        int storage = 5;  // SQLITE_NULL
        std::int64_t i = 0;
        double d = 0;
        std::string bytes;  // TEXT and BLOB
    };
    Cell key, type, value;

    // Columns 0, 1 and 2 of the statement's current row.
    static SaveRow read(sqlite3_stmt* st);
    // Binds the three cells to parameters 1, 2 and 3.
    void bind(sqlite3_stmt* st) const;
};

}  // namespace sr
