// SPDX-License-Identifier: Zlib
// assetgen <out-dir>: writes the whole data tree (Common/ and 243/) into out-dir.
// assetgen --app-icons <dir>: writes the desktop's icons of the installed game.
#include <cstdio>
#include <string>

#include "assets.h"
#include "platform/system.h"

// Runs one of two modes. With exactly "--app-icons <dir>" it makes the folder if it is not one yet
// and writes only the app icons, returning 1 on any failure. Any argument count other than two
// then gets the usage line and exit code 2. Otherwise it makes the output tree and runs every step
// in the table, each into its folder, and returns 1 if any step failed.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--app-icons") {
        const std::string dir = argv[2];
        // Creation is tried only when the path is not already a folder; if creating fails, the
        // icons are never written.
        if ((platform::PathKind(dir) != platform::PathIsFolder && !platform::CreateFolder(dir)) ||
            !assetgen::MakeAppIcons(dir)) {
            std::fprintf(stderr, "assetgen: writing the icons into %s failed\n", dir.c_str());
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen <out-dir> | assetgen --app-icons <dir>\n");
        return 2;
    }
    const std::string root = argv[1];
    const std::string common = root + "/Common", game = root + "/243";
    // Each parent folder comes before its children in this list, so root exists before Common and
    // 243, and 243 before 243/levels.
    for (const std::string& dir : {root, common, game, game + "/levels"}) {
        if (platform::PathKind(dir) != platform::PathIsFolder && !platform::CreateFolder(dir)) {
            std::fprintf(stderr, "assetgen: cannot create folder %s\n", dir.c_str());
            return 1;
        }
    }
    struct Step {
        const char* what;
        bool (*make)(const std::string&);
        // Points at the local common or game string, both of which live until main returns.
        const std::string* dir;
    };
    const Step steps[] = {
        {"sprite sheet", assetgen::MakeSpriteSheet, &game},
        {"tile sheet", assetgen::MakeTileSheet, &game},
        {"level", assetgen::MakeLevel, &game},
        {"backdrop, star and particles", assetgen::MakeScenery, &game},
        {"title picture", assetgen::MakeSubtitle, &game},
        {"window icon", assetgen::MakeWindowIcon, &game},
        {"badges", assetgen::MakeBadges, &game},
        {"logos", assetgen::MakeLogos, &common},
        {"icons", assetgen::MakeIcons, &common},
        {"sound effects", assetgen::MakeEffects, &game},
        {"costume music", assetgen::MakeCostumeMusic, &game},
        {"badge jingle", assetgen::MakeBadgeJingle, &common},
    };
    int failures = 0;
    // A failed step does not stop the later ones; each failure is reported and counted.
    for (const Step& step : steps) {
        if (!step.make(*step.dir)) {
            std::fprintf(stderr, "assetgen: writing the %s failed\n", step.what);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
