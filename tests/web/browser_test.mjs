// SPDX-License-Identifier: Zlib
// The browser build in a real browser: Debian's Chromium, headless, driven
// by playwright-core (browser_session.mjs). Serves build-web/ from this
// process on a free port of 127.0.0.1 and checks, in order:
//   1. the page loads, the click starts the game and unlocks sound, and the
//      title screen appears (read from the canvas inside the page,
//      load_probe.mjs); the time from the page's navigation to it is printed
//      step by step, and a frame of the engine test matches its reference;
//   2. a scripted game (start on Easy, walk, quit through the pause menu)
//      ends at name entry, the name is taken, and sounds were started;
//   3. after a reload the game's record is still in scores.dat (IndexedDB);
//   4. replays recorded natively (tests/fixtures/replays), and any other
//      replays named on the command line (the Windows stage's game recorded
//      under Wine), verify in the browser to the same lines as with the
//      Linux program, and the replay recorded in the browser verifies
//      natively (it is kept in the shots folder as browser_recorded.rpl).
// Also prints the engine test's budgets from the browser's Debug.txt and the
// download size compressed as a server would send it.
//
//   node tests/web/browser_test.mjs <build-web> <native program> [<shots folder> [<replay> ...]]
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { openChromium, serve } from './browser_session.mjs';
import { describeLoad, installLoadProbe, loadTimes } from './load_probe.mjs';

const [webFolder, nativeProgram, shotsArgument, ...otherReplays] = process.argv.slice(2);
if (!webFolder || !nativeProgram) {
  console.error('usage: browser_test.mjs <build-web> <native program> [<shots folder> [<replay> ...]]');
  process.exit(2);
}
const sourceRoot = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const shots = shotsArgument || path.join(webFolder, 'test-shots');
fs.mkdirSync(shots, { recursive: true });
const fixtureReplays = path.join(sourceRoot, 'tests/fixtures/replays');
// The replays the browser verifies, by the name it is served under.
const replaysToVerify = new Map(
  fs.readdirSync(fixtureReplays).filter((n) => n.endsWith('.rpl')).sort()
    .map((n) => [n, path.join(fixtureReplays, n)]));
for (const replay of otherReplays) {
  if (!fs.existsSync(replay)) {
    console.error(`browser test: no replay ${replay}`);
    process.exit(2);
  }
  replaysToVerify.set(path.basename(replay), path.resolve(replay));
}

let passed = 0;
let failed = 0;
async function check(name, body) {
  const began = Date.now();
  try {
    await body();
    passed += 1;
    console.log(`PASS ${name} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failed += 1;
    console.log(`FAIL ${name}: ${error && error.stack ? error.stack : error}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// ---- the server and the browser --------------------------------------------

const engineReference = path.join(sourceRoot, 'tests/fixtures/frames/engine_test.png');
const server = await serve((pathname) => {
  if (pathname === '/reference/engine_test.png') return engineReference;
  if (pathname.startsWith('/replays/')) return replaysToVerify.get(path.basename(pathname)) || null;
  return path.join(webFolder, pathname === '/' ? 'index.html' : path.basename(pathname));
});
const origin = server.origin;
const browser = await openChromium();
const { context, page } = browser;
const consoleLines = [];
page.on('console', (message) => consoleLines.push(message.text()));
page.on('pageerror', (error) => consoleLines.push('page error: ' + error.message));
await installLoadProbe(context, '/reference/engine_test.png');

// Counts the sounds the page starts (Emscripten's OpenAL plays each through
// an AudioBufferSourceNode) and keeps the audio contexts it makes.
await context.addInitScript(() => {
  window.soundsStarted = 0;
  window.audioContexts = [];
  const startSource = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.soundsStarted += 1;
    return startSource.apply(this, args);
  };
  const Original = window.AudioContext;
  window.AudioContext = function (...args) {
    const made = new Original(...args);
    window.audioContexts.push(made);
    return made;
  };
  window.AudioContext.prototype = Original.prototype;
});

// The canvas as the page shows it.
// (A picture of the page clipped to the canvas: the element's own screenshot
// waits for the element to settle and came back black during play.)
async function canvasShot(options = {}) {
  const box = await page.locator('#canvas').boundingBox();
  return page.screenshot({ ...options, clip: box });
}
async function canvasPicture(name) {
  const file = path.join(shots, name + '.png');
  await canvasShot({ path: file });
  return file;
}

// The title screen, as the page's probe saw it (tests/web/load_probe.mjs):
// it looks at the canvas from inside the page, and while the engine test
// runs compares it with the engine test's native reference frame.
const titleShowing = () => page.evaluate(() => window.loadProbe.title > 0);

// Waits for predicate; on a timeout the canvas is kept as <what>.png.
async function waitFor(predicate, seconds, what) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    if (await predicate()) return;
    await page.waitForTimeout(100);
  }
  const picture = await canvasPicture(what.replace(/[^a-z]+/gi, '_'));
  throw new Error(`${what} within ${seconds} s (the canvas: ${picture})`);
}

async function tap(key, heldMs = 200) {
  await page.keyboard.down(key);
  await page.waitForTimeout(heldMs);
  await page.keyboard.up(key);
}

const readPlayerFile = (file) =>
  page.evaluate((file) => {
    try { return new TextDecoder('latin1').decode(FS.readFile(file)); } catch (e) { return null; }
  }, file);

const scoresFile = '/player/tumbleroo/243/scores.dat';
let browserReplay = null;
let browserEngine = '?';

await check('the page loads and the title screen appears after the click', async () => {
  await page.goto(origin + '/');
  await page.locator('#start').click();
  await waitFor(titleShowing, 90, 'no title screen on the canvas');
  const picture = await canvasPicture('title');
  const times = await loadTimes(page);
  console.log('the start, in milliseconds from the page\'s navigation:\n  ' + describeLoad(times).join('\n  '));
  const share = times.engineShare;
  console.log(`engine test frame against its native reference: ${share === null ? 'not seen' : (share * 100).toFixed(3) + ' %'} ` +
              `of the pixels differ (0.05 % allowed; ${times.engineCompared} frames compared)`);
  expect(share !== null && share <= 0.0005,
         'no frame of the engine test matched tests/fixtures/frames/engine_test.png');
  const debug = await readPlayerFile('/player/tumbleroo/Debug.txt');
  expect(debug && debug.includes('Finished Loading'), 'Debug.txt has no "Finished Loading"');
  browserEngine = (debug.match(/\tMain sprites : \d+/) || ['?'])[0].trim();
  console.log(`page load to title screen: ${(times.title / 1000).toFixed(1)} s (${picture}); engine test: ${browserEngine}`);
  const running = await page.evaluate(() => window.audioContexts.map((c) => c.state));
  expect(running.includes('running'), `no running audio context after the click: ${running}`);
});

await check('a scripted game ends at name entry and is recorded', async () => {
  await page.locator('#canvas').focus();
  const soundsBefore = await page.evaluate(() => window.soundsStarted);
  await tap('z', 300);  // start on Easy
  await page.waitForTimeout(1000);
  await page.keyboard.down('ArrowRight');
  for (let i = 0; i < 4; i += 1) {
    await tap('z', 300);
    await page.waitForTimeout(300);
  }
  await page.keyboard.up('ArrowRight');
  await canvasPicture('game');
  for (let attempt = 0; attempt < 6; attempt += 1) {
    await tap('Escape', 50);
    await page.waitForTimeout(1000);
    await tap('ArrowDown', 200);
    await page.waitForTimeout(500);
    await tap(' ', 200);
    await page.waitForTimeout(3000);  // the "Game Over" picture, then the name entry
    await canvasPicture('name_entry');
    await page.keyboard.type('Wren', { delay: 100 });
    await tap('Enter', 200);
    await page.waitForTimeout(1500);
    const scores = await readPlayerFile(scoresFile);
    if (scores && scores.includes('|Wren|')) break;
  }
  const scores = await readPlayerFile(scoresFile);
  expect(scores && scores.includes('|Wren|'), `no game by Wren in scores.dat: ${scores}`);
  const soundsAfter = await page.evaluate(() => window.soundsStarted);
  expect(soundsAfter > soundsBefore, 'no sound was started during the game');
  console.log(`sounds started during the game: ${soundsAfter - soundsBefore}`);
  const replays = await page.evaluate(() => {
    try { return FS.readdir('/player/tumbleroo/243/replays').filter((n) => n.endsWith('.rpl')); }
    catch (e) { return []; }
  });
  expect(replays.length === 1, `expected one replay, found ${replays}`);
  const bytes = await page.evaluate(
    (name) => Array.from(FS.readFile('/player/tumbleroo/243/replays/' + name)), replays[0]);
  // Kept under one name, for the Windows stage to verify under Wine.
  browserReplay = path.join(shots, 'browser_recorded.rpl');
  fs.writeFileSync(browserReplay, Buffer.from(bytes));
});

await check('the score survives a page reload', async () => {
  await page.reload();
  await page.locator('#start').click();
  await waitFor(titleShowing, 90, 'no title screen after the reload');
  const scores = await readPlayerFile(scoresFile);
  expect(scores && scores.includes('|Wren|'), `the game by Wren is gone after the reload: ${scores}`);
  await canvasPicture('title_after_reload');
});

await check('a screenshot (F11) and the replay are offered as downloads', async () => {
  await page.locator('#canvas').focus();
  await tap('F11', 100);
  const screenshots = () => page.evaluate(() =>
    FS.readdir('/player/tumbleroo').filter((n) => n.endsWith('.png')));
  const deadline = Date.now() + 30000;
  while ((await screenshots()).length === 0 && Date.now() < deadline) await page.waitForTimeout(250);
  expect((await screenshots()).length === 1, 'F11 saved no screenshot in the player\'s folder');
  await page.locator('#list-files').click();
  const links = await page.locator('#file-list a').allTextContents();
  expect(links.some((t) => t.endsWith('.png')) && links.some((t) => t.startsWith('243/replays/')),
         `the list offers ${links}`);
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.locator('#file-list a', { hasText: '.png' }).first().click(),
  ]);
  const saved = path.join(shots, download.suggestedFilename());
  await download.saveAs(saved);
  const bytes = fs.readFileSync(saved);
  expect(bytes.subarray(1, 4).toString() === 'PNG', `the download ${saved} is not a PNG`);
  console.log(`downloaded ${download.suggestedFilename()} (${bytes.length} bytes); offered: ${links.join(', ')}`);
});

await check('replays recorded natively (and under Wine) verify in the browser', async () => {
  const names = [...replaysToVerify.keys()];
  await page.goto(`${origin}/?verify=${names.map((n) => '/replays/' + n).join(',')}`);
  await page.waitForFunction(() => window.tumbleroo.exited !== null, null, { timeout: 300000 });
  const printed = await page.evaluate(() => window.tumbleroo.printed);
  const browserSeconds = await page.evaluate(
    () => (window.tumbleroo.exitedAt - window.tumbleroo.mainStarted) / 1000);
  const nativeBegan = Date.now();
  const native = spawnSync(nativeProgram, ['--verify', ...names.map((n) => replaysToVerify.get(n))],
                           { encoding: 'utf8' });
  const nativeSeconds = (Date.now() - nativeBegan) / 1000;
  // The game's logic alone, without drawing: what Asyncify's instrumented code costs.
  console.log(`verifying ${names.length} replays: ${browserSeconds.toFixed(2)} s in the browser ` +
              `(start-up included), ${nativeSeconds.toFixed(2)} s natively`);
  const browserLines = printed.filter((l) => l.startsWith('/verify/')).map((l) => l.replace('/verify/', ''));
  const nativeLines = native.stdout.trim().split('\n').map((l) => l.replace(/^.*\/([^/]*\.rpl: )/, '$1'));
  console.log('browser: ' + browserLines.join('\n         '));
  console.log('native:  ' + nativeLines.join('\n         '));
  expect(browserLines.length === names.length, `the browser verified ${browserLines.length} of ${names.length}`);
  for (const line of browserLines) expect(line.endsWith('score matches'), `in the browser: ${line}`);
  // Same scores and frame counts, line by line.
  expect(JSON.stringify(browserLines) === JSON.stringify(nativeLines),
         'the browser and the native program disagree');
});

await check('the replay recorded in the browser verifies natively', async () => {
  expect(browserReplay, 'the scripted game left no replay');
  const native = spawnSync(nativeProgram, ['--verify', browserReplay], { encoding: 'utf8' });
  console.log('native: ' + native.stdout.trim());
  expect(native.status === 0 && native.stdout.includes('score matches'),
         `--verify said (${native.status}): ${native.stdout}${native.stderr}`);
});

// The native program's engine test on this machine, after the browser's
// (run one after the other, so neither slows the other).
const nativeEngine = spawnSync(path.join(sourceRoot, 'tests/desktop/with_xvfb.sh'),
  [path.join(sourceRoot, 'tests/web/native_engine_test.sh'), nativeProgram,
   path.join(path.dirname(nativeProgram), 'Files')], { encoding: 'utf8' });
console.log(`engine test, native: ${nativeEngine.stdout.trim() || nativeEngine.stderr.trim()}; ` +
            `in Chromium: ${browserEngine}`);

// ---- sizes ------------------------------------------------------------------

let total = 0;
let compressed = 0;
for (const name of ['index.html', 'tumbleroo.js', 'tumbleroo.wasm', 'tumbleroo.data']) {
  const bytes = fs.readFileSync(path.join(webFolder, name));
  total += bytes.length;
  compressed += zlib.gzipSync(bytes, { level: 9 }).length;
}
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
console.log(`download: ${mb(total)}, ${mb(compressed)} with gzip -9`);

await browser.close();
server.close();
if (failed > 0) {
  console.log('--- the page said:\n' + consoleLines.slice(-60).join('\n'));
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);
