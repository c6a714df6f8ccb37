/*
 * Copies a row out of one SQLite statement and binds it to another with no value converted. The
 * storage class noted on reading picks the bind call later, so an integer 5 in a float setting
 * goes back as an integer.
 */
#include "engine/store/SaveRow.h"

#include <sqlite3.h>

namespace sr {
namespace {

SaveRow::Cell readCell(sqlite3_stmt* st, int col) {
    SaveRow::Cell c;
    // The storage class first: reading a column in another form converts it.
    c.storage = sqlite3_column_type(st, col);
    switch (c.storage) {
        case SQLITE_INTEGER:
            c.i = sqlite3_column_int64(st, col);
            break;
        case SQLITE_FLOAT:
            c.d = sqlite3_column_double(st, col);
            break;
        case SQLITE_TEXT: {
            // Text comes before its length: this call may convert to UTF-8, which changes the byte
            // count.
            const auto* p = sqlite3_column_text(st, col);
            if (p)
                c.bytes.assign(reinterpret_cast<const char*>(p),
                               static_cast<size_t>(sqlite3_column_bytes(st, col)));
            break;
        }
        case SQLITE_BLOB: {
            const void* p = sqlite3_column_blob(st, col);
            // A zero-length blob also gives null here; the cell then stays empty but keeps its
            // BLOB class.
            if (p)
                c.bytes.assign(static_cast<const char*>(p),
                               static_cast<size_t>(sqlite3_column_bytes(st, col)));
            break;
        }
        default:
            break;
    }
    return c;
}

void bindCell(sqlite3_stmt* st, int param, const SaveRow::Cell& c) {
    const int n = static_cast<int>(c.bytes.size());
    switch (c.storage) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(st, param, c.i);
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(st, param, c.d);
            break;
        case SQLITE_TEXT:
            sqlite3_bind_text(st, param, c.bytes.data(), n, SQLITE_STATIC);
            break;
        case SQLITE_BLOB:
            // data() is non-null even when empty, so an empty blob is not bound as NULL.
            sqlite3_bind_blob(st, param, c.bytes.data(), n, SQLITE_STATIC);
            break;
        default:
            sqlite3_bind_null(st, param);
            break;
    }
}

}  // namespace

SaveRow SaveRow::read(sqlite3_stmt* st) {
    return {readCell(st, 0), readCell(st, 1), readCell(st, 2)};
}

// SQLITE_STATIC lends the bytes uncopied: this row must stay alive and unchanged until the
// statement has run.
void SaveRow::bind(sqlite3_stmt* st) const {
    bindCell(st, 1, key);
    bindCell(st, 2, type);
    bindCell(st, 3, value);
}

}  // namespace sr
