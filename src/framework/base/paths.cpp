// SPDX-License-Identifier: Zlib
// The paths service: the choice of the data and player roots at start, and
// the full paths every reader and writer asks for.
#include "framework/base/paths.h"

#include <filesystem>

#include "framework/base/game_identity.h"
#include "framework/base/shell_state.h"
#include "platform/system.h"

namespace {

PathRoots Roots{"Files/", "Files/"};

// Paths are UTF-8 texts; std::filesystem reads a plain string in the
// system's own code page, which on some systems is not UTF-8.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string TextOf(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

// Lexically tidied ("a/b/../c" is "a/c") and ending in "/".
std::string FolderPath(const std::string& path) {
    std::string tidy = TextOf(PathOf(path).lexically_normal());
    if (tidy.empty() || tidy.back() != '/') tidy += '/';
    return tidy;
}

bool IsFolder(const std::string& path) {
    return platform::PathKind(path) == platform::PathIsFolder;
}

std::string WithoutSlash(const std::string& folder) {
    if (folder.size() > 1 && folder.back() == '/') return folder.substr(0, folder.size() - 1);
    return folder;
}

// The user's data folder: $XDG_DATA_HOME (%APPDATA% on Windows) when it is
// an absolute path (a relative one is to be ignored), else ~/.local/share.
std::string UserDataFolder(const PathFacts& facts) {
    if (platform::IsAbsolutePath(facts.XdgDataHome)) return facts.XdgDataHome;
    if (!facts.Home.empty()) return facts.Home + "/.local/share";
    return "";
}

}  // namespace

std::string InstalledDataFromProgram() {
    return "../share/games/" + ThisGame().ProgramName;
}

PathRoots ChoosePathRoots(const PathFacts& facts) {
    const std::string own = FolderPath(facts.ProgramFolder + "/Files");
    const std::string installed =
        FolderPath(facts.ProgramFolder + "/" + InstalledDataFromProgram());
    const bool ownFound = IsFolder(own);

    PathRoots roots;
    if (IsFolder(own + GameFolderName())) {
        roots.Data = own;
    } else if (IsFolder(installed + GameFolderName())) {
        roots.Data = installed;
    } else {
        roots.Data = own;
    }

    const auto canWrite = [&facts](const std::string& folder) {
        return facts.CanWrite && facts.CanWrite(WithoutSlash(folder));
    };
    // A missing Files/ is made beside the program only when the data is meant
    // to be there too; an installed program never writes beside itself.
    const bool ownWritable =
        ownFound ? canWrite(own) : roots.Data == own && canWrite(FolderPath(facts.ProgramFolder));
    const std::string userData = UserDataFolder(facts);
    if (ownWritable || userData.empty()) {
        roots.Player = own;
    } else {
        roots.Player = FolderPath(userData + "/" + ThisGame().ProgramName);
    }
    return roots;
}

PathFacts FactsOfThisProcess() {
    PathFacts facts;
    facts.ProgramFolder = platform::ProgramFolder();
    facts.XdgDataHome = platform::UserDataRoot();
    facts.Home = platform::HomeFolder();
    facts.CanWrite = platform::FolderWritable;
    return facts;
}

void SetPathRoots(const PathRoots& roots) {
    Roots = roots;
}

const PathRoots& CurrentPathRoots() {
    return Roots;
}

std::string GameFolderName() {
    return platform::ZeroPadded(ThisGame().WeekNumber, 3) + "/";
}

std::string CommonDataFile(const std::string& name) {
    return Roots.Data + "Common/" + name;
}

std::string GameDataFile(const std::string& name) {
    return Roots.Data + GameFolderName() + name;
}

std::string PlayerFile(const std::string& name) {
    return Roots.Player + name;
}

std::string PlayerGameFile(const std::string& name) {
    return Roots.Player + GameFolderName() + name;
}

std::string PlayerFolder() {
    return WithoutSlash(Roots.Player);
}

std::string ReplayFolder() {
    return Roots.Player + GameFolderName() + "replays/";
}

bool DataFolderFound() {
    return IsFolder(Roots.Data);
}

bool DataGameFolderFound() {
    return IsFolder(Roots.Data + GameFolderName());
}

bool CreatePlayerFolder() {
    // ~/.local/share itself may not exist yet in a new account.
    std::string made;
    for (const auto& part : PathOf(PlayerFolder())) {
        made = TextOf(PathOf(made) / part);
        if (!IsFolder(made)) platform::CreateFolder(made);
    }
    return IsFolder(Roots.Player);
}

bool CreatePlayerGameFolder() {
    const std::string folder = WithoutSlash(Roots.Player + GameFolderName());
    platform::CreateFolder(folder);
    return IsFolder(folder);
}
