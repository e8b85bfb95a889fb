// Loading a page: progress while the files come, "Click to play" only once the program can run, the
// program started by that click and nothing before it, and a plain reason when it cannot run.
'use strict';
const assert = require('node:assert');
const { test } = require('node:test');
const support = require('./support');

const harness = support.siteAndBrowser();

const LOGO = support.pcrun('aim', 'until keywait\nshot logo.png\n').shots['logo.png'];

test('the bar shows the bytes loaded; the program starts at the click, and keys before it are lost',
  async () => {
    const loading = await harness.browser.newPage();
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    // The WebAssembly comes only when the test lets it.
    await loading.route(/\.wasm$/, async (route) => {
      await held;
      await route.continue();
    });
    await loading.goto(`${harness.server.url}hunt.html`);
    await loading.waitForFunction(() => document.getElementById('progress').value > 0);
    assert.deepStrictEqual(await loading.evaluate(() => [
      document.getElementById('cover').disabled,
      document.getElementById('cover-text').textContent,
      document.getElementById('progress').value < 1,
    ]), [true, 'Loading hunt…', true]);
    release();
    await loading.waitForSelector('#cover:not([disabled])');
    assert.strictEqual(await loading.textContent('#cover-text'), 'Click to play');
    await loading.close();

    const page = await harness.browser.newPage();
    await page.goto(`${harness.server.url}aim.html`);
    await page.waitForSelector('#cover:not([disabled])');
    // Loaded but not started: no picture, and a space typed now is not the logo's.
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.press('Space');
    await page.waitForTimeout(500);  // real time, for something that must not happen
    assert.strictEqual(await page.evaluate(() => document.body.dataset.firstFrame), undefined);
    await page.click('#cover');
    await support.expectCanvas(page, support.readPng(LOGO), 'aim-started');
    await page.waitForTimeout(1500);  // a space that reached it would have wiped the logo by now
    await support.expectCanvas(page, support.readPng(LOGO), 'aim-still-logo', 1000);
    assert.strictEqual(await page.evaluate(() => window.Module.host.toneLog.length), 0);
    await page.close();
  });

// Whether the Reload button shows, and the controls left on.
function afterFailure(page) {
  return page.evaluate(() => [document.getElementById('reload').hidden,
    [...document.querySelectorAll('#controls button, #controls select, .keys button, #menu')]
      .filter((e) => !e.disabled).map((e) => e.id)]);
}

test('a page that cannot run says why, offers Reload where it may help and turns its controls ' +
     'off', async () => {
  const cases = [
    { name: 'the WebAssembly missing', route: (r) => r.fulfill({ status: 404, body: 'gone' }),
      says: /^aim\.[0-9a-f]{12}\.wasm could not be fetched: HTTP 404/ },
    { name: 'the WebAssembly cut short', route: async (r) => {
      const whole = await (await r.fetch()).body();
      await r.fulfill({ body: whole.subarray(0, 1000), contentType: 'application/wasm' });
    }, says: /is cut short: 1000 of \d+ bytes arrived/ },
    { name: 'the WebAssembly broken', route: async (r) => {
      const bytes = Buffer.from(await (await r.fetch()).body());
      bytes.fill(0xff, 8, 4000);
      await r.fulfill({ body: bytes, contentType: 'application/wasm' });
    }, says: /could not be compiled: CompileError: / },
  ];
  for (const c of cases) {
    const page = await harness.browser.newPage();
    await page.route(/\.wasm$/, c.route);
    await page.goto(`${harness.server.url}aim.html`);
    await page.waitForSelector('#cover.failed', { timeout: 10000 });
    assert.match(await page.textContent('#cover-text'), c.says, c.name);
    assert.strictEqual(await page.getAttribute('#cover', 'role'), 'alert', c.name);
    assert.deepStrictEqual(await afterFailure(page), [false, []], c.name);
    await page.unroute(/\.wasm$/);
    await page.click('#reload');
    await page.waitForSelector('#cover:not([disabled])');
    assert.strictEqual(await page.textContent('#cover-text'), 'Click to play', c.name);
    await page.close();
  }
  const fromDisk = await harness.browser.newPage();
  await fromDisk.goto(`file://${support.SITE}/hunt.html`);
  await fromDisk.waitForSelector('#cover.failed');
  assert.match(await fromDisk.textContent('#cover-text'), /Run \.\/play web/);
  assert.deepStrictEqual(await afterFailure(fromDisk), [true, []], 'a reload from the disk fails again');
  await fromDisk.close();
  const context = await harness.browser.newContext({ javaScriptEnabled: false });
  const noScript = await context.newPage();
  await noScript.goto(`${harness.server.url}hunt.html`);
  assert.match(await noScript.textContent('body'), /This page needs JavaScript/);
  await context.close();
});
