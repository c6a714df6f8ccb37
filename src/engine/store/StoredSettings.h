#pragma once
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

// The game's persisted key-value store: 32-bit ints, 32-bit floats and strings.
// Reads and writes go to memory; commit() (once per frame) writes the frame's changes to the
// SQLite file in one transaction. Failures to save never reach the game: changes stay pending
// and are written by a later commit. The file format is described in docs/SAVE-FORMAT.md.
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

    // While the file cannot be opened, commits with pending changes try again every this many.
    static constexpr int kReopenEvery = 60;

    static std::unique_ptr<StoredSettings> inMemory();
    // Never null: when the file cannot be used the store runs in memory and keeps trying.
    static std::unique_ptr<StoredSettings> openFile(const std::filesystem::path& dbFile);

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

    std::vector<Entry> entries() const;

    bool setAsideHappened() const { return !setAsideName_.empty(); }
    // Full path of the unreadable file that was moved out of the way at open.
    std::string setAsideName() const { return setAsideName_; }

    // True while changes are waiting for a commit that succeeds.
    bool hasPending() const { return !pending_.empty(); }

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

    enum class OpenResult { Opened, Broken, Failed };

    explicit StoredSettings(std::filesystem::path file);

    const Value* find(std::string_view key, Type type) const;
    Value& slot(std::string_view key, Type type);

    bool tryOpen();
    OpenResult openAndValidate(std::string& why);
    bool prepareForUse(std::string& why);
    void loadRows();
    bool setAside(const std::string& why);
    bool writePending(std::string& why);
    void closeDb();
    void saveFailed(const std::string& why);
    void saveWorks();

    std::filesystem::path file_;  // empty for a store without a file
    Map map_;
    // Map nodes never move or go away (there is no erase), so pointers into them are stable.
    std::vector<Map::value_type*> pending_;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* end_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;

    bool loaded_ = false;  // the file's rows are in memory, maybe from a connection that could not write
    bool failing_ = false;
    int commitsSinceOpenTry_ = 0;
    std::string setAsideName_;
};

}  // namespace sr
