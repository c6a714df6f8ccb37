#pragma once
#include <filesystem>
#include <string>

struct sqlite3;

namespace sr {

// Decides whether a save can be used as it is: what kind of file it is, whether SQLite's full
// integrity check and the size rule pass, and whether its schema is the game's one table.
class SaveFileCheck {
public:
    enum class Verdict {
        Usable,   // the game's table, undamaged (rows the game cannot use may be among its rows)
        Blank,    // missing, 0 bytes, or a database without tables: the game makes its table there
        Damaged,  // a database that SQLite or the size rule finds damaged: its rows may still be readable
        NotOurs,  // not a regular file, not an SQLite database, or another schema: set aside whole
        Failed,   // could not be examined now (no permission, locked): a later try may succeed
    };
    struct Result {
        Verdict verdict = Verdict::Failed;
        std::string why;  // empty for Usable and Blank
        int code = 0;     // the SQLite result code behind a Failed verdict
    };

    // Before SQLite is given the file: never opens a pipe or a device.
    static Result examineFile(const std::filesystem::path& file);
    // On a connection to the file: integrity, size rule, then the schema.
    static Result examineDatabase(sqlite3* db, const std::filesystem::path& file);
    // The schema alone: exactly the table `settings(key, type, value)` with `key` its primary key,
    // column types that keep values as written, the ledger table as the game makes it (or none:
    // older saves have none), and nothing else but SQLite's own objects.
    static Result examineSchema(sqlite3* db);

    // The ledger table, as the game creates it in a save that lacks it.
    static const char* ledgerTableSql();

    // Errors that mean the file's content is damaged, as opposed to a passing problem.
    static bool isDamage(int rc);
};

}  // namespace sr
