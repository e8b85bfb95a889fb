// The browser build's figures: each program's transfer size (uncompressed and gzip), the time from
// page load to the first picture, and the page's CPU while hunt's menu waits, while a hunt polls
// and while aim waits for a key, from Chromium's performance metrics through the DevTools protocol
// (the renderer's main thread) and from /proc (all of Chromium's processes).
// Goals: each program's files at most 1.5 MB and 600 KB gzip; first picture within 1 s; the menu's
// CPU at most twice the native window's under the same Xvfb (bench/window_cpu.sh).
// Usage, after ./play web --build-only:
//   NODE_PATH=build-web/npm/node_modules xvfb-run -a -s '-screen 0 1600x1200x24' \
//     node bench/page_bench.js            (HEADLESS=1 for a headless Chromium instead)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const childProcess = require('node:child_process');
const support = require('../tests/hosts/web/support');

const SITE = path.resolve(__dirname, '../build-web/site');
const FILES = {
  hunt: ['hunt.html', 'page.css', 'page.js', 'hunt.js', 'hunt.wasm', 'hunt.data'],
  aim: ['aim.html', 'page.css', 'page.js', 'aim.js', 'aim.wasm'],
};

function sizes() {
  for (const [program, files] of Object.entries(FILES)) {
    let raw = 0, gzip = 0;
    const parts = files.map((file) => {
      const bytes = fs.readFileSync(path.join(SITE, file));
      const packed = zlib.gzipSync(bytes, { level: 9 }).length;
      raw += bytes.length;
      gzip += packed;
      return `${file} ${(bytes.length / 1024).toFixed(0)}/${(packed / 1024).toFixed(0)}`;
    });
    console.log(`${program}: ${(raw / 1024).toFixed(0)} KB, ${(gzip / 1024).toFixed(0)} KB gzip ` +
      `(KB raw/gzip: ${parts.join(', ')})`);
  }
}

// Chromium's processes: the browser's own and its children.
function chromiumTicks(rootPid) {
  const all = childProcess.execSync('ps -e -o pid=,ppid=', { encoding: 'utf8' }).trim().split('\n')
    .map((l) => l.trim().split(/\s+/).map(Number));
  const family = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, ppid] of all) {
      if (family.has(ppid) && !family.has(pid)) { family.add(pid); grew = true; }
    }
  }
  let ticks = 0;
  for (const pid of family) {
    try {
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch (e) { /* ended meanwhile */ }
  }
  return ticks;
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

async function firstPicture(browser, server, program) {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${server.url}${program}.html?clock=10:20:30.00`);
    await page.waitForFunction(() => document.body.dataset.firstFrame);
    times.push(Number(await page.evaluate(() => document.body.dataset.firstFrame)));
    await context.close();
  }
  times.sort((a, b) => a - b);
  console.log(`${program}: first picture ${times[2].toFixed(0)} ms after navigation (median of 5; ` +
    `${times[0].toFixed(0)}-${times[4].toFixed(0)})`);
}

async function cpu(browser, server, label, program, { keyAt, from, to }) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const start = Date.now();
  await page.goto(`${server.url}${program}.html?clock=10:20:30.00`);
  await page.waitForFunction(() => window.Module && window.Module.host);
  await page.click('#cover');
  const at = (s) => page.waitForTimeout(Math.max(0, start + s * 1000 - Date.now()));
  if (keyAt >= 0) {
    await at(keyAt);
    await page.keyboard.press('n');
  }
  await at(from);
  const task0 = await taskSeconds(cdp), ticks0 = chromiumTicks(browser.pid), t0 = Date.now();
  await at(to);
  const task1 = await taskSeconds(cdp), ticks1 = chromiumTicks(browser.pid), t1 = Date.now();
  const seconds = (t1 - t0) / 1000;
  const hz = Number(childProcess.execSync('getconf CLK_TCK', { encoding: 'utf8' }));
  console.log(`${label}: page main thread ${(100 * (task1 - task0) / seconds).toFixed(1)} % of ` +
    `one core, all of Chromium ${(100 * (ticks1 - ticks0) / hz / seconds).toFixed(1)} % ` +
    `over ${seconds.toFixed(1)} s`);
  await page.close();
}

(async () => {
  sizes();
  const server = await support.serveSite();
  const { chromium } = require('playwright-core');
  const headless = process.env.HEADLESS === '1';
  // A browser server, whose process is known, so that its CPU can be read.
  const browserServer = await chromium.launchServer({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless,
    args: ['--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-gpu'],
  });
  const browser = await chromium.connect(browserServer.wsEndpoint());
  browser.pid = browserServer.process().pid;
  await firstPicture(browser, server, 'hunt');
  await firstPicture(browser, server, 'aim');
  await cpu(browser, server, 'hunt menu', 'hunt', { keyAt: -1, from: 15, to: 21 });
  await cpu(browser, server, 'hunt polling', 'hunt', { keyAt: 14, from: 17, to: 23 });
  await cpu(browser, server, 'aim key wait', 'aim', { keyAt: -1, from: 2, to: 8 });
  await browser.close();
  await browserServer.close();
  await server.close();
})();
