// Saving that fails while the game runs: what the player is told, and that a disk with a little
// room again takes every later save.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/FaultVfs.h"
#include "engine/store/SaveFixture.h"
#include "engine/store/StoredSettings.h"

namespace sr {
namespace {
namespace fs = std::filesystem;
using test::FaultVfs;
using test::RawDb;

class SavingFailuresTest : public test::SaveFixture {};

TEST_F(SavingFailuresTest, PlayerIsToldOnceWhileProgressIsNotSavedAndAgainWhenItIs) {
    struct Case {
        const char* what;
        std::function<void(RawDb&)> fail, mend;
        const char* why;  // in the notice
    };
    const std::vector<Case> cases = {
        {"another program holds the write lock",
         [](RawDb& o) { ASSERT_EQ(o.exec("BEGIN IMMEDIATE"), SQLITE_OK); },
         [](RawDb& o) { ASSERT_EQ(o.exec("ROLLBACK"), SQLITE_OK); },
         "another program is using the save file"},
        {"the disk is full", [](RawDb&) { FaultVfs::failWrites = true; },
         [](RawDb&) { FaultVfs::failWrites = false; }, "the disk is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : {"", "-wal", "-shm"}) fs::remove(db.string() + f);
        FaultVfs vfs;
        auto s = StoredSettings::openFile(db);
        s->setInt("COINS", 1);
        s->commit();
        EXPECT_EQ(s->notice().serial, 0u) << "a save that works says nothing: " << s->notice().text;
        RawDb other(db);
        c.fail(other);
        for (int frame = 0; frame < 30; ++frame) {
            s->setInt("COINS", 2 + frame);
            s->commit();
        }
        ASSERT_TRUE(s->hasPending());
        EXPECT_EQ(s->notice().serial, 1u) << "one notice for the whole time, not one per frame";
        EXPECT_TRUE(s->notice().lasting);
        EXPECT_NE(s->notice().text.find("Progress is not being saved"), std::string::npos)
            << s->notice().text;
        EXPECT_NE(s->notice().text.find(c.why), std::string::npos) << s->notice().text;

        c.mend(other);
        s->commit();
        EXPECT_FALSE(s->hasPending());
        EXPECT_EQ(s->notice().serial, 2u);
        EXPECT_FALSE(s->notice().lasting);
        EXPECT_EQ(s->notice().text, "Progress is being saved again.");
        for (int frame = 0; frame < 10; ++frame) {
            s->setInt("COINS", 100 + frame);
            s->commit();
        }
        EXPECT_EQ(s->notice().serial, 2u);
    }
}

TEST_F(SavingFailuresTest, FileThatCannotBeWrittenAtStartIsNoticedAtOnce) {
    FaultVfs vfs;
    FaultVfs::failOpens = true;
    auto s = StoredSettings::openFile(db);
    EXPECT_TRUE(s->notice().lasting);
    EXPECT_NE(s->notice().text.find("Progress is not being saved"), std::string::npos) << s->notice().text;
    s->setInt("COINS", 3);
    FaultVfs::failOpens = false;
    for (int n = 0; n < StoredSettings::kReopenEvery; ++n) s->commit();
    EXPECT_FALSE(s->hasPending());
    EXPECT_EQ(s->notice().text, "Progress is being saved again.");
}

TEST_F(SavingFailuresTest, GameThatMayNotWriteSaysWhyAndKeepsItsChangesPending) {
    auto s = StoredSettings::unsaved("the data directory /x cannot be locked");
    EXPECT_TRUE(s->notice().lasting);
    EXPECT_NE(s->notice().text.find("the data directory /x cannot be locked"), std::string::npos);
    s->setInt("COINS", 3);
    s->commit();
    EXPECT_EQ(s->getInt("COINS"), 3);
    EXPECT_TRUE(s->hasPending()) << "nothing was saved, so the quit must not pretend it was";
    EXPECT_FALSE(s->saveNow());
}

// The final save at quit: one attempt now, also when the file could not be opened so far.
TEST_F(SavingFailuresTest, SaveNowWritesAtOnceWhenTheFileIsBack) {
    FaultVfs vfs;
    FaultVfs::failOpens = true;
    auto s = StoredSettings::openFile(db);
    s->setInt("COINS", 1550000);
    EXPECT_FALSE(s->saveNow());
    EXPECT_FALSE(s->saveNow());
    FaultVfs::failOpens = false;
    EXPECT_TRUE(s->saveNow()) << "no waiting for the next round of reopening";
    s.reset();
    EXPECT_EQ(StoredSettings::openFile(db)->getInt("COINS"), 1550000);
}

// A played game: 400 ramps of stored keys, then every frame changes a few of them.
void playedGame(StoredSettings& s) {
    for (int r = 0; r < 400; ++r) {
        const std::string n = std::to_string(r);
        s.setFloat("RampPosX" + n, static_cast<float>(r));
        s.setFloat("RampPosZ" + n, static_cast<float>(r) * 2);
        s.setFloat("SalePrice" + n, 5000.0f + static_cast<float>(r));
        s.setInt("CurrentRampVeicle" + n, r % 13);
    }
    s.setInt("RampNumber", 400);
}

void frame(StoredSettings& s, int n, int ramps = 400) {
    s.setInt("COINS", 50000 + n);
    s.setFloat("SalePrice" + std::to_string(n % ramps), static_cast<float>(n));
    s.commit();
}

// On a nearly full disk, a log that grows by a page per frame eats the room that comes back
// within a few frames; then saving fails again for good. On a fresh save the file is a page
// and everything else is in the log, which could then never be folded into a file that would
// have to grow for it: the room must have been taken for the file before the log took it.
TEST_F(SavingFailuresTest, OnceALittleRoomComesBackEverySaveGoesThrough) {
    struct Case {
        const char* what;
        bool played;       // a save with 400 ramps, or a fresh one
        int ramps;         // how many ramps' prices the frames change
        int roomKb;        // what comes back
        int framesBefore;  // frames saved before the disk fills
    };
    const Case cases[] = {
        {"a played save, 48 KB back", true, 400, 48, 0},
        {"a fresh save, 48 KB back", false, 8, 48, 0},
        {"a fresh save, 24 KB back", false, 8, 24, 0},
        {"a fresh save saved for a while, then full, 48 KB back", false, 40, 48, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : {"", "-wal", "-shm"}) fs::remove(db.string() + f);
        if (c.played) {
            auto s = StoredSettings::openFile(db);
            playedGame(*s);
            s->commit();
        }
        FaultVfs vfs;
        auto s = StoredSettings::openFile(db);
        int n = 0;
        for (; n < c.framesBefore; ++n) frame(*s, n, c.ramps);
        FaultVfs::failWrites = true;  // the disk filled up
        for (; n < c.framesBefore + 50; ++n) frame(*s, n, c.ramps);
        ASSERT_TRUE(s->hasPending());

        FaultVfs::failWrites = false;
        FaultVfs::diskDir = dir;
        FaultVfs::diskBytes = FaultVfs::used() + c.roomKb * 1024;
        // The log fills what came back within a few dozen frames; a few hundred show it folds.
        const int last = c.played ? 3049 : n + 499;
        int failedFrames = 0;
        for (; n <= last; ++n) {
            frame(*s, n, c.ramps);
            failedFrames += s->hasPending();
        }
        EXPECT_EQ(failedFrames, 0) << s->problem();
        EXPECT_LE(FaultVfs::used(), FaultVfs::diskBytes);
        s.reset();
        FaultVfs::diskBytes = -1;
        auto back = StoredSettings::openFile(db);
        EXPECT_EQ(back->getInt("COINS"), 50000 + last);
        EXPECT_EQ(back->getFloat("SalePrice" + std::to_string(last % c.ramps)), static_cast<float>(last));
    }
}

TEST_F(SavingFailuresTest, TheLogStaysSmallWhateverTheNumberOfFrames) {
    auto s = StoredSettings::openFile(db);
    playedGame(*s);
    s->commit();
    std::uintmax_t largest = 0;
    for (int n = 0; n < 3000; ++n) {
        frame(*s, n);
        largest = std::max(largest, fs::file_size(db.string() + "-wal"));
    }
    EXPECT_FALSE(s->hasPending());
    // SQLite's default lets it grow to 1000 pages (4 MB) before starting over.
    EXPECT_LE(largest, 512u * 1024) << largest;
}

}  // namespace
}  // namespace sr
