// SPDX-License-Identifier: Zlib
// Where the browser build's start goes: loads build-web/ in headless Chromium
// (tests/web/browser_session.mjs) several times, each in a fresh profile,
// clicks at once, and prints for each run when the page's files arrived,
// when the program's runtime was ready (WebAssembly compiled, data package
// unpacked, IndexedDB read), when main() began, when each step of the
// loading log was written and when the title screen first showed on the
// canvas (tests/web/load_probe.mjs), with the load average before and after.
// Times are milliseconds from the page's navigation.
//
//   node bench/web_load/web_load.mjs <build-web> [runs]      (default 3 runs)
import os from 'node:os';
import path from 'node:path';

import { openChromium, serve } from '../../tests/web/browser_session.mjs';
import { describeLoad, installLoadProbe, loadTimes } from '../../tests/web/load_probe.mjs';

const [webFolder, runsArgument] = process.argv.slice(2);
if (!webFolder) {
  console.error('usage: web_load.mjs <build-web> [runs]');
  process.exit(2);
}
const runs = Number(runsArgument || 3);

const server = await serve((pathname) =>
  path.join(webFolder, pathname === '/' ? 'index.html' : path.basename(pathname)));
const load = () => os.loadavg().map((n) => n.toFixed(2)).join(' ');
const titles = [];

for (let run = 1; run <= runs; run += 1) {
  const browser = await openChromium();
  const { context, page } = browser;
  await installLoadProbe(context);
  const loadBefore = load();
  await page.goto(server.origin + '/', { waitUntil: 'commit' });
  await page.locator('#start').click();
  await page.waitForFunction(() => window.loadProbe.title > 0, null, { timeout: 120000, polling: 250 });
  const got = await loadTimes(page);
  console.log(`run ${run}: load average before ${loadBefore}, after ${load()}`);
  for (const line of describeLoad(got)) console.log('  ' + line);
  const engine = got.log.find(([, text]) => text.startsWith('\tMain sprites'));
  if (engine) console.log(`  engine test: ${engine[1].trim()}`);
  titles.push(Math.round(got.title));
  await browser.close();
}
server.close();
console.log(`page load to title (ms), each run: ${titles.join(' ')}`);
