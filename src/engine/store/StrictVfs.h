#pragma once

namespace sr {

// An SQLite file layer over whatever layer is the default when a file is opened. It changes two
// things. A read of the database file that starts inside it and ends past its end is damage (SQLITE_CORRUPT),
// where SQLite would quietly fill the missing bytes with zeros: a save cut short then cannot pass
// its checks, and a row whose bytes are missing cannot be read back as NULs. And the frames of one
// commit reach the write-ahead log in one write when the commit's last frame is complete, not in
// two writes a frame. Each commit is in the file when SQLite goes on from it, as without this
// layer; a kill before that finds the commit missing whole, as a kill before SQLite's writes would.
class StrictVfs {
public:
    // Registers the layer on first use (never as the default) and returns its name for
    // sqlite3_open_v2.
    static const char* name();
};

}  // namespace sr
