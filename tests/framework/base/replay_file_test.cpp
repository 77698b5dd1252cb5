// SPDX-License-Identifier: Zlib
// The replay file: what is written reads back the same, and every damaged,
// truncated, oversized or hand-made file is refused with a reason, never read
// past its end or allowed to ask for a huge amount of memory.
#include "framework/base/replay_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

Replay Sample() {
    Replay r;
    r.programVersion = "1.0.0";
    r.levelChecksum = 0xDEADBEEF;
    r.date = "2026-12-12 23:05:09";
    r.timestamp = 1234567890123;
    r.difficulty = HardDifficulty;
    r.viewWidth = 1600;
    r.viewHeight = 900;
    r.startParity = 1;
    r.finalScore = 1700;
    r.quit = true;
    for (int f = 0; f < 3000; ++f)
        r.controls.push_back(static_cast<uint8_t>(f % 97 < 40 ? ControlRight : f % 13 == 0 ? 0xFF : 0));
    r.seeds = {{0, 100123}, {0, 3}, {0, 100456}, {1500, 20000}, {1501, 20000}, {2999, -5}};
    return r;
}

void ExpectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.programVersion, b.programVersion);
    EXPECT_EQ(a.levelChecksum, b.levelChecksum);
    EXPECT_EQ(a.date, b.date);
    EXPECT_EQ(a.timestamp, b.timestamp);
    EXPECT_EQ(a.difficulty, b.difficulty);
    EXPECT_EQ(a.viewWidth, b.viewWidth);
    EXPECT_EQ(a.viewHeight, b.viewHeight);
    EXPECT_EQ(a.startParity, b.startParity);
    EXPECT_EQ(a.finalScore, b.finalScore);
    EXPECT_EQ(a.quit, b.quit);
    EXPECT_EQ(a.controls, b.controls);
    ASSERT_EQ(a.seeds.size(), b.seeds.size());
    for (size_t i = 0; i < a.seeds.size(); ++i) {
        EXPECT_EQ(a.seeds[i].frame, b.seeds[i].frame) << i;
        EXPECT_EQ(a.seeds[i].seed, b.seeds[i].seed) << i;
    }
}

std::string Parse(const std::vector<uint8_t>& bytes, Replay& out) {
    return ParseReplay(bytes.data(), bytes.size(), out);
}

// Puts the length and the checksum right after a hand edit, as a careful
// forger would.
void Reseal(std::vector<uint8_t>& bytes) {
    const uint32_t total = static_cast<uint32_t>(bytes.size());
    for (int k = 0; k < 4; ++k) bytes[6 + k] = static_cast<uint8_t>(total >> (8 * k));
    const uint32_t crc = Crc32(bytes.data(), bytes.size() - 4);
    for (int k = 0; k < 4; ++k) bytes[bytes.size() - 4 + k] = static_cast<uint8_t>(crc >> (8 * k));
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    const Replay original = Sample();
    const std::vector<uint8_t> bytes = EncodeReplay(original);
    Replay read;
    ASSERT_EQ(Parse(bytes, read), "");
    ExpectSame(original, read);
    // Held controls are stored as runs: the frames take far fewer bytes.
    EXPECT_LT(bytes.size(), original.controls.size() / 2);

    Replay empty;
    ASSERT_EQ(Parse(EncodeReplay(empty), read), "");
    ExpectSame(empty, read);
}

TEST(ReplayFile, Crc32IsTheZipChecksumAndChains) {
    const char* text = "123456789";
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    EXPECT_EQ(Crc32(p, 9), 0xCBF43926u);
    EXPECT_EQ(Crc32(p + 4, 5, Crc32(p, 4)), 0xCBF43926u);
}

TEST(ReplayFile, BadFilesAreRefusedWithTheirReason) {
    const std::vector<uint8_t> good = EncodeReplay(Sample());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "not a replay file"});
    cases.push_back({"text", {'h', 'e', 'l', 'l', 'o', '\n'}, "not a replay file"});
    cases.push_back({"magic only", {'Z', 'R', 'P', 'L'}, "truncated"});
    {
        std::vector<uint8_t> b(good.begin(), good.begin() + good.size() / 2);
        cases.push_back({"cut in half", b, "truncated"});
    }
    {
        std::vector<uint8_t> b = good;
        b.push_back(0);
        cases.push_back({"a byte too many", b, "bytes after its end"});
    }
    {
        std::vector<uint8_t> b = good;
        b[4] = 9;
        cases.push_back({"other format", b, "replay format 9"});
    }
    {
        std::vector<uint8_t> b = good;
        b[b.size() / 2] ^= 0x10;
        cases.push_back({"one bit changed", b, "checksum mismatch"});
    }
    cases.push_back({"oversized", std::vector<uint8_t>(MaxReplayBytes + 1, 'Z'), "too large"});
    {
        // Hand-made: a frame count beyond any game, resealed.
        Replay r;
        r.controls.assign(10, 0);
        std::vector<uint8_t> b = EncodeReplay(r);
        const std::vector<uint8_t> tail(b.end() - 4, b.end());
        // The body ends with: frame count 10, one run (0 x 10), no seed.
        const size_t at = b.size() - 4 - 5;
        ASSERT_EQ(b[at], 10);
        b.erase(b.begin() + static_cast<long>(at), b.end());
        for (uint8_t x : {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0})
            b.push_back(x);
        b.insert(b.end(), tail.begin(), tail.end());
        Reseal(b);
        cases.push_back({"billions of frames", b, "more frames than a game can have"});
    }
    {
        // Runs that stop short of the frame count.
        Replay r;
        r.controls.assign(10, 0);
        std::vector<uint8_t> b = EncodeReplay(r);
        const size_t at = b.size() - 4 - 5;
        b[at] = 11;
        Reseal(b);
        cases.push_back({"runs short of the frames", b, "do not add up"});
    }
    {
        // A seed at a frame beyond the last.
        Replay r;
        r.controls.assign(10, 0);
        r.seeds = {{10, 5}};
        std::vector<uint8_t> b = EncodeReplay(r);
        b[b.size() - 4 - 2] = 11;  // the seed's frame distance
        Reseal(b);
        cases.push_back({"seed past the end", b, "seeds is damaged"});
    }
    {
        Replay r = Sample();
        r.difficulty = static_cast<Difficulty>(7);
        std::vector<uint8_t> b = EncodeReplay(r);
        cases.push_back({"difficulty 7", b, "header is damaged"});
    }
    for (const Case& c : cases) {
        Replay out;
        const std::string reason = Parse(c.bytes, out);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
    }
}

// Every prefix of a good file and a few thousand random edits, resealed so
// that they get past the checksum: each is read or refused, never read past
// its end (the sanitizer build checks that) and never held for long.
TEST(ReplayFile, EveryPrefixAndRandomEditIsReadOrRefused) {
    const std::vector<uint8_t> good = EncodeReplay(Sample());
    for (size_t n = 0; n < good.size(); ++n) {
        Replay out;
        EXPECT_NE(ParseReplay(good.data(), n, out), "") << n;
    }
    std::mt19937 random(243);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> b = good;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const size_t at = 10 + random() % (b.size() - 14);
            switch (random() % 3) {
                case 0:
                    b[at] = static_cast<uint8_t>(random());
                    break;
                case 1:
                    b.erase(b.begin() + static_cast<long>(at));
                    break;
                default:
                    b.insert(b.begin() + static_cast<long>(at), static_cast<uint8_t>(random()));
                    break;
            }
        }
        Reseal(b);
        Replay out;
        if (Parse(b, out).empty()) {
            ++accepted;
            EXPECT_LE(out.controls.size(), static_cast<size_t>(MaxReplayFrames));
            for (const ReplaySeed& s : out.seeds)
                EXPECT_LE(s.frame, static_cast<int32_t>(out.controls.size()));
        }
    }
    // Edits inside the control bytes or the score still make a valid file.
    EXPECT_GT(accepted, 0);
}

}  // namespace
