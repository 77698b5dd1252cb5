// SPDX-License-Identifier: Zlib
// What the browser tests share: a small web server on a free port of
// 127.0.0.1, and Debian's Chromium, headless, through playwright-core (which
// downloads no browser). CHROMIUM names another Chromium program.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.rpl': 'application/octet-stream',
};

// Serves the file fileFor(pathname) gives (null: 404), never cached.
// Resolves to { origin, close() }.
export async function serve(fileFor) {
  const server = http.createServer((request, response) => {
    const file = fileFor(new URL(request.url, 'http://127.0.0.1').pathname);
    if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

// Headless Chromium with a fresh profile, drawing WebGL 2 in software.
// Resolves to { context, page, close() }.
export async function openChromium() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumbleroo-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    viewport: { width: 900, height: 800 },
    args: [
      '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--no-sandbox', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding',
    ],
  });
  const page = context.pages()[0] || (await context.newPage());
  return {
    context,
    page,
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}
