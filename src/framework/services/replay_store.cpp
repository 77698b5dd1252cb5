// SPDX-License-Identifier: Zlib
// The replay folder: names of new recordings and the deletion of old ones.
#include "framework/services/replay_store.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "framework/base/replay_file.h"
#include "framework/services/score_ranking.h"

using platform::ZeroPadded;

namespace {

// A name must be longer than the extension, so a file named just ".rpl" is not a replay.
bool IsReplayName(const std::string& name) {
    return name.size() > ReplayExtension.size() &&
           name.compare(name.size() - ReplayExtension.size(), ReplayExtension.size(),
                        ReplayExtension) == 0;
}

// Timestamps of the games the high-score table lists, for every difficulty,
// level and flag set that has games.
std::set<int64_t> ListedTimestamps(const std::vector<Scores>& list) {
    // Each difficulty, level and flag set present is ranked on its own. Only the ListedRows shown
    // rows count, not all RankedSlots. A replay stays if any listed game shares its timestamp.
    std::set<int64_t> listed;
    std::set<std::tuple<int, int, int>> groups;
    for (const Scores& s : list) groups.insert({s.GameMode, s.Level, s.GameFlags});
    for (const auto& [mode, level, flags] : groups) {
        const ScoreRanking ranking = RankScores(list, mode, level, flags);
        for (int slot = 1; slot <= ListedRows; ++slot) {
            const int index = ranking.Top[slot];
            // Empty slots hold -1 and fail this range check.
            if (index >= 0 && static_cast<size_t>(index) < list.size())
                listed.insert(list[static_cast<size_t>(index)].Timestamp);
        }
    }
    return listed;
}

}  // namespace

std::string ReplayDateText(const platform::CalendarTime& t) {
    return std::to_string(t.year) + "-" + ZeroPadded(t.month, 2) + "-" + ZeroPadded(t.day, 2) +
           " " + ZeroPadded(t.hour, 2) + ":" + ZeroPadded(t.minute, 2) + ":" +
           ZeroPadded(t.second, 2);
}

// Zero padding makes the names sort by time as plain text. Sequence 1 has no suffix, so the first
// game of a given second gets the plain name.
std::string ReplayFileName(const platform::CalendarTime& t, int sequence) {
    std::string name = std::to_string(t.year) + "-" + ZeroPadded(t.month, 2) + "-" +
                       ZeroPadded(t.day, 2) + "_" + ZeroPadded(t.hour, 2) + "-" +
                       ZeroPadded(t.minute, 2) + "-" + ZeroPadded(t.second, 2);
    if (sequence > 1) name += "_" + std::to_string(sequence);
    return name + ReplayExtension;
}

std::string NewReplayPath(const std::string& folder) {
    const platform::CalendarTime now = platform::LocalCalendarTime();
    // Bounded: after that many games in one second the last name is reused.
    for (int sequence = 1; sequence < 1000; ++sequence) {
        const std::string path = folder + ReplayFileName(now, sequence);
        if (platform::PathKind(path) == platform::PathAbsent) return path;
    }
    return folder + ReplayFileName(now, 1000);
}

std::vector<std::string> ReplaysToDelete(const std::string& folder,
                                         const std::vector<Scores>& list) {
    const std::set<int64_t> listed = ListedTimestamps(list);
    std::vector<std::string> others;
    for (const std::string& name : platform::FolderEntries(folder)) {
        // Folder entries that are not regular files ending in the replay extension are never
        // deleted.
        if (!IsReplayName(name) || platform::PathKind(folder + name) != platform::PathIsFile)
            continue;
        Replay replay;
        const std::string problem = ReadReplayFile(folder + name, replay);
        // Something other than a file (a FIFO, a device) is not a replay to delete.
        if (problem.find("not a regular file") != std::string::npos) continue;
        // A replay is kept only when it reads without a problem and its timestamp is listed. One
        // that cannot be read joins the others.
        if (problem.empty() && listed.count(replay.timestamp) != 0) continue;
        others.push_back(name);
    }
    // Descending name order puts the newest first. From 23 others, the 20 newest stay and the 3
    // oldest are returned.
    std::sort(others.begin(), others.end(), std::greater<>());
    std::vector<std::string> doomed;
    for (size_t i = KeptOtherReplays; i < others.size(); ++i) doomed.push_back(folder + others[i]);
    return doomed;
}

void PruneReplays(const std::string& folder, const std::vector<Scores>& list) {
    // The list is complete before anything is deleted, so the folder does not change while it is
    // being read.
    for (const std::string& path : ReplaysToDelete(folder, list)) platform::DeleteFile(path);
}
