#pragma once

namespace sr {

// An SQLite file layer over whatever layer is the default when a file is opened. It changes one
// thing: a read of the database file that starts inside it and ends past its end is damage (SQLITE_CORRUPT),
// where SQLite would quietly fill the missing bytes with zeros. A save cut short then cannot pass
// its checks, and a row whose bytes are missing cannot be read back as NULs.
class StrictVfs {
public:
    // Registers the layer on first use (never as the default) and returns its name for
    // sqlite3_open_v2.
    static const char* name();
};

}  // namespace sr
