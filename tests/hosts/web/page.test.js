// What a player of either page expects of the browser around it: the program's keys do not reload
// or scroll the page, the pointer is never held, a program that ends can be started again.
'use strict';
const assert = require('node:assert');
const { test } = require('node:test');
const support = require('./support');

const harness = support.siteAndBrowser();

test('F5, space, the arrows and Page Down neither reload nor scroll the page', async () => {
  // Short enough that the controls' help lies below the fold.
  const page = await support.openProgram(harness.browser, harness.server, 'aim',
    { viewport: { width: 800, height: 500 } });
  assert.ok(await page.evaluate(() => document.body.scrollHeight > window.innerHeight));
  // Headless Chromium has no reload key of its own: what counts is that the page took each key's
  // default action away, which a browser with its keys then leaves undone.
  await page.evaluate(() => {
    window.stillHere = true;
    window.allowed = [];
    window.addEventListener('keydown', (e) => { if (!e.defaultPrevented) window.allowed.push(e.code); });
  });
  const keys = ['F5', 'Space', 'ArrowDown', 'ArrowUp', 'PageDown', 'End', 'Backspace', 'Escape',
    'F1', 'F10'];
  for (const key of keys) await page.keyboard.press(key);
  await page.waitForTimeout(500);
  assert.deepStrictEqual(await page.evaluate(() => [window.stillHere, window.scrollY, window.allowed]),
    [true, 0, []]);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('the keyboard stays with the screen: a click on the margin gives it back, the buttons hand it ' +
     'back, Tab leaves for the buttons, and the page says when the screen has it not', async () => {
  const page = await support.openProgram(harness.browser, harness.server, 'aim', { viewport: { width: 1200, height: 700 } });
  const focus = () => page.evaluate(() => [document.activeElement.id,
    document.getElementById('unfocused').hidden]);
  assert.deepStrictEqual(await focus(), ['screen', true]);
  await page.click('h1, summary');
  assert.deepStrictEqual(await focus(), ['', false]);
  const area = await page.locator('#area').boundingBox();
  await page.mouse.click(area.x + 10, area.y + area.height / 2);  // the black margin
  assert.deepStrictEqual(await focus(), ['screen', true]);
  await page.click('#mute');
  assert.deepStrictEqual([await page.getAttribute('#mute', 'aria-pressed'),
    await page.textContent('#mute'), ...await focus()], ['true', 'Mute', 'screen', true]);
  await page.keyboard.press('Tab');
  assert.deepStrictEqual(await focus(), ['fullscreen', false]);
  await page.keyboard.press('Shift+Tab');
  assert.deepStrictEqual(await focus(), ['screen', true]);
  assert.deepStrictEqual(await page.evaluate(() => window.Module.host.queue), []);
  assert.deepStrictEqual([await page.getAttribute('#notice', 'role'),
    await page.getAttribute('#notice', 'aria-live')], ['status', 'polite']);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('after the Open replay dialog is cancelled, the next space reaches the program, not the ' +
     'dialog', async () => {
  const page = await support.openProgram(harness.browser, harness.server, 'aim');
  const cancelled = page.evaluate(() => new Promise((resolve) => {
    window.dialogs = 0;
    const input = document.getElementById('replay-file');
    input.addEventListener('click', () => ++window.dialogs);
    input.addEventListener('cancel', resolve);
  }));
  // Headless Chromium cancels every file dialog at once.
  await page.click('#open-replay');
  await cancelled;
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.Module.host.toneLog.includes(50), null, { timeout: 15000 });
  assert.deepStrictEqual(await page.evaluate(() => [window.dialogs, document.activeElement.id]),
    [1, 'screen']);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('a screenshot or a replay that cannot be saved says so until the notice is closed; ' +
     'information closes by itself', async () => {
  const context = await harness.browser.newContext({ permissions: ['clipboard-read', 'clipboard-write'],
    viewport: { width: 1000, height: 800 } });
  const page = await support.openProgram(harness.browser, harness.server, 'aim', { context });
  await page.evaluate(() => {
    URL.createObjectURL = () => {
      throw new DOMException('The disk is full', 'QuotaExceededError');
    };
  });
  for (const [button, file] of [['#screenshot', 'aim-1.png'], ['#save-replay', 'aim-replay-1.txt']]) {
    await page.click(button);
    await page.waitForSelector('#notice:not([hidden])');
    assert.strictEqual(await page.textContent('#notice-text'), `${file} could not be saved: The disk is full`);
  }
  await page.click('#share');
  await page.waitForFunction(() => /^The address of this run is copied/.test(
    document.getElementById('notice-text').textContent));
  const shown = Date.now();
  await page.waitForSelector('#notice', { state: 'hidden', timeout: 20000 });
  assert.ok(Date.now() - shown > 4000, 'information shows for a few seconds');
  await page.click('#save-replay');
  await page.waitForSelector('#notice:not([hidden])');
  // Real time, for something that must not happen: information closes itself after 8 s.
  await page.waitForTimeout(10000);
  assert.strictEqual(await page.isVisible('#notice'), true, 'an error stays');
  await page.click('#notice-close');
  assert.deepStrictEqual(await page.evaluate(() => [document.getElementById('notice').hidden,
    document.activeElement.id]), [true, 'screen']);
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test('the pointer leaves the canvas freely and the host\'s cursor hides only over it',
  async () => {
    const page = await support.openProgram(harness.browser, harness.server, 'hunt');
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.move(box.x + 100, box.y + 100);
    await page.mouse.down();
    await page.mouse.move(box.x + 200, box.y + 150);
    await page.evaluate(() => {
      window.reached = false;
      document.getElementById('mute').addEventListener('pointermove', () => { window.reached = true; });
    });
    const mute = await page.locator('#mute').boundingBox();
    await page.mouse.move(mute.x + mute.width / 2, mute.y + mute.height / 2, { steps: 5 });
    await page.mouse.up();
    assert.deepStrictEqual(await page.evaluate(() => [
      window.reached,
      document.pointerLockElement,
      getComputedStyle(document.getElementById('screen')).cursor,
      getComputedStyle(document.getElementById('mute')).cursor,
    ]), [true, null, 'none', 'pointer']);
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  });

test('a click on a program that never reads the mouse leaves the page awake', async () => {
  const page = await support.openProgram(harness.browser, harness.server, 'aim');
  await page.click('#screen', { timeout: 5000 });
  await page.click('#screen', { button: 'right', timeout: 5000 });
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.Module.host.toneLog.includes(50), null,
    { timeout: 15000 });
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('a program that ends says so and starts again', async () => {
  const page = await support.openProgram(harness.browser, harness.server, 'aim');
  await page.keyboard.press('Space');
  await page.waitForFunction(() => {
    const log = window.Module.host.toneLog;
    return log.includes(50) && log[log.length - 1] === 0;
  }, null, { timeout: 15000 });
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Escape');  // read by the practice: the tally on the console
  await page.waitForFunction(() => window.Module.host.consoleLines.length >= 3);
  await page.keyboard.press('Escape');  // and out
  await page.waitForSelector('#notice:not([hidden])');
  assert.strictEqual(await page.textContent('#notice-text'), 'The practice has ended.');
  const lines = await page.evaluate(() => window.Module.host.consoleLines);
  assert.deepStrictEqual(lines.slice(-2), ['találatok száma:', '0']);
  await page.click('#again');
  await page.waitForSelector('#notice', { state: 'hidden' });
  const { shots } = support.pcrun('aim', 'until keywait\nshot logo.png\n');
  await support.expectCanvas(page, support.readPng(shots['logo.png']), 'aim-again');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});
