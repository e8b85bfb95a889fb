// A phone (Pixel 7's screen, touch only, its view with the browser's bars): both programs played to
// their tallies by taps alone, the picture as large as the layout allows with every key and button
// in view, and no zoom or scroll from taps.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const support = require('./support');

const harness = support.siteAndBrowser();

const CLOCK = '10:20:30.00';
const PHONE = { deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const LANDSCAPE = { width: 863, height: 360 };
const PORTRAIT = { width: 412, height: 915 };
const MENU = support.pcrun('hunt', `clock ${CLOCK}\n` +
  [0, 1, 2, 3, 4, 5].map((i) => `until delay 500\nshot menu-${i}.png\n`).join(''));
const MENU_PICTURES = [1, 2, 3, 4, 5].map((i) => support.readPng(MENU.shots[`menu-${i}.png`]));


async function phonePage(program, viewport) {
  const context = await harness.browser.newContext({ ...PHONE, viewport });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(`${harness.server.url}${program}.html?clock=${CLOCK}`);
  await page.tap('#cover:not([disabled])');
  await page.waitForFunction(() => document.body.dataset.firstFrame);
  return page;
}

async function tapKey(page, name) {
  await page.tap(`.keys button[data-key="${name}"]`);
  await page.waitForTimeout(120);
}

// In landscape the picture takes at least 85 % of the view's height, with the keys on both sides;
// in portrait the view's width, with the keys under it. Every key is at least 44 px square, nothing
// lies over the picture or out of the view, and the page has neither scrolled nor zoomed.
async function laidOut(page) {
  const boxes = await page.evaluate(() => {
    const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    const shown = (e) => e.getClientRects().length > 0;
    return {
      screen: box(document.getElementById('screen')),
      keys: [...document.querySelectorAll('.keys button')].filter(shown).map(box),
      controls: [...document.querySelectorAll('#menu, #controls > *')].filter(shown).map(box),
      view: [window.innerWidth, window.innerHeight, window.scrollY, window.visualViewport.scale],
    };
  });
  const [w, h, scrolled, zoom] = boxes.view;
  assert.deepStrictEqual([scrolled, zoom], [0, 1], 'no scroll or zoom');
  const [l, t, r, b] = boxes.screen;
  const landscape = w > h;
  if (landscape) {
    assert.ok(b - t >= 0.85 * h, `the picture ${boxes.screen} takes 85 % of the view's ${h} px`);
  } else {
    assert.ok(Math.abs((r - l) - w) < 1, `the picture ${boxes.screen} is as wide as the view, ${w}`);
  }
  assert.ok(boxes.keys.length > 0, 'the keys show');
  for (const k of boxes.keys) {
    assert.ok(k[2] - k[0] >= 44 && k[3] - k[1] >= 44, `a key of ${k[2] - k[0]}x${k[3] - k[1]} px`);
    assert.ok(landscape ? k[2] <= l + 0.5 || k[0] >= r - 0.5 : k[1] >= b - 0.5,
      `a key at ${k} lies ${landscape ? 'beside' : 'under'} the picture`);
  }
  for (const c of [...boxes.keys, ...boxes.controls]) {
    assert.ok(c[0] >= 0 && c[2] <= w + 0.5 && c[1] >= 0 && c[3] <= h + 0.5, `${c} lies within ${w}x${h}`);
    assert.ok(c[2] <= l + 0.5 || c[0] >= r - 0.5 || c[3] <= t + 0.5 || c[1] >= b - 0.5,
      `${c} lies off the picture ${boxes.screen}`);
  }
  return landscape;
}

test('hunt by taps alone, in landscape: a hunt, a tap and a second finger that fire, the tally and ' +
     'back to the menu; pcrun replays it to the same menu', async () => {
  const page = await phonePage('hunt', LANDSCAPE);
    await laidOut(page);
  await support.showsOneOf(page, MENU_PICTURES, 'touch-menu', 30000);
  await support.readmePicture(page, 'page-phone.png');
  const newGame = await support.pagePoint(page, 540, 194);
  await page.touchscreen.tap(newGame.x, newGame.y);
  await page.waitForTimeout(8000);  // the hunt's intro
  const middle = await support.pagePoint(page, 320, 240);
  // Real time from here: fingers held and lifted as a player's are, while the hunt polls.
  await page.touchscreen.tap(middle.x, middle.y);  // the blue beam
  await page.waitForTimeout(300);
  // A finger held (the blue beam), then a second finger: the right button, the green beam.
  const cdp = await page.context().newCDPSession(page);
  const fingers = [{ x: middle.x, y: middle.y, id: 1 }, { x: middle.x + 60, y: middle.y + 40, id: 2 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [fingers[0]] });
  await page.waitForTimeout(300);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers });
  await page.waitForTimeout(1500);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(300);
  await tapKey(page, 'Escape');
  await page.waitForFunction(support.tallyShows, null, { timeout: 20000, polling: 200 });
  await tapKey(page, 'space');  // any key: the menu
  await page.waitForTimeout(1500);
  await laidOut(page);
  // In landscape the controls are behind the Menu button.
  await page.tap('#menu');
  const menu = support.readPng(await tapDownload(page, '#screenshot'));
  await page.tap('#menu');
  const replay = fs.readFileSync(await tapDownload(page, '#save-replay'), 'utf8');
  assert.match(replay, /^buttons 1$/m);
  assert.match(replay, /^buttons 2$/m);
  assert.match(replay, /^key #27$/m);
  assert.match(replay, /^key #32$/m);
  const run = support.pcrun('hunt', replay);
  const shotName = replay.match(/^shot (\S+)$/gm).pop().slice(5);
  assert.strictEqual(support.difference(support.readPng(run.shots[shotName]), menu).count, 0,
    'pcrun replays the taps to the same menu');
  assert.deepStrictEqual(page.errors, []);
  await page.context().close();
});

test('aim by taps alone, in portrait: the length, moves, a shot and the tally on its text screen',
  async () => {
    const page = await phonePage('aim', PORTRAIT);
    await laidOut(page);
    await tapKey(page, 'space');
    await page.waitForFunction(() => {
      const log = window.Module.host.toneLog;
      return log.includes(50) && log[log.length - 1] === 0;
    }, null, { timeout: 15000 });
    await tapKey(page, '1');
    await tapKey(page, '2');
    await tapKey(page, 'Enter');
    for (const name of ['ArrowRight', 'ArrowUp', 'F1', 'F5', 'space']) await tapKey(page, name);
    await page.waitForTimeout(3200);  // the shot
    await tapKey(page, 'Escape');
    await page.waitForFunction(() => window.Module.host.consoleLines.includes('találatok száma:'));
    await tapKey(page, 'Escape');
    await page.waitForSelector('#notice:not([hidden])');
    assert.strictEqual(await page.textContent('#notice-text'), 'The practice has ended.');
    await laidOut(page);
    assert.deepStrictEqual(page.errors, []);
    await page.context().close();
  });

async function tapDownload(page, button) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.tap(button)]);
  const saved = path.join(support.OUT, `touch-${file.suggestedFilename()}`);
  await file.saveAs(saved);
  return saved;
}
