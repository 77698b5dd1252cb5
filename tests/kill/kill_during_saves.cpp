// SPDX-License-Identifier: Zlib
// Kills during saves: the soak program plays short games in one folder and is
// killed with SIGKILL at a random moment, again and again. After every kill
// scores.dat and Setup.ini must read back whole, and scores.dat must hold
// every game the program had finished saving. The file is started afresh
// once it holds 40 games, so the high-score table's pruning (50 games per
// difficulty) never removes one. The soak prints "ended" when a game is over
// and "saved N" once its save is done; kills between the two hit the name
// entry or the save itself and are counted apart.
// Then the kill lands in each step of a save in turn (after the new file is
// written, after it is on the disk, after the rename), at the first and the
// second save of a run: the games saved before it are all there, the game
// being saved is there exactly when the rename was done.
// Then a failing disk: with the file size limited below what the next save
// needs, the program must keep the old file, carry on to its normal end, and
// say so in the log.
//   kill_during_saves SOAK_PROGRAM [ROUNDS]
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "framework/screens/built_tree.h"
#include "framework/services/score_store.h"
#include "platform/headless/headless.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "kill test: %s\n", what.c_str());
    return 1;
}

// Records in a scores.dat that is whole: CR LF lines in pairs, a record line
// with 7 separators and a counters line with 29. -1 when it is not whole.
long WholeRecords(const std::string& text) {
    if (text.empty()) return 0;
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) return -1;
    long lines = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end - start);
        const long bars = std::count(line.begin(), line.end(), '|');
        if (bars != (lines % 2 == 0 ? 7 : 29)) return -1;
        ++lines;
        start = end + 2;
    }
    return lines % 2 == 0 ? lines / 2 : -1;
}

bool SetupWhole(const fs::path& path) {
    if (!fs::exists(path)) return true;
    const std::string text = Bytes(path);
    return text.rfind("[Graphics]\r\n", 0) == 0 &&
           text.find("\r\n[Controls]\r\n") != std::string::npos &&
           text.compare(text.size() - 2, 2, "\r\n") == 0;
}

struct Run {
    pid_t pid = -1;
    int output = -1;
    std::string text;
};

// Starts the soak in `folder`; `limit` > 0 caps the size of any file it writes;
// `killAt` (STEP:N) makes it kill itself at that step of its N-th save.
Run Start(const std::string& soak, const std::string& folder, unsigned seed, double minutes,
          off_t limit, const std::string& killAt = "") {
    int fds[2];
    if (pipe(fds) != 0) std::exit(Fail("no pipe"));
    Run run;
    run.pid = fork();
    if (run.pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        setenv("SOAK_QUICK_GAMES", "1", 1);
        if (!killAt.empty()) setenv("SOAK_KILL_AT", killAt.c_str(), 1);
        if (limit > 0) {
            // Writes past the limit fail with EFBIG, as on a full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit size{rlim_t(limit), rlim_t(limit)};
            setrlimit(RLIMIT_FSIZE, &size);
            setenv("SOAK_NO_READBACK", "1", 1);
        }
        const std::string seedText = std::to_string(seed), minutesText = std::to_string(minutes);
        execl(soak.c_str(), soak.c_str(), minutesText.c_str(), seedText.c_str(), folder.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    run.output = fds[0];
    return run;
}

// Collects output until the deadline or the end of the output.
void Collect(Run& run, std::chrono::steady_clock::time_point deadline) {
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        pollfd waiting{run.output, POLLIN, 0};
        if (poll(&waiting, 1, int(left.count())) <= 0) return;
        const ssize_t got = read(run.output, buffer, sizeof buffer);
        if (got <= 0) return;
        run.text.append(buffer, size_t(got));
    }
}

// The last "saved N" line: games the program had finished saving.
long LastSaved(const std::string& text) {
    long saved = -1;
    size_t at = 0;
    while ((at = text.find("saved ", at)) != std::string::npos) {
        if (at == 0 || text[at - 1] == '\n') saved = std::atol(text.c_str() + at + 6);
        at += 6;
    }
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Fail("usage: kill_during_saves SOAK_PROGRAM [ROUNDS]");
    const std::string soak = argv[1];
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 40;
    std::string pattern = (fs::temp_directory_path() / "zanthro-kill-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return Fail("no scratch folder");
    const fs::path root = pattern, files = root / "Files", scores = files / "243/scores.dat";
    if (shelltest::CopyBuiltTree(fs::path(ZANTHRO_BINARY_DIR) / "Files", root).empty())
        return Fail("no built run-time tree to copy");

    platform::headless::Install({});
    std::mt19937 random(12345);
    long onDisk = 0, kills = 0, endedFirst = 0, duringSaves = 0, gamesSaved = 0;
    for (int round = 0; round < rounds; ++round) {
        if (onDisk >= 40) {
            fs::remove(scores);
            onDisk = 0;
        }
        Run run = Start(soak, root.string(), 1000u + unsigned(round), 600, 0);
        const int millis = std::uniform_int_distribution<int>(500, 6000)(random);
        Collect(run, std::chrono::steady_clock::now() + std::chrono::milliseconds(millis));
        kill(run.pid, SIGKILL);
        int status = 0;
        waitpid(run.pid, &status, 0);
        Collect(run, std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
        close(run.output);
        const std::string name = "round " + std::to_string(round);
        // The random input may close the program before the kill comes (a
        // seed that quits early on a fast run): its files must be whole all
        // the same, and the round counts as no kill.
        if (!WIFSIGNALED(status)) {
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                return Fail(name + ": the program failed before the kill:\n" + run.text);
            ++endedFirst;
        } else {
            ++kills;
        }
        const size_t ended = run.text.rfind("ended\n"), savedAt = run.text.rfind("saved ");
        if (WIFSIGNALED(status) && ended != std::string::npos &&
            (savedAt == std::string::npos || savedAt < ended))
            ++duringSaves;
        const long saved = LastSaved(run.text);
        const long records = WholeRecords(Bytes(scores));
        if (records < 0) return Fail(name + ": scores.dat is not whole");
        if (records < onDisk || records < saved || (saved >= 0 && records > saved + 1) ||
            (saved < 0 && records > onDisk + 1))
            return Fail(name + ": scores.dat holds " + std::to_string(records) + " games; " +
                        std::to_string(onDisk) + " were on disk and the program reported " +
                        std::to_string(saved));
        if (!SetupWhole(files / "Setup.ini")) return Fail(name + ": Setup.ini is not whole");
        gamesSaved += records - onDisk;
        onDisk = records;
    }
    std::printf(
        "kill test: %ld kills (%ld after a game ended and before its save was done), "
        "%ld runs closed by their own input first, files whole after each, %ld games "
        "saved across the rounds, none lost\n",
        kills, duringSaves, endedFirst, gamesSaved);

    // The kill at each step of a save, in turn.
    int stepKills = 0;
    for (const char* step : {"written", "synced", "renamed"}) {
        for (int save : {1, 2}) {
            const std::string at = std::string(step) + ":" + std::to_string(save);
            const std::string name = "kill at " + at;
            const std::string landed =
                "killing at " + std::string(step) + " of save " + std::to_string(save);
            // Random input may close the program before its save number comes
            // round: then another seed plays.
            bool killed = false;
            std::string output;
            for (int attempt = 0; attempt < 5 && !killed; ++attempt) {
                fs::remove(scores);
                Run run = Start(soak, root.string(), 500u + unsigned(stepKills * 5 + attempt), 600,
                                0, at);
                Collect(run, std::chrono::steady_clock::now() + std::chrono::seconds(120));
                int status = 0;
                if (waitpid(run.pid, &status, WNOHANG) == 0) {
                    kill(run.pid, SIGKILL);
                    waitpid(run.pid, &status, 0);
                }
                close(run.output);
                output = run.text;
                killed = run.text.find(landed) != std::string::npos && WIFSIGNALED(status);
            }
            if (!killed) return Fail(name + ": the kill did not land in the save:\n" + output);
            const long records = WholeRecords(Bytes(scores));
            const long expected = save - (std::string(step) == "renamed" ? 0 : 1);
            if (records != expected)
                return Fail(name + ": scores.dat holds " + std::to_string(records) +
                            " games, not " + std::to_string(expected));
            if (!SetupWhole(files / "Setup.ini")) return Fail(name + ": Setup.ini is not whole");
            ++stepKills;
        }
    }
    std::printf(
        "kill test: %d kills in the save's steps (after the write, after the flush to "
        "disk, after the rename), each kept the games saved before it\n",
        stepKills);

    // The failing disk: 120 games (40 a difficulty, so none is pruned), and the
    // next save needs more room than the limit allows.
    Services.ScoreStore.ScoreList.clear();
    for (int n = 0; n < 120; ++n) {
        Scores record;
        record.Name = "Earlier " + std::to_string(n);
        record.Score = n;
        record.Timestamp = n;
        record.GameMode = static_cast<Difficulty>(n % DifficultyCount);
        Services.ScoreStore.ScoreList.push_back(record);
    }
    if (!WriteScoreFile(scores.string())) return Fail("cannot write the starting scores.dat");
    const std::string before = Bytes(scores);
    Run run = Start(soak, root.string(), 99, 0.5, off_t(before.size()));
    Collect(run, std::chrono::steady_clock::now() + std::chrono::seconds(300));
    int status = 0;
    waitpid(run.pid, &status, 0);
    close(run.output);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Fail("on a failing disk the program did not carry on to its end:\n" + run.text);
    if (LastSaved(run.text) < 0) return Fail("on a failing disk no game was played");
    if (Bytes(scores) != before)
        return Fail("on a failing disk scores.dat changed from " + std::to_string(before.size()) +
                    " to " + std::to_string(Bytes(scores).size()) + " bytes:\n" + run.text);
    if (Bytes(files / "Debug.txt").find("Could not save scores.dat") == std::string::npos)
        return Fail("on a failing disk the log does not say the save failed");
    // The new files of the saves killed above were cleared away by later saves.
    for (const fs::path& folder : {files, files / "243"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".tmp" &&
                (entry.path().filename().string().rfind("scores.dat.", 0) == 0 ||
                 entry.path().filename().string().rfind("Setup.ini.", 0) == 0))
                return Fail("a killed save's new file was left behind: " + entry.path().string());
    std::printf(
        "kill test: on a failing disk scores.dat stayed as it was, the program played on "
        "and the log says so\n");
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
