// SPDX-License-Identifier: Zlib
// Timing the browser build's start from inside the page, where watching costs
// the program almost nothing. installLoadProbe() adds a script that runs
// before the page's own and
//   - times every line written to Debug.txt (the program flushes each line;
//     the file is written under a temporary name and renamed);
//   - once the log says "Finished Loading", looks at the canvas ten times a
//     second, two pixels only, for the title screen: sky blue above, grass
//     green below (the loading splash and the engine test are dark blue);
//   - while the log says the engine test runs, compares the whole canvas
//     with a reference picture given as `engineReference` (an address), by
//     the reference frames' rule, and keeps the smallest differing share.
// Times are milliseconds from the page's navigation (performance.now()).
// loadTimes(page) reads what the probe saw, with the page's own marks.

function probe(engineReference) {
  const seen = { log: [], title: 0, engineShare: null, engineCompared: 0 };
  window.loadProbe = seen;
  let pageModule;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => pageModule,
    set: (value) => {
      pageModule = value;
      // (The program's script sets Module again: one wrapper is enough.)
      if (!value || value.loadProbeHooked) return;
      value.loadProbeHooked = true;
      value.preRun = [].concat(value.preRun || []);
      value.preRun.push(() => {
        const write = FS.write;
        FS.write = function (stream, buffer, offset, length) {
          if (stream.path && stream.path.includes('/Debug.txt')) {
            const text = new TextDecoder('latin1').decode(buffer.subarray(offset, offset + length));
            for (const line of text.split('\r\n')) {
              if (line !== '') seen.log.push([performance.now(), line]);
            }
          }
          return write.apply(this, arguments);
        };
      });
    },
  });

  let reference = null;
  if (engineReference) {
    fetch(engineReference).then((r) => r.blob()).then(createImageBitmap).then((picture) => {
      const copy = new OffscreenCanvas(picture.width, picture.height);
      const drawing = copy.getContext('2d');
      drawing.drawImage(picture, 0, 0);
      reference = drawing.getImageData(0, 0, picture.width, picture.height);
    });
  }
  // Where the loading is, by its log: 'engine' while the engine test runs,
  // 'done' after "Finished Loading".
  const stage = () => {
    let now = 'loading';
    for (const [, line] of seen.log) {
      if (line === 'Starting Engine Test') now = 'engine';
      if (line === 'Test Complete') now = 'loading';
      if (line === 'Finished Loading') now = 'done';
    }
    return now;
  };
  // The reference frames' rule: a pixel differs when a channel is more than
  // 8 levels away.
  const differingShare = (got) => {
    if (got.width !== reference.width || got.height !== reference.height) return 1;
    let differing = 0;
    const a = got.data;
    const b = reference.data;
    for (let i = 0; i < a.length; i += 4) {
      if (Math.abs(a[i] - b[i]) > 8 || Math.abs(a[i + 1] - b[i + 1]) > 8 ||
          Math.abs(a[i + 2] - b[i + 2]) > 8) {
        differing += 1;
      }
    }
    return differing / (got.width * got.height);
  };

  // Reading the canvas waits for the browser to finish drawing it, so it is
  // read only when it can tell something: for the title once the loading is
  // done (one copy holding both pixels), whole while the engine test runs.
  let sample = null;
  const timer = setInterval(() => {
    const shown = document.getElementById('canvas');
    if (!shown || !window.tumbleroo || !window.tumbleroo.mainStarted) return;
    if (!sample) {
      sample = new OffscreenCanvas(shown.width, shown.height).getContext('2d', { willReadFrequently: true });
    }
    const now = stage();
    if (now === 'done') {
      sample.drawImage(shown, 400, 250, 51, 331, 400, 250, 51, 331);
      const sky = sample.getImageData(400, 250, 1, 1).data;
      const grass = sample.getImageData(450, 580, 1, 1).data;
      if (sky[2] > sky[0] + 60 && sky[2] > sky[1] + 30 && grass[1] > grass[0] + 40 &&
          grass[1] > grass[2] + 20) {
        seen.title = performance.now();
        clearInterval(timer);
      }
    } else if (now === 'engine' && reference && (seen.engineShare === null || seen.engineShare > 0.0005)) {
      sample.drawImage(shown, 0, 0);
      const share = differingShare(sample.getImageData(0, 0, shown.width, shown.height));
      seen.engineCompared += 1;
      if (seen.engineShare === null || share < seen.engineShare) seen.engineShare = share;
    }
  }, 100);
}

export async function installLoadProbe(context, engineReference = null) {
  await context.addInitScript(probe, engineReference);
}

// The log lines that mark the loading's steps, in the order they come, each
// with what was done since the mark before it.
export const loadMarks = [
  ['Loading', 'log opened'],
  ['\tSetup Loaded', 'setup read, sound on'],
  ['Applying Graphical Settings', 'scores heading'],
  ['\tDefault Fonts', 'display opened'],
  ['\tDefault Icons', 'fonts made'],
  ['Switching to Game Folder', 'icons, logos, splash'],
  ['Sounds loaded', 'badges, sound effects'],
  ['Starting Engine Test', 'scores read'],
  ['Test Complete', 'engine test'],
  ['Finished Loading', 'game assets'],
];

// What the probe saw: { files: {name: [start, end]}, ready, clicked, main,
// title, log, engineShare, engineCompared }.
export async function loadTimes(page) {
  return page.evaluate(() => {
    const files = {};
    for (const entry of performance.getEntriesByType('resource')) {
      files[entry.name.split('/').pop().split('?')[0]] = [entry.startTime, entry.responseEnd];
    }
    return { files, ready: window.tumbleroo.runtimeReady, clicked: window.tumbleroo.startClicked,
             main: window.tumbleroo.mainStarted, title: window.loadProbe.title, log: window.loadProbe.log,
             engineShare: window.loadProbe.engineShare, engineCompared: window.loadProbe.engineCompared };
  });
}

// The times as lines of text: the files, the runtime, each step of the log
// (with the time since the step before) and the title.
export function describeLoad(got) {
  const ms = (n) => (n ? String(Math.round(n)) : '-');
  const lines = [];
  for (const [name, [start, end]] of Object.entries(got.files)) {
    if (/\.(js|wasm|data)$/.test(name)) lines.push(`${name.padEnd(24)} fetched ${ms(start)}-${ms(end)}`);
  }
  lines.push(`${'runtime ready'.padEnd(24)} ${ms(got.ready)}  (clicked ${ms(got.clicked)})`);
  lines.push(`${'main() begins'.padEnd(24)} ${ms(got.main)}`);
  let previous = got.main;
  for (const [line, what] of loadMarks) {
    const found = got.log.find(([, text]) => text === line);
    if (!found) continue;
    lines.push(`${what.padEnd(24)} ${ms(found[0])}  (+${ms(found[0] - previous)})`);
    previous = found[0];
  }
  lines.push(`${'title (2.5 s kept)'.padEnd(24)} ${ms(got.title)}  (+${ms(got.title - previous)})`);
  return lines;
}
