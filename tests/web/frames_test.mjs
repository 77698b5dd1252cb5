// SPDX-License-Identifier: Zlib
// The reference frames drawn in the browser: each scripted run of the native
// reference-frame test (tests/frames/reference_runs.cpp) run by the browser
// program web_frames in headless Chromium (WebGL 2), each shot compared with
// its reference in tests/fixtures/frames/ by the native rule (a pixel differs
// beyond 8 levels in a channel; at most 0.05 % of the pixels may). Every shot
// and difference picture is kept in the shots folder to look at.
//
//   node tests/web/frames_test.mjs <build-web> <shots folder> [<run> ...]
//
// With no run named, all of them. <build-web> must hold web_frames.js,
// .wasm and .data (cmake --build <build-web> --target web_frames).
import fs from 'node:fs';
import path from 'node:path';

import { openChromium, serve } from './browser_session.mjs';

const [webFolder, shots, ...named] = process.argv.slice(2);
if (!webFolder || !shots) {
  console.error('usage: frames_test.mjs <build-web> <shots folder> [<run> ...]');
  process.exit(2);
}
const here = path.dirname(new URL(import.meta.url).pathname);
const allRuns = ['one_game', 'title_and_settings', 'easy_wander', 'hard_game_over'];
const runs = named.length > 0 ? named : allRuns;
for (const name of ['web_frames.js', 'web_frames.wasm', 'web_frames.data']) {
  if (!fs.existsSync(path.join(webFolder, name))) {
    console.error(`frames: ${path.join(webFolder, name)} is missing (build the web_frames target)`);
    process.exit(2);
  }
}
fs.mkdirSync(shots, { recursive: true });

const server = await serve((pathname) =>
  pathname === '/frames.html' ? path.join(here, 'frames.html')
                              : path.join(webFolder, path.basename(pathname)));
const browser = await openChromium();
const { page } = browser;
const consoleLines = [];
page.on('console', (message) => consoleLines.push(message.text()));
page.on('pageerror', (error) => consoleLines.push('page error: ' + error.message));

let failed = 0;
for (const run of runs) {
  const began = Date.now();
  consoleLines.length = 0;
  let verdict = '';
  try {
    await page.goto(`${server.origin}/frames.html?run=${encodeURIComponent(run)}`);
    await page.waitForFunction(() => window.webFrames.exited !== null, null,
                               { timeout: Number(process.env.WEB_FRAMES_TIMEOUT || 600) * 1000, polling: 1000 });
    const { printed, exited, seconds } = await page.evaluate(() => window.webFrames);
    for (const line of printed.filter((l) => l.startsWith('frame'))) console.log('  ' + line);
    const got = await page.evaluate(() => {
      try {
        return FS.readdir('/got').filter((n) => n.endsWith('.png'))
          .map((n) => [n, Array.from(FS.readFile('/got/' + n))]);
      } catch (e) { return []; }
    });
    for (const [name, bytes] of got) fs.writeFileSync(path.join(shots, name), Buffer.from(bytes));
    verdict = exited === 0 ? 'PASS' : 'FAIL';
    if (exited !== 0) {
      failed += 1;
      console.log('  the page said:\n    ' + consoleLines.slice(-30).join('\n    '));
    }
    console.log(`${verdict} ${run}: program ${seconds.toFixed(1)} s, ` +
                `${((Date.now() - began) / 1000).toFixed(1)} s with loading`);
  } catch (error) {
    failed += 1;
    console.log(`FAIL ${run}: ${error && error.stack ? error.stack : error}`);
    console.log('  the page said:\n    ' + consoleLines.slice(-30).join('\n    '));
  }
}

await browser.close();
server.close();
console.log(`reference frames in the browser: ${runs.length - failed} of ${runs.length} runs ` +
            `match (shots in ${shots})`);
process.exit(failed > 0 ? 1 : 0);
