// A phone (Pixel 7's screen, touch only): both programs played to their tallies by taps alone, the
// picture as large as the view allows with every button in view, and no zoom or scroll from taps.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const support = require('./support');

const harness = support.siteAndBrowser();

const CLOCK = '10:20:30.00';
const PHONE = { deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const LANDSCAPE = { width: 915, height: 412 };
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
  await page.tap(`#keys button[data-key="${name}"]`);
  await page.waitForTimeout(120);
}

// The picture fills the area's width or height, the key row and the buttons lie below it and
// within the view, and the page has neither scrolled nor zoomed.
async function laidOut(page) {
  const boxes = await page.evaluate(() => {
    const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    return {
      screen: box(document.getElementById('screen')),
      area: box(document.getElementById('area')),
      controls: [...document.querySelectorAll('#keys button, #controls > *:not([hidden])')]
        .map(box),
      view: [window.innerWidth, window.innerHeight, window.scrollY, window.visualViewport.scale],
    };
  });
  const [w, h, scrolled, zoom] = boxes.view;
  assert.deepStrictEqual([scrolled, zoom], [0, 1], 'no scroll or zoom');
  const [l, t, r, b] = boxes.screen;
  const [al, at, ar, ab] = boxes.area;
  assert.ok(Math.abs((r - l) - (ar - al)) < 1 || Math.abs((b - t) - (ab - at)) < 1,
    `the picture ${boxes.screen} fills its area ${boxes.area}`);
  for (const c of boxes.controls) {
    assert.ok(c[0] >= 0 && c[2] <= w + 0.5 && c[1] >= b - 0.5 && c[3] <= h + 0.5,
      `a control at ${c} lies below the picture and within ${w}x${h}`);
  }
}

test('hunt by taps alone, in landscape: a hunt, a tap and a second finger that fire, the tally and ' +
     'back to the menu; pcrun replays it to the same menu', async () => {
  const page = await phonePage('hunt', LANDSCAPE);
  assert.strictEqual(await page.isVisible('#keys'), true, 'the key row shows on a touch screen');
  await laidOut(page);
  await support.showsOneOf(page, MENU_PICTURES, 'touch-menu', 30000);
  await support.readmePicture(page, 'page-phone.png');
  const newGame = await support.pagePoint(page, 540, 194);
  await page.touchscreen.tap(newGame.x, newGame.y);
  await page.waitForTimeout(8000);  // the hunt's intro
  const middle = await support.pagePoint(page, 320, 240);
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
  const menu = support.readPng(await tapDownload(page, '#screenshot'));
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
