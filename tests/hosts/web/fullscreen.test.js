// Full screen with real keys, in a Chromium window on an X server of its own: the Escape held to
// leave full screen never reaches the program, a tapped one does, and F11 is the page's.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const { test } = require('node:test');
const support = require('./support');

const harness = support.siteAndBrowser(support.launchWindowedBrowser);

const CLOCK = '10:20:30.00';
const MENU = Array.from({ length: 6 }, (_, i) => i);
const START = support.pcrun('hunt', `clock ${CLOCK}\n` +
  MENU.map((i) => `until delay 500\nshot menu-${i}.png\n`).join(''));
const MENU_PICTURES = MENU.slice(1).map((i) => support.readPng(START.shots[`menu-${i}.png`]));

// Still the menu: the pointer moves the crosshair as full screen comes and goes, so the canvas is
// one of pcrun's menu pictures but for a few hundred pixels.
async function showsMenu(page) {
  const shown = await support.canvasPicture(page);
  const closest = Math.min(...MENU_PICTURES.map((p) => support.difference(shown, p).count));
  assert.ok(closest < 1500, `the menu is gone: ${closest} pixels differ`);
}

async function enterFullscreen(page) {
  harness.browser.xdotool('key', 'F11');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.waitForTimeout(300);
}

// Holds Escape until the browser has left full screen, and a while longer.
async function holdEscapeOut(page) {
  harness.browser.xdotool('keydown', 'Escape');
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 8000 });
  await page.waitForTimeout(400);
  harness.browser.xdotool('keyup', 'Escape');
  await page.waitForTimeout(300);
}

async function replayOf(page) {
  return fs.readFileSync(await support.download(page, '#save-replay'), 'utf8');
}

test('Escape held to leave full screen reaches neither the menu nor a hunt; a tapped one does',
  async () => {
    const page = await support.openProgram(harness.browser, harness.server, 'hunt',
      { query: `?clock=${CLOCK}`, viewport: { width: 900, height: 700 } });
    await support.showsOneOf(page, MENU_PICTURES, 'fullscreen-menu', 20000);
    await enterFullscreen(page);
    assert.match(await page.textContent('#fullscreen-hint:not([hidden])'),
      /^Esc now goes to the game\. To leave full screen, hold Esc, press F11/);
    await holdEscapeOut(page);
    assert.strictEqual(await page.isHidden('#fullscreen-hint'), true);
    // Still the menu: Escape there would have run the closing and ended the game.
    await showsMenu(page);
    assert.strictEqual(await page.isHidden('#notice'), true);

    harness.browser.xdotool('key', 'n');
    await page.waitForTimeout(5000);  // the hunt's intro
    await enterFullscreen(page);
    await holdEscapeOut(page);
    assert.doesNotMatch(await replayOf(page), /^key #27$/m, 'no Escape reached the program');

    await enterFullscreen(page);
    harness.browser.xdotool('key', 'Escape');  // a tap: the tally
    await page.waitForFunction(() => window.Module.host.queue.length === 0);
    await page.waitForTimeout(500);  // real time, for a leaving that must not happen
    assert.strictEqual(await page.evaluate(() => document.fullscreenElement !== null), true);
    harness.browser.xdotool('key', 'F11');
    await page.waitForFunction(() => document.fullscreenElement === null);
    assert.match(await replayOf(page), /^key #27$/m);
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  });
