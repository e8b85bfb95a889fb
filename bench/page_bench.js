// The browser build's figures: each program's transfer size (uncompressed and gzip), the time from
// navigation until it can be played and from the click to the first picture, and the page's CPU
// while hunt's menu waits, while a hunt polls with the mouse still and while aim waits for a key,
// from Chromium's performance metrics through the DevTools protocol (the renderer's main thread)
// and from /proc (all of Chromium's processes), each beside the native window's figure for the same
// scene in the same run (build/bench/window_load, on the same display).
// Goals: each program's files at most 1.5 MB and 600 KB gzip; "Click to play" within 1 s and the
// first picture within 100 ms of the click; aim's key wait at most 1 % of a core on the page's
// main thread, and a hunt with the mouse still at most the window's figure.
// Usage, after ./play web --build-only and a build of build/bench/window_load:
//   NODE_PATH=build-web/npm/node_modules xvfb-run -a -s '-screen 0 1600x1200x24' \
//     node bench/page_bench.js [SCENE...]  (HEADLESS=1 for a headless Chromium instead)
// Naming scenes (menu, hunt, aim) measures only their CPU.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const childProcess = require('node:child_process');
const support = require('../tests/hosts/web/support');

const ROOT = path.resolve(__dirname, '..');
const SITE = path.join(ROOT, 'build-web/site');
const WINDOW_LOAD = process.env.WINDOW_LOAD || path.join(ROOT, 'build/bench/window_load');

// What a program's page loads: the page, what it names (script, style, icon, cover) and the
// program's files from its data-files.
function filesOf(program) {
  const html = fs.readFileSync(path.join(SITE, `${program}.html`), 'utf8');
  const named = [...html.matchAll(/(?:src|href)="([^"]+\.(?:js|css|png))"/g)].map((m) => m[1])
    .filter((name) => name !== 'icon-180.png');
  const listed = /data-files="([^"]*)"/.exec(html)[1].split(/\s+/).filter((w, i) => i % 2 === 0);
  return [`${program}.html`, ...named, ...listed];
}

function sizes() {
  for (const program of ['hunt', 'aim']) {
    const files = filesOf(program);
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
  const ready = [], first = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${server.url}${program}.html?clock=10:20:30.00`);
    await page.waitForSelector('#cover:not([disabled])');
    ready.push(await page.evaluate(() => performance.now()));
    const clicked = await page.evaluate(() => new Promise((resolve) => {
      document.getElementById('cover').addEventListener('click', () => resolve(performance.now()));
      document.getElementById('cover').click();
    }));
    await page.waitForFunction(() => document.body.dataset.firstFrame);
    first.push(Number(await page.evaluate(() => document.body.dataset.firstFrame)) - clicked);
    await context.close();
  }
  const median = (list) => list.sort((a, b) => a - b)[2].toFixed(0);
  console.log(`${program}: "Click to play" ${median(ready)} ms after navigation, the first picture ` +
    `${median(first)} ms after the click (medians of 5)`);
}

// The window's figure for the same scene, on the same display.
function windowFigure(scene) {
  if (!fs.existsSync(WINDOW_LOAD)) return 'window: build build/bench/window_load to compare';
  const run = childProcess.spawnSync(WINDOW_LOAD, [scene], {
    cwd: path.join(ROOT, 'game'), encoding: 'utf8', timeout: 60000,
    env: { ...process.env, SDL_AUDIODRIVER: 'dummy' },
  });
  return `window: ${run.stderr.trim().replace(/\s+/g, ' ')}`;
}

async function cpu(browser, server, label, program, { keyAt, from, to, scene }) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(`${server.url}${program}.html?clock=10:20:30.00`);
  // The program starts at the click; the stretches count from it, as the window's from its start.
  await page.click('#cover:not([disabled])');
  const start = Date.now();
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
    `over ${seconds.toFixed(1)} s; ${windowFigure(scene)}`);
  await page.close();
}

// The CPU states, each named by the window's scene.
const STATES = [
  { label: 'hunt menu', program: 'hunt', keyAt: -1, from: 15, to: 21, scene: 'menu' },
  { label: 'hunt, mouse still', program: 'hunt', keyAt: 11, from: 22, to: 28, scene: 'hunt' },
  { label: 'aim key wait', program: 'aim', keyAt: -1, from: 2, to: 8, scene: 'aim' },
];
const only = process.argv.slice(2);

(async () => {
  if (only.length === 0) sizes();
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
  if (only.length === 0) {
    await firstPicture(browser, server, 'hunt');
    await firstPicture(browser, server, 'aim');
  }
  for (const state of STATES) {
    if (only.length === 0 || only.includes(state.scene)) {
      await cpu(browser, server, state.label, state.program, state);
    }
  }
  await browser.close();
  await browserServer.close();
  await server.close();
})();
