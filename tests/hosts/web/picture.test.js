// The picture's size on the page: fit fills the space at 4:3 with every shown pixel a blend of its
// nearest screen pixels only, and whole multiples are whole in device pixels at any zoom.
'use strict';
const assert = require('node:assert');
const { test } = require('node:test');
const support = require('./support');

const harness = support.siteAndBrowser();

const CLOCK = '10:20:30.00';
const TITLE = support.readPng(support.pcrun('hunt', `clock ${CLOCK}\nuntil delay 2000\nshot title.png\n`)
  .shots['title.png']);

// How the shown canvas stands to the program's screen: its size, its CSS box, and how many of its
// pixels are not within the colours of the 2x2 screen pixels nearest their centre (in fit), or not
// the one screen pixel under them (`exact`).
function shown(page, exact) {
  return page.evaluate((whole) => {
    const view = document.getElementById('screen');
    const picture = window.Module.host.picture;
    const source = picture.getContext('2d').getImageData(0, 0, picture.width, picture.height).data;
    const out = view.getContext('2d').getImageData(0, 0, view.width, view.height).data;
    const sw = picture.width, sh = picture.height, w = view.width, h = view.height;
    let stray = 0;
    for (let y = 0; y < h; ++y) {
      const fy = (y + 0.5) * sh / h - 0.5;
      const y0 = Math.max(0, Math.floor(fy)), y1 = Math.min(sh - 1, y0 + 1);
      for (let x = 0; x < w; ++x) {
        const fx = (x + 0.5) * sw / w - 0.5;
        const x0 = Math.max(0, Math.floor(fx)), x1 = Math.min(sw - 1, x0 + 1);
        const at = (y * w + x) * 4;
        for (let c = 0; c < 3; ++c) {
          const v = out[at + c];
          if (whole) {
            const s = source[(Math.floor(y * sh / h) * sw + Math.floor(x * sw / w)) * 4 + c];
            if (v !== s) { ++stray; break; }
            continue;
          }
          const n = [source[(y0 * sw + x0) * 4 + c], source[(y0 * sw + x1) * 4 + c],
            source[(y1 * sw + x0) * 4 + c], source[(y1 * sw + x1) * 4 + c]];
          if (v < Math.min(...n) - 2 || v > Math.max(...n) + 2) { ++stray; break; }
        }
      }
    }
    const box = view.getBoundingClientRect();
    const area = document.getElementById('area').getBoundingClientRect();
    return { width: w, height: h, css: [box.width, box.height], area: [area.width, area.height],
      stray };
  }, exact);
}

test('in a maximised browser on a 1080p screen the picture is 1280x960, each screen pixel a 2x2 ' +
     'square, with the controls beside it', async () => {
  const page = await support.openProgram(harness.browser, harness.server, 'hunt',
    { query: `?clock=${CLOCK}`, viewport: { width: 1919, height: 992 } });
  await support.expectCanvas(page, TITLE, 'sharp-title');
  await page.waitForFunction(() => document.getElementById('screen').width === 1280);
  const sharp = await shown(page, true);
  assert.deepStrictEqual([sharp.width, sharp.height, sharp.css, sharp.stray], [1280, 960, [1280, 960], 0]);
  const beside = await page.evaluate(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const shown = [...document.querySelectorAll('#controls > *')].filter((e) => e.getClientRects().length);
    return shown.length > 5 && shown.every((e) => {
      const r = e.getBoundingClientRect();
      return r.left >= screen.right && r.right <= window.innerWidth && r.bottom <= window.innerHeight;
    });
  });
  assert.strictEqual(beside, true, 'every control beside the picture and in view');
  // Each choice of size is another picture here: fill is smoothed over the whole height. It shows
  // at once, although the title's Delay of 2 s still runs.
  await page.selectOption('#scaling', '2');
  const took = await page.evaluate(async () => {
    const chosen = performance.now();
    while (document.getElementById('screen').height !== 992) {
      await new Promise((resolve) => setTimeout(resolve, 5));
    }
    return performance.now() - chosen;
  });
  assert.ok(took < 1000, `the new size showed after ${took} ms`);
  assert.strictEqual((await shown(page, false)).stray, 0);
  await page.close();
});

test('in a maximised window the picture fits the space at 4:3, blending only neighbouring pixels',
  async () => {
    const page = await support.openProgram(harness.browser, harness.server, 'hunt',
      { query: `?clock=${CLOCK}`, viewport: { width: 1920, height: 947 } });
    await support.expectCanvas(page, TITLE, 'fit-title');
    const fit = await shown(page, false);
    assert.strictEqual(fit.height, Math.round(fit.area[1]), 'the picture is as tall as the area');
    assert.strictEqual(fit.width, Math.floor(fit.height * 4 / 3));
    assert.strictEqual(fit.stray, 0, 'pixels that are not a blend of their nearest screen pixels');
    // The player's choice: whole multiples leave it at 640x480 here.
    await page.selectOption('#scaling', '1');
    await page.waitForFunction(() => document.getElementById('screen').width === 640);
    assert.strictEqual((await shown(page, true)).stray, 0);
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.close();
  });

test('at 125 % a whole multiple is whole in device pixels, each screen pixel a square of them',
  async () => {
    const context = await harness.browser.newContext({ viewport: { width: 1100, height: 900 },
      deviceScaleFactor: 1.25 });
    const page = await support.openProgram(harness.browser, harness.server, 'hunt',
      { query: `?clock=${CLOCK}`, context });
    await page.selectOption('#scaling', '1');
    await support.expectCanvas(page, TITLE, 'whole-title');
    await page.waitForFunction(() => document.getElementById('screen').width === 1280);
    const whole = await shown(page, true);
    assert.deepStrictEqual([whole.width, whole.height, whole.css, whole.stray],
      [1280, 960, [1024, 768], 0]);
    await context.close();
  });
