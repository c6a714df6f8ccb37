#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sr {
struct SaveRow;

// The game's persisted key-value store: 32-bit ints, 32-bit floats and strings.
// Reads and writes go to memory; commit() (once per frame) writes the frame's changes to the
// SQLite file in one transaction. Failures to save never reach the game: changes stay pending
// and are written by a later commit, and the player is told through notice(). The file format
// is described in docs/SAVE-FORMAT.md.
class StoredSettings {
public:
    enum class Type { Int, Float, String };
    struct Entry {
        std::string key;
        Type type;
        int i;
        float f;
        std::string s;
    };
    // What the player is told about the save. A lasting notice stays up while progress is not
    // being saved; the others (saving works again, a damaged save repaired or set aside) pass.
    // Each new notice has a new serial, so a front end shows each one once.
    // One row of the ledger, the book of balance changes kept beside the settings in the same file
    // and written in the same transaction as they are (docs/SAVE-FORMAT.md). The store only keeps
    // and saves the rows; what they mean is the game's.
    struct LedgerRow {
        std::int64_t id = 0;  // given by appendLedger; ascending
        std::int64_t day = 0;
        std::string kind;
        std::int64_t amount = 0;
        std::int64_t balance = 0;  // after the change
        int ramp = -1;
        int vehicle = -1;
        std::int64_t price = 0;
        std::int64_t cost = 0;
        std::int64_t count = 1;  // changes this row stands for (more than 1 when rows were folded)
        double at = 0;
    };
    struct Notice {
        std::uint64_t serial = 0;  // 0: nothing has been said
        std::string text;
        bool lasting = false;
    };

    // While the file cannot be opened, commits with pending changes try again every this many.
    static constexpr int kReopenEvery = 60;

    static std::unique_ptr<StoredSettings> inMemory();
    // Never null: when the file cannot be used the store runs in memory and keeps trying.
    static std::unique_ptr<StoredSettings> openFile(const std::filesystem::path& dbFile);
    // A store in memory for a game that may not write its save at all; its lasting notice says
    // why ("the data directory cannot be locked").
    static std::unique_ptr<StoredSettings> unsaved(const std::string& reason);

    static StoredSettings& current();
    static void setCurrent(StoredSettings* s);

    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    int getInt(std::string_view key) { return getInt(key, 0); }
    int getInt(std::string_view key, int def);
    float getFloat(std::string_view key) { return getFloat(key, 0.0f); }
    float getFloat(std::string_view key, float def);
    std::string getString(std::string_view key) { return getString(key, {}); }
    std::string getString(std::string_view key, std::string_view def);

    void setInt(std::string_view key, int v);
    void setFloat(std::string_view key, float v);
    void setString(std::string_view key, std::string_view v);

    bool hasKey(std::string_view key) const;

    void commit();
    // One attempt to write everything pending now, opening the file at once if it is not open
    // (the final save at quit). True when nothing is left pending.
    bool saveNow();

    std::vector<Entry> entries() const;

    // The ledger's rows, oldest first (all of them are in memory: the game keeps the book small).
    const std::vector<LedgerRow>& ledger() const { return ledger_; }
    // Adds a row (its id is the next one) to be written with the frame's other changes.
    const LedgerRow& appendLedger(LedgerRow row);
    // Replaces the oldest `count` rows by `folded`, whose ids must lie within theirs and be
    // ascending: the next commit deletes those rows from the file and writes the new ones.
    void foldLedger(std::size_t count, std::vector<LedgerRow> folded);

    bool setAsideHappened() const { return !setAsideName_.empty(); }
    // Full path of the damaged or foreign file that was moved out of the way at open.
    std::string setAsideName() const { return setAsideName_; }
    // The file was damaged but all its rows could be read: they are in a new file, and the
    // original is at setAsideName().
    bool repaired() const { return repaired_; }

    // True while changes are waiting for a commit that succeeds.
    bool hasPending() const { return !pending_.empty() || ledgerPending(); }
    size_t pendingCount() const { return pending_.size() + ledgerPendingCount(); }
    // Why the last save or open failed, for a report (empty once saving works).
    const std::string& problem() const { return problem_; }

    const Notice& notice() const { return notice_; }
    // The save file; empty for a store in memory.
    const std::filesystem::path& file() const { return file_; }

private:
    struct Value {
        Type type = Type::Int;
        int i = 0;
        float f = 0.0f;
        std::string s;
        bool pending = false;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view k) const noexcept { return std::hash<std::string_view>{}(k); }
    };
    using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    enum class OpenResult { Opened, Damaged, NotOurs, Failed };

    explicit StoredSettings(std::filesystem::path file);

    const Value* find(std::string_view key, Type type) const;
    Value& slot(std::string_view key, Type type);

    bool tryOpen();
    OpenResult openAndValidate(std::string& why, int& code);
    bool prepareForUse(std::string& why, int& code);
    void loadRows();
    void loadLedger();
    bool writeLedger(const std::function<bool(sqlite3_stmt*)>& step);
    void ledgerSaved();
    bool ledgerPending() const { return foldedThrough_ > 0 || (!ledger_.empty() && ledger_.back().id > savedLedgerId_); }
    size_t ledgerPendingCount() const;
    void loadReadOnly();
    void loadRow(const SaveRow& row, int& skipped, std::string& firstSkipped);
    void logSkipped(int skipped, const std::string& firstSkipped);
    bool rescue(const std::string& damage);
    std::string freeAsideName(const std::string& base) const;
    bool setAside(const std::string& why);
    bool writePending(std::string& why, int& code);
    bool writeFreeingTheLog(std::string& why, int& code);
    bool reserveFile(std::string& why, int& code);
    void closeDb();
    void saveFailed(const std::string& message, const std::string& why, int code);
    void saveWorks();
    void tell(std::string text, bool lasting);

    std::filesystem::path file_;  // empty for a store without a file
    Map map_;
    // Map nodes never move or go away (there is no erase), so pointers into them are stable.
    std::vector<Map::value_type*> pending_;
    std::vector<LedgerRow> ledger_;
    std::int64_t savedLedgerId_ = 0;  // rows up to this id are in the file
    std::int64_t foldedThrough_ = 0;  // >0: the file's rows up to this id are to be replaced by ours

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* end_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* ledgerInsert_ = nullptr;
    sqlite3_stmt* ledgerDelete_ = nullptr;
    sqlite3_stmt* pageCount_ = nullptr;
    std::int64_t pageSize_ = 4096;

    bool loaded_ = false;  // the file's rows are in memory, maybe from a connection that could not write
    bool failing_ = false;
    bool writable_ = true;  // false for a store that must never write its file
    bool repaired_ = false;
    int commitsSinceOpenTry_ = 0;
    std::string setAsideName_;
    std::string problem_;
    Notice notice_;
};

}  // namespace sr
