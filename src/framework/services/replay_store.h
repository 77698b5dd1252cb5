// SPDX-License-Identifier: Zlib
// Recorded games in their folder (ReplayFolder in the paths service): what
// each new one is called (its date and time), and which old ones are deleted:
// the replays of the games on the high-score table stay, and of the others
// only the newest KeptOtherReplays.
#pragma once

#include <string>
#include <vector>

#include "framework/services/score_store.h"
#include "platform/system.h"

constexpr int KeptOtherReplays = 20;
inline const std::string ReplayExtension = ".rpl";

// "2026-12-12_23-05-09.rpl", then "…_2.rpl", "…_3.rpl" when taken: names
// sort in the order the games were played.
std::string ReplayFileName(const platform::CalendarTime& time, int sequence);
// A name for a game ending now in folder that no file has yet.
std::string NewReplayPath(const std::string& folder);
// "2026-12-12 23:05:09".
std::string ReplayDateText(const platform::CalendarTime& time);

// The replay files of folder to delete: every replay whose timestamp belongs
// to no game listed on the high-score table of list, apart from the newest
// KeptOtherReplays by name. Files that cannot be read count as such others.
std::vector<std::string> ReplaysToDelete(const std::string& folder,
                                         const std::vector<Scores>& list);
// Deletes them.
void PruneReplays(const std::string& folder, const std::vector<Scores>& list);
