// What the page tests share: a static server for the site, Debian's Chromium through
// playwright-core, pcrun's shots, and the pictures of both compared pixel for pixel.
'use strict';
const assert = require('node:assert');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');
const { before, after } = require('node:test');

const ROOT = path.resolve(__dirname, '../../..');
const SITE = process.env.SITE_DIR || path.join(ROOT, 'build-web/site');
const PCRUN = process.env.PCRUN || path.join(ROOT, 'build/tools/pcrun');
const GAME = path.join(ROOT, 'game');
const OUT = process.env.PAGE_TEST_OUT || path.join(ROOT, 'build-web/page-tests');
fs.mkdirSync(OUT, { recursive: true });

const TYPES = {
  '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
};

// The site from a server of its own on a free loopback port; nothing else is served. `siteDir`
// gives the folder served, asked at each request.
function serveSite(siteDir = () => SITE) {
  const server = http.createServer((request, response) => {
    const root = siteDir();
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(root, name || 'index.html');
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      // The browser may keep its connections open: they end with the server.
      close: () => new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      }),
    }));
  });
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    const found = childProcess.spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0) return found.stdout.trim();
  }
  throw new Error('chromium is not installed (or set CHROMIUM to its path)');
}

// Headless, with everything that would reach for the network off; playwright gives it a fresh
// profile of its own.
function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
  });
}

// A Chromium with a window on an X server of its own (Xvfb), for what only real keys show: the
// browser's own handling of a held Escape in full screen. `xdotool(...)` types on that server.
async function launchWindowedBrowser() {
  const xvfb = childProcess.spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x800x24',
    '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(`:${text.trim()}`);
    });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
  });
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: false,
    env: { ...process.env, DISPLAY: display },
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
  });
  browser.xdotool = (...args) => {
    const done = childProcess.spawnSync('xdotool', args, { env: { ...process.env, DISPLAY: display } });
    assert.strictEqual(done.status, 0, `xdotool ${args.join(' ')}: ${done.stderr}`);
  };
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    xvfb.kill();
  };
  return browser;
}

// A program's page, loaded, its cover clicked (which starts the program) and its first frame shown.
// page.errors collects uncaught errors and console errors.
async function openProgram(browser, server, program, { query = '', viewport, context } = {}) {
  const page = await (context || browser).newPage({ viewport: viewport || { width: 1000, height: 800 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.errors = errors;
  await page.goto(`${server.url}${program}.html${query}`);
  await page.click('#cover:not([disabled])');
  await page.waitForFunction(() => document.body.dataset.firstFrame && window.Module.host);
  return page;
}

// pcrun's run of a script from the game's folder, closed after its last line; its `shot NAME`
// lines write into a folder of their own, as do the files named by `outputs` ({OPTION: NAME}, as
// {'--wav': 'run.wav'}). Gives the shots' and the outputs' paths by name.
function pcrun(program, script, outputs = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'page-test-'));
  const shots = {};
  const text = script.replace(/^shot (\S+)$/gm, (line, name) => {
    shots[name] = path.join(dir, name);
    return `shot ${shots[name]}`;
  });
  const scriptFile = path.join(dir, 'script.txt');
  fs.writeFileSync(scriptFile, `${text}\nclose\n`);
  const files = {};
  const options = Object.entries(outputs).flatMap(([option, name]) => {
    files[name] = path.join(dir, name);
    return [option, files[name]];
  });
  const result = childProcess.spawnSync(PCRUN, [program, '--script', scriptFile, ...options], {
    cwd: GAME, encoding: 'utf8', timeout: 60000,
  });
  assert.ok(result.status !== null && result.status !== 124 && result.status !== 2,
    `pcrun ${program} ended with ${result.status}: ${result.stderr}`);
  for (const [name, file] of Object.entries(shots)) {
    assert.ok(fs.existsSync(file), `pcrun wrote no ${name}`);
  }
  return { result, shots, files };
}

// An 8-bit indexed PNG as pcrun and the page write it: width, height, RGB bytes a pixel.
function decodeIndexedPng(bytes) {
  assert.strictEqual(bytes.subarray(0, 8).toString('latin1'), '\x89PNG\r\n\x1a\n');
  let at = 8, width = 0, height = 0, palette = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.subarray(at + 4, at + 8).toString('latin1');
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.deepStrictEqual([body[8], body[9]], [8, 3], 'an 8-bit indexed PNG');
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    assert.strictEqual(raw[y * (width + 1)], 0, 'rows without a filter');
    for (let x = 0; x < width; ++x) {
      const index = raw[y * (width + 1) + 1 + x];
      palette.copy(rgb, (y * width + x) * 3, index * 3, index * 3 + 3);
    }
  }
  return { width, height, rgb };
}

function readPng(file) {
  return decodeIndexedPng(fs.readFileSync(file));
}

// The program's screen as the page has it, before it is scaled to its place: width, height, RGB
// bytes a pixel.
async function canvasPicture(page) {
  const { width, height, base64 } = await page.evaluate(() => {
    const canvas = window.Module.host.picture;
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) {
      text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
    return { width: canvas.width, height: canvas.height, base64: btoa(text) };
  });
  return { width, height, rgb: Buffer.from(base64, 'base64') };
}

// Tests for waitForFunction, run in the page on the program's screen. Something is drawn: a pixel
// that is not black.
function somethingDrawn() {
  const canvas = window.Module.host.picture;
  const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  return rgba.some((v, i) => i % 4 !== 3 && v !== 0);
}
// hunt's tally shows: green words on black, nothing else.
function tallyShows() {
  const canvas = window.Module.host.picture;
  const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let green = 0, other = 0;
  for (let i = 0; i < rgba.length; i += 4) {
    if (rgba[i] === 0 && rgba[i + 1] > 100 && rgba[i + 2] === 0) ++green;
    else if (rgba[i] || rgba[i + 1] || rgba[i + 2]) ++other;
  }
  return green > 100 && other === 0;
}

// How many pixels differ, and the first that does.
function difference(a, b) {
  if (a.width !== b.width || a.height !== b.height) {
    return { count: Infinity, first: `${a.width}x${a.height} against ${b.width}x${b.height}` };
  }
  let count = 0, first = null;
  for (let i = 0; i < a.width * a.height; ++i) {
    if (a.rgb[i * 3] !== b.rgb[i * 3] || a.rgb[i * 3 + 1] !== b.rgb[i * 3 + 1] ||
        a.rgb[i * 3 + 2] !== b.rgb[i * 3 + 2]) {
      if (first === null) first = `(${i % a.width}, ${Math.floor(i / a.width)})`;
      ++count;
    }
  }
  return { count, first };
}

// Waits until the canvas shows `expected` exactly; fails with the last difference and keeps
// pictures of both.
async function expectCanvas(page, expected, name, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  let diff;
  for (;;) {
    const shown = await canvasPicture(page);
    diff = difference(shown, expected);
    if (diff.count === 0) return;
    if (Date.now() > end) {
      await page.screenshot({ path: path.join(OUT, `${name}-page.png`) });
      assert.fail(`${name}: ${diff.count} pixels differ from pcrun's shot, the first at ${diff.first}`);
    }
    await page.waitForTimeout(200);
  }
}

// Waits until the canvas shows one of the pictures; gives which.
async function showsOneOf(page, pictures, name, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const shown = await canvasPicture(page);
    const found = pictures.findIndex((p) => difference(shown, p).count === 0);
    if (found >= 0) return found;
    if (Date.now() > end) {
      await page.screenshot({ path: `${OUT}/${name}-page.png` });
      assert.fail(`${name}: the canvas shows none of pcrun's shots`);
    }
    await page.waitForTimeout(100);
  }
}

// A screen point's place in the page.
async function pagePoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 480 };
}

// Waits until the canvas has not changed for `quietMs`.
async function settle(page, quietMs = 1000, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let last = await canvasPicture(page), since = Date.now();
  while (Date.now() - since < quietMs) {
    assert.ok(Date.now() < end, 'the screen never settled');
    await page.waitForTimeout(150);
    const now = await canvasPicture(page);
    if (difference(now, last).count !== 0) since = Date.now();
    last = now;
  }
}

// Clicks a download button and gives the downloaded file's path.
async function download(page, button) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  const saved = path.join(OUT, file.suggestedFilename());
  await file.saveAs(saved);
  return saved;
}

// A picture of the page for the README, in CSS pixels; into PAGE_PICTURES (a folder) when set.
async function readmePicture(page, name) {
  const picture = await page.screenshot({ path: path.join(OUT, name), scale: 'css' });
  if (process.env.PAGE_PICTURES) fs.writeFileSync(path.join(process.env.PAGE_PICTURES, name), picture);
}

function firefoxPath() {
  if (process.env.FIREFOX) return process.env.FIREFOX;
  const found = childProcess.spawnSync('sh', ['-c', 'command -v firefox-esr || command -v firefox'],
    { encoding: 'utf8' });
  assert.strictEqual(found.status, 0, 'firefox-esr is not installed (or set FIREFOX to its path)');
  return found.stdout.trim().split('\n')[0];
}

// Debian's Firefox ESR, headless, driven by puppeteer-core over WebDriver BiDi.
function launchFirefox() {
  return require('puppeteer-core').launch({
    browser: 'firefox', protocol: 'webDriverBiDi', executablePath: firefoxPath(), headless: true,
    // Sound without a gesture, as Chromium's tests have it; nothing reaching for the network.
    extraPrefsFirefox: { 'media.autoplay.default': 0, 'app.update.enabled': false,
      'network.captive-portal-service.enabled': false },
  });
}

// A program's page in Firefox, as openProgram has it in Chromium; page.waitForTimeout as
// playwright's.
async function openFirefoxProgram(browser, server, program, query = '') {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.waitForTimeout = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  await page.setViewport({ width: 1000, height: 800 });
  await page.goto(`${server.url}${program}.html${query}`);
  await page.waitForSelector('#cover:not([disabled])');
  await page.click('#cover');
  await page.waitForFunction(() => document.body.dataset.firstFrame && window.Module.host);
  return page;
}

// The site served and a browser launched (by `launch`, Chromium headless by default) before a test
// file's tests, both closed after them: the returned object's `server` and `browser`.
function siteAndBrowser(launch = launchBrowser) {
  const run = {};
  before(async () => {
    run.server = await serveSite();
    run.browser = await launch();
  });
  after(async () => {
    await run.browser.close();
    await run.server.close();
  });
  return run;
}

module.exports = {
  OUT, SITE, serveSite, launchBrowser, launchFirefox, openFirefoxProgram, siteAndBrowser, launchWindowedBrowser, openProgram, pcrun, readPng, canvasPicture, difference,
  somethingDrawn, tallyShows,
  expectCanvas, showsOneOf, pagePoint, settle, download, readmePicture,
};
