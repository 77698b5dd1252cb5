// SPDX-License-Identifier: Zlib
// Runs inside the program's JavaScript before it starts (emcc --pre-js).
// The player's files (Setup.ini, scores.dat, replays, screenshots) live in
// the browser's IndexedDB: /player is an IDBFS folder, read back before the
// program starts, and written through by every fsync (Asyncify waits for the
// write to finish), so a closed tab loses nothing saved. The installed data
// (/Files, from the data package) is made read-only, so the program takes
// /player/tumbleroo/ ($XDG_DATA_HOME/tumbleroo) for the player's files.
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = '/player';
    FS.mkdir('/player');
    FS.mount(IDBFS, {}, '/player');
    addRunDependency('player-files');
    FS.syncfs(true, function (error) {
        if (error) {
            // Private windows may refuse IndexedDB: the game runs, and says so in the page.
            Module.playerFilesProblem = String(error);
        }
        removeRunDependency('player-files');
    });
});

Module.readOnlyTree = function (path) {
    const node = FS.stat(path);
    if (FS.isDir(node.mode)) {
        for (const name of FS.readdir(path)) {
            if (name !== '.' && name !== '..') Module.readOnlyTree(path + '/' + name);
        }
        FS.chmod(path, 0o555);
    } else {
        FS.chmod(path, 0o444);
    }
};

const pageRuntimeInitialized = Module.onRuntimeInitialized;
Module.onRuntimeInitialized = function () {
    Module.readOnlyTree('/Files');
    if (pageRuntimeInitialized) pageRuntimeInitialized();
};
