// SPDX-License-Identifier: Zlib
// Which numbered sound each game event plays, at which rate, volume and pan,
// and the costume music on its slot: the voices of a recording back end are
// matched against the effect table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/setup_file.h"
#include "framework/screens/end_frame.h"
#include "framework/services/sound_effects.h"
#include "game/blocks.h"
#include "game/creatures.h"
#include "game/play_game.h"
#include "game/player.h"
#include "game_test_world.h"
#include "platform/backend.h"
#include "platform/shared_state.h"

namespace {

// The costume music has no effect number; it is logged as this one.
constexpr int CostumeMusicId = 0;

// One started sound as the log saw it. The rate, volume and pan defaults stand for a setting that
// was never made before Start, so a case that never calls SetRate still reads as rate 1.0.
struct Played {
    int effect = -1;  // -1: a sound that is neither an effect nor the costume music
    double rate = 1.0;
    double volume = 1.0;
    double pan = 0.0;
};

// Shared by the backend, every voice it creates and the fixture. Entries are appended in the order
// voices are started, which is the order each case's expected list follows.
struct SoundLog {
    std::vector<Played> started;
};

// Works out which sound was cued by comparing pointers, not contents. The costume music is tried
// first, then effect slots 1 up to EffectSlots - 1. The match is unique because SetUp gives each
// slot its own HalfSecondSound object. A null sound, or one found nowhere, gives -1.
int EffectNumberOf(const std::shared_ptr<platform::SoundData>& sound) {
    if (sound && sound == Game.Assets.CostumeMusic) return CostumeMusicId;
    for (int id = 1; id < EffectSlots; ++id)
        if (sound && Services.Audio.Effects[id] == sound) return id;
    return -1;
}

// Wraps a real headless voice and passes every call through. Cue starts a fresh record, the
// setters fill it in, and Start appends a copy to the log. A setting made after Start therefore
// goes unlogged, and one made before Cue is wiped by Cue's reset.
class LoggingVoice final : public platform::Voice {
public:
    LoggingVoice(std::unique_ptr<platform::Voice> inner, std::shared_ptr<SoundLog> log)
        : inner_(std::move(inner)), log_(std::move(log)) {}
    void Cue(const std::shared_ptr<platform::SoundData>& sound) override {
        // The reset keeps a reused voice from carrying the previous sound's rate, volume or pan
        // into this one.
        current_ = Played{};
        current_.effect = EffectNumberOf(sound);
        inner_->Cue(sound);
    }
    void Start() override {
        // Only started sounds are logged, so a sound that is cued but never started counts for
        // nothing.
        log_->started.push_back(current_);
        inner_->Start();
    }
    void Stop() override { inner_->Stop(); }
    bool IsPlaying() override { return inner_->IsPlaying(); }
    void SetVolume(double v) override {
        current_.volume = v;
        inner_->SetVolume(v);
    }
    void SetPan(double p) override {
        current_.pan = p;
        inner_->SetPan(p);
    }
    void SetRate(double r) override {
        current_.rate = r;
        inner_->SetRate(r);
    }

private:
    std::unique_ptr<platform::Voice> inner_;
    std::shared_ptr<SoundLog> log_;
    Played current_;
};

// A headless backend that wraps each voice it hands out in a LoggingVoice, all of them writing to
// the one log.
class LoggingBackend final : public platform::headless::HeadlessBackend {
public:
    explicit LoggingBackend(std::shared_ptr<SoundLog> log)
        : HeadlessBackend(platform::headless::Options{}), log_(std::move(log)) {}
    std::unique_ptr<platform::Voice> CreateVoice() override {
        return std::make_unique<LoggingVoice>(HeadlessBackend::CreateVoice(), log_);
    }

private:
    std::shared_ptr<SoundLog> log_;
};

// 500 mono samples at 1000 Hz make half a second. Each call builds a new object, so pointer
// comparison tells the slots apart.
platform::Sound HalfSecondSound() {
    auto sound = std::make_shared<platform::SoundData>();
    sound->sampleRate = 1000;
    sound->channels = 1;
    sound->samples.assign(500, 100);
    return sound;
}

struct Expected {
    int effect;
    double rate;
};

// Whatever arrange plays is cleared from the log before act runs. The sounds list gives the
// expected effects in start order; a nullptr arrange is skipped.
struct SoundCase {
    std::string name;
    std::function<void(GameState&)> arrange;  // its sounds are not counted
    std::function<void(GameState&)> act;
    std::vector<Expected> sounds;
};

// A floor on row 10 and the player standing on it at cell 5, far from
// everything the cases place elsewhere.
void StandingPlayer(GameState& g) {
    FloorRow(g, 10);
    // 5 * 64 + 32 = 352 is the middle of cell 5, and 9 * 64 = 576 is the top of row 9, the row
    // just above the floor.
    g.player.px = 5 * 64 + 32;
    g.player.py = 9 * 64;
}

// A standing player with a pickup of the given kind lying where he stands.
void PickupAtStandingPlayer(GameState& g, int kind) {
    StandingPlayer(g);
    Pickup p;
    p.t = kind;
    // px - 32 = 320, the left edge of the player's cell, so the pickup lies exactly where he
    // stands.
    p.x = g.player.px - 32;
    p.y = g.player.py;
    p.time = 1200;
    g.pickups.push_back(p);
}

Creature& AddCreature(GameState& g, CreatureState t, int x, int y) {
    Creature c;
    c.t = t;
    c.x = x;
    c.y = y;
    g.creatures.push_back(c);
    // The reference points into the vector and is invalidated by the next push_back, so callers
    // use it at once, as in .follow = 1.
    return g.creatures.back();
}

// Spawning is a 1 in 121 (Zavadoruz) or 1 in 61 (ghost) chance per frame:
// try until the list grows, with a bound.
void SpawnOnce(GameState& g) {
    const size_t before = g.creatures.size();
    // Spawning stops as soon as the list grows. At a 1 in 121 chance, failing 100000 frames in a
    // row is negligible; the bound only keeps a broken spawner from hanging the test.
    for (int i = 0; i < 100000 && g.creatures.size() == before; ++i) SpawnCreatures(g);
}

const std::vector<SoundCase>& Cases() {
    // Kept static so that the Range, the name generator and each test all index the same list.
    static const std::vector<SoundCase> cases = {
        {"jump",
         StandingPlayer,
         [](GameState& g) {
             // The jump takes effect on the next MovePlayer, which plays the jump sound.
             g.input.jump = true;
             MovePlayer(g);
         },
         {{7, 1.0}}},
        {"bump outside the costume",
         nullptr,
         [](GameState& g) { BumpBlock(g, 3, 3); },
         {{14, 1.0}}},
        {"bump during the costume",
         [](GameState& g) { g.CostumeTime = 500; },
         [](GameState& g) { BumpBlock(g, 3, 3); },
         {{13, 1.0}}},
        {"special block broken",
         [](GameState& g) {
             // The arrange step bumps the special block, and that bump's sound is cleared. Only
             // what the following CellPass plays is checked.
             SetCell(g, 3, 3, CellSpecial);
             BumpBlock(g, 3, 3);
         },
         [](GameState& g) { CellPass(g); },
         {{17, 1.0}}},
        {"costume collected",
         [](GameState& g) { PickupAtStandingPlayer(g, PickupCostume); },
         [](GameState& g) { StepPickups(g); },
         {{1, 1.0}}},
        {"coin collected",
         [](GameState& g) { PickupAtStandingPlayer(g, PickupCoin); },
         [](GameState& g) { StepPickups(g); },
         {{1, 1.0}}},
        {"costume starts the music",
         [](GameState& g) { g.costumeCollected = 1; },
         [](GameState& g) { UpdateCostume(g); },
         {{CostumeMusicId, 1.0}}},
        {"first Zavadoruz joins the chain",
         [](GameState& g) {
             StandingPlayer(g);
             // The new follower makes a chain of one, so the expected rate is 1 / 40 + 0.8 =
             // 0.825.
             AddCreature(g, CreatureWaiting, g.player.px, g.player.py);
         },
         [](GameState& g) { StepCreatures(g); },
         {{3, 1.0 / 40 + 0.8}}},
        {"fourth Zavadoruz joins the chain",
         [](GameState& g) {
             StandingPlayer(g);
             // With three already in the chain the newcomer is the fourth: 4 / 40 + 0.8 = 0.9.
             g.ChainLength = 3;
             AddCreature(g, CreatureWaiting, g.player.px, g.player.py);
         },
         [](GameState& g) { StepCreatures(g); },
         {{3, 4.0 / 40 + 0.8}}},
        {"ghost knocks a follower loose",
         [](GameState& g) {
             StandingPlayer(g);
             // The follower stands where the player was, by the ghost.
             std::fill(g.history.x.begin(), g.history.x.end(), 2000);
             // Filling the whole history places any follower at (2000, 1000), whatever its follow
             // index, and the ghost sits 10 pixels to its right.
             std::fill(g.history.y.begin(), g.history.y.end(), 1000);
             AddCreature(g, CreatureFollowing, 2000, 1000).follow = 1;
             AddCreature(g, CreatureGhost, 2010, 1000).stuck = 100;
         },
         [](GameState& g) { StepCreatures(g); },
         {{4, 1.0}}},
        {"ghost hurts the player",
         [](GameState& g) {
             StandingPlayer(g);
             AddCreature(g, CreatureGhost, g.player.px, g.player.py).stuck = 100;
         },
         [](GameState& g) { StepCreatures(g); },
         {{6, 1.0}}},
        {"three rescues of one visit climb in pitch",
         [](GameState& g) {
             StandingPlayer(g);
             g.HomeCell = {20, 20};
             g.HomeCount = 6;
             // The three creatures wait at the home cell (20 * 64 + 32 = 1312, 20 * 64 = 1280).
             // Their rescues are expected at rates 0.95, 1.0 and 1.05.
             for (int i = 0; i < 3; ++i) AddCreature(g, CreatureWaiting, 20 * 64 + 32, 20 * 64);
         },
         [](GameState& g) { StepCreatures(g); },
         {{5, 1.0 / 20 + 0.9}, {5, 2.0 / 20 + 0.9}, {5, 3.0 / 20 + 0.9}}},
        {"a Zavadoruz appears",
         [](GameState& g) {
             StandingPlayer(g);
             // With no ghosts allowed, the creature that appears is expected to be a Zavadoruz.
             g.maxGhosts = 0;
         },
         SpawnOnce,
         {{16, 1.0}}},
        {"a ghost appears",
         [](GameState& g) {
             StandingPlayer(g);
             FloorRow(g, 20);  // ghosts appear only far from the player
             // With the Zavadoruz count already at its maximum, the only creature left to spawn is
             // a ghost.
             g.zavadoruzCount = MaxZavadoruz;
             g.maxGhosts = 1;
         },
         SpawnOnce,
         {{15, 1.0}}},
        {"the game is lost",
         [](GameState& g) { g.lives = -1; },
         [](GameState& g) { UpdateGameOver(g); },
         {{8, 1.0}}},
    };
    return cases;
}

class GameSounds : public ::testing::TestWithParam<size_t> {
protected:
    // InstallSolidSpriteSheet resets Game.Assets, so the costume music must be assigned after it.
    // The fixed seed makes the spawning cases repeat the same frames on every run.
    void SetUp() override {
        log = std::make_shared<SoundLog>();
        platform::InstallBackend(platform::headless::PartsOf(std::make_unique<LoggingBackend>(log)));
        platform::ResetSharedState();
        platform::SelectAudioBackEnd("OpenAL");
        SetDefaultSettings();
        Services.Audio = SoundTable{};
        // Slot 0 is left empty, matching the search in EffectNumberOf.
        for (int id = 1; id < EffectSlots; ++id) Services.Audio.Effects[id] = HalfSecondSound();
        InstallSolidSpriteSheet();
        Game.Assets.CostumeMusic = HalfSecondSound();
        Screens.ScorePopups.clear();
        platform::SeedRandom(4321);
    }
    void TearDown() override {
        // The global tables are reset so that later tests never see this fixture's logging sounds.
        Services.Audio = SoundTable{};
        Game = GameContext{};
        Screens.ScorePopups.clear();
    }
    std::shared_ptr<SoundLog> log;
};

TEST_P(GameSounds, EachEventPlaysItsEffectAtItsRate) {
    const SoundCase& sc = Cases()[GetParam()];
    SCOPED_TRACE(sc.name);
    auto g = EmptyWorld();
    if (sc.arrange) sc.arrange(*g);
    // Cleared after arrange and before act, so only the event under test is counted.
    log->started.clear();
    sc.act(*g);

    // Asserting the count first keeps the indexing below in range.
    ASSERT_EQ(log->started.size(), sc.sounds.size());
    for (size_t i = 0; i < sc.sounds.size(); ++i) {
        const Played& p = log->started[i];
        EXPECT_EQ(p.effect, sc.sounds[i].effect) << "sound " << i;
        // The costume music's rate and pan are not checked, only its slot and volume.
        if (p.effect == CostumeMusicId) {
            // The music plays on slot 1 at the music volume.
            EXPECT_TRUE(platform::ChannelIsPlaying(Services.Audio.Channels[1]));
            EXPECT_DOUBLE_EQ(p.volume, MusicVolume());
            continue;
        }
        EXPECT_NEAR(p.rate, sc.sounds[i].rate, 1e-9) << "sound " << i;
        // Every game effect is called at volume 1.0 and centred.
        EXPECT_DOUBLE_EQ(p.volume, EffectVolume()) << "sound " << i;
        EXPECT_DOUBLE_EQ(p.pan, 0.0) << "sound " << i;
    }
}

// Each case index becomes one test. Names keep only letters and digits, so "first Zavadoruz joins
// the chain" becomes "firstZavadoruzjoinsthechain". The cast to unsigned char keeps isalnum
// defined for any byte.
INSTANTIATE_TEST_SUITE_P(Events, GameSounds, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (char ch : Cases()[info.param].name)
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

// Reuses GameSounds' SetUp and TearDown for plain, unparameterised tests.
class CostumeMusic : public GameSounds {};

TEST_F(CostumeMusic, LosingTheGameStopsIt) {
    auto g = EmptyWorld();
    PlayOnChannel(Game.Assets.CostumeMusic, 1);
    ASSERT_TRUE(platform::ChannelIsPlaying(Services.Audio.Channels[1]));
    g->lives = -1;
    UpdateGameOver(*g);
    EXPECT_FALSE(platform::ChannelIsPlaying(Services.Audio.Channels[1]));
    // The timer goes from 2 here to 3 on the next call, and the sound is played on the first call
    // only.
    EXPECT_EQ(g->gameOverTimer, 2);
    // Only the first game-over frame plays the sound.
    log->started.clear();
    UpdateGameOver(*g);
    EXPECT_TRUE(log->started.empty());
    EXPECT_EQ(g->gameOverTimer, 3);
}

}  // namespace
