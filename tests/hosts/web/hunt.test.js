// hunt.html in Chromium against pcrun: the title, the menu, a hunt started with a click and ended
// with Escape, and its replay.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const { test } = require('node:test');
const support = require('./support');

const harness = support.siteAndBrowser();

const CLOCK = '10:20:30.00';
// The title, then the menu's first passes: each shows for its 500 ms Delay.
const PASSES = 6;
const START = support.pcrun('hunt', `clock ${CLOCK}\nuntil delay 2000\nshot title.png\n` +
  Array.from({ length: PASSES }, (_, i) => `until delay 500\nshot menu-${i}.png\n`).join(''));
const MENU = Array.from({ length: PASSES }, (_, i) => support.readPng(START.shots[`menu-${i}.png`]));

test('the title, the menu, a click on NEW GAME and Escape: pcrun replays the page\'s run to the ' +
     'same tally', async () => {
  const page = await support.openProgram(harness.browser, harness.server, 'hunt',
    { query: `?clock=${CLOCK}`, viewport: { width: 1280, height: 760 } });
  await support.expectCanvas(page, support.readPng(START.shots['title.png']), 'hunt-title');
  await support.showsOneOf(page, MENU, 'hunt-menu');
  // The README's picture of the page at fit size, the menu with its items.
  await support.showsOneOf(page, MENU.slice(1), 'hunt-menu-items');
  await support.readmePicture(page, 'page-hunt.png');

  const newGame = await support.pagePoint(page, 540, 194);
  await page.mouse.move(newGame.x, newGame.y);
  await page.waitForTimeout(600);  // real time: the menu reads the mouse every 500 ms
  // A quick click: the menu reads the mouse only every 500 ms, yet the click counts.
  await page.mouse.click(newGame.x, newGame.y);
  await page.waitForTimeout(5000);  // the hunt's intro, then its first monster
  await page.keyboard.press('Escape');
  // The tally's lines come after a while on a black screen.
  await page.waitForFunction(support.somethingDrawn, null, { timeout: 20000, polling: 200 });
  await support.settle(page);

  const tally = support.readPng(await support.download(page, '#screenshot'));
  assert.ok(MENU.every((m) => support.difference(tally, m).count > 0), 'the menu was left');
  const replay = fs.readFileSync(await support.download(page, '#save-replay'), 'utf8');
  assert.match(replay, /^buttons 1$/m);
  assert.match(replay, /^key #27$/m);
  const run = support.pcrun('hunt', replay);
  const shotName = replay.match(/^shot (\S+)$/m)[1];
  assert.strictEqual(support.difference(support.readPng(run.shots[shotName]), tally).count, 0,
    'pcrun replays the page\'s run to the same tally');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('started in a minute\'s first second, hunt ends at once and the page says why', async () => {
  const page = await support.openProgram(harness.browser, harness.server, 'hunt', { query: '?clock=10:20:00.00' });
  await page.waitForSelector('#notice:not([hidden])');
  assert.match(await page.textContent('#notice-text'),
    /^hunt ended at once: it was started at 10:20:00, in the first second of a minute/);
  assert.strictEqual(await page.textContent('#again'), 'Play again');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});
