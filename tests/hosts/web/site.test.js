// The site as a web engineer checks it: every file found, no console error, the Content-Security-
// Policy in force, a valid manifest, a second load that plays offline, a new build that replaces the
// old at the next load, and ./play web's server sending gzip with the right types.
'use strict';
const assert = require('node:assert');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { test } = require('node:test');
const support = require('./support');

const harness = support.siteAndBrowser();
const ROOT = path.resolve(__dirname, '../../..');

test('each page loads every file it names, with no console error, under a policy that holds, and ' +
     'the manifest is valid', async () => {
  for (const name of ['index', 'hunt', 'aim']) {
    const page = await harness.browser.newPage();
    const errors = [], missing = [], violations = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('response', (r) => { if (r.status() >= 400) missing.push(r.url()); });
    await page.goto(`${harness.server.url}${name}.html`);
    if (name !== 'index') await page.click('#cover:not([disabled])');
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.deepStrictEqual([errors, missing], [[], []], name);
    // An inline script, as an injected one would be, does not run (it would have run as it was
    // put in), and the policy reports it, however long that takes.
    const ran = await page.evaluate(() => {
      const report = new Promise((resolve) => document.addEventListener('securitypolicyviolation',
        (e) => resolve(e.violatedDirective)));
      const script = document.createElement('script');
      script.textContent = 'window.injected = true;';
      document.body.appendChild(script);
      return window.injected ? 'ran' : report;
    });
    assert.strictEqual(ran, 'script-src-elem', name);
    if (name === 'index') {
      const cdp = await page.context().newCDPSession(page);
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepStrictEqual(manifest.errors, []);
      const parsed = JSON.parse(manifest.data);
      assert.strictEqual(parsed.name, 'ZUVMEKO: hunt and aim');
      for (const icon of parsed.icons) {
        const size = Number(icon.sizes.split('x')[0]);
        const png = fs.readFileSync(path.join(support.SITE, icon.src));
        assert.deepStrictEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], icon.src);
      }
    }
    await page.close();
  }
});

test('the site holds what its worker keeps for offline play, and nothing else', () => {
  const worker = fs.readFileSync(path.join(support.SITE, 'sw.js'), 'utf8');
  const kept = /const FILES = \[(.*)\];/.exec(worker)[1].split(', ').map((name) => name.slice(1, -1));
  assert.deepStrictEqual(fs.readdirSync(support.SITE).sort(),
    kept.filter((name) => name !== './').concat('sw.js').sort());
});

test('the second load plays with the network off', async () => {
  const context = await harness.browser.newContext();
  const first = await support.openProgram(harness.browser, harness.server, 'aim', { context });
  await first.evaluate(() => navigator.serviceWorker.ready);
  await first.close();
  await context.setOffline(true);
  const page = await support.openProgram(harness.browser, harness.server, 'aim', { context });
  const { shots } = support.pcrun('aim', 'until keywait\nshot logo.png\n');
  await support.expectCanvas(page, support.readPng(shots['logo.png']), 'aim-offline');
  assert.strictEqual(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
  await context.close();
});

// The site as a new build would lay it out: the pages' script changed (so its hashed name too), the
// rest as built; laid out by make_site.cmake into a copy of the site.
function nextBuild() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'next-build-'));
  const sources = path.join(dir, 'sources'), site = path.join(dir, 'site');
  fs.cpSync(path.join(ROOT, 'site'), sources, { recursive: true });
  fs.appendFileSync(path.join(sources, 'page.js'), "document.body.dataset.build = 'next';\n");
  fs.cpSync(support.SITE, site, { recursive: true });
  const kept = fs.readdirSync(site).filter((name) =>
    !/\.[0-9a-f]{12}\.[a-z]+$|\.html$|^sw\.js$/.test(name));
  const made = childProcess.spawnSync('cmake', [`-DSOURCE_DIR=${sources}`,
    `-DPROGRAM_DIR=${path.join(support.SITE, '../programs')}`, `-DSITE_DIR=${site}`,
    `-DSTATIC_FILES=${kept.join(';')}`, '-P', path.join(sources, 'make_site.cmake')], { encoding: 'utf8' });
  assert.strictEqual(made.status, 0, made.stderr);
  const cache = /const CACHE = '([^']+)'/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];
  return { site, cache };
}

test('a new build replaces the old at the next load, and then plays offline', async (t) => {
  const next = nextBuild();
  t.after(() => fs.rmSync(path.dirname(next.site), { recursive: true }));
  let served = support.SITE;
  const server = await support.serveSite(() => served);
  const context = await harness.browser.newContext();
  const builds = async (page) => page.evaluate(async () => [document.body.dataset.build || 'first',
    await caches.keys()]);
  const first = await support.openProgram(harness.browser, server, 'aim', { context });
  await first.evaluate(() => navigator.serviceWorker.ready);
  assert.strictEqual((await builds(first))[0], 'first');
  await first.close();

  served = next.site;
  const second = await support.openProgram(harness.browser, server, 'aim', { context });
  assert.strictEqual((await builds(second))[0], 'next');
  // The new build's worker takes over and drops the old build's files.
  for (const end = Date.now() + 30000; ;) {
    const [build, cached] = await builds(second);
    if (cached.length === 1 && cached[0] === next.cache) break;
    assert.ok(Date.now() < end, `the caches are still ${cached} with build ${build}`);
    await second.waitForTimeout(200);
  }
  await second.close();

  await context.setOffline(true);
  const offline = await support.openProgram(harness.browser, server, 'aim', { context });
  assert.deepStrictEqual(await builds(offline), ['next', [next.cache]]);
  const { shots } = support.pcrun('aim', 'until keywait\nshot logo.png\n');
  await support.expectCanvas(offline, support.readPng(shots['logo.png']), 'aim-next-build-offline');
  await context.close();
  await server.close();
});

test('./play web\'s server sends gzip and the right types', async () => {
  const serve = childProcess.spawn('python3', [path.join(__dirname, '../../../tools/serve_site.py'),
    '--port', '0', support.SITE], { stdio: ['ignore', 'pipe', 'ignore'] });
  try {
    const url = await new Promise((resolve) => {
      let said = '';
      serve.stdout.on('data', (text) => {
        said += text;
        const found = /http:\S+\//.exec(said);
        if (found) resolve(found[0]);
      });
    });
    const html = fs.readFileSync(path.join(support.SITE, 'hunt.html'), 'utf8');
    const wasm = /\bhunt\.[0-9a-f]{12}\.wasm\b/.exec(html)[0];
    const get = (name) => new Promise((resolve) => {
      http.get(`${url}${name}`, { headers: { 'Accept-Encoding': 'gzip' } }, (response) => {
        const chunks = [];
        response.on('data', (c) => chunks.push(c));
        response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
      });
    });
    for (const [name, type] of [[wasm, 'application/wasm'], ['hunt.html', 'text/html; charset=utf-8'],
      ['site.webmanifest', 'application/manifest+json']]) {
      const { headers, body } = await get(name);
      assert.deepStrictEqual([headers['content-type'], headers['content-encoding']], [type, 'gzip'], name);
      assert.ok(zlib.gunzipSync(body).equals(fs.readFileSync(path.join(support.SITE, name))), name);
    }
    const whole = fs.statSync(path.join(support.SITE, wasm)).size;
    assert.ok((await get(wasm)).body.length < whole / 2, 'the WebAssembly compresses to under half');
    assert.match((await get(wasm)).headers['cache-control'], /immutable/);
    assert.strictEqual((await get('hunt.html')).headers['cache-control'], 'no-cache');
  } finally {
    serve.kill();
  }
});
