// The pages' main paths in a second browser: Debian's Firefox ESR, driven by puppeteer-core over
// WebDriver BiDi. Both programs to their tallies, a replay played, and the keys kept from the browser.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const support = require('./support');

const harness = support.siteAndBrowser(support.launchFirefox);

const CLOCK = '10:20:30.00';
// The menu's first passes, each shown for its 500 ms Delay.
const PASSES = 6;
const MENU_RUN = support.pcrun('hunt', `clock ${CLOCK}\nuntil delay 2000\n` +
  Array.from({ length: PASSES }, (_, i) => `until delay 500\nshot menu-${i}.png\n`).join(''));
const MENU = Array.from({ length: PASSES }, (_, i) => support.readPng(MENU_RUN.shots[`menu-${i}.png`]));

function openProgram(program, query = '') {
  return support.openFirefoxProgram(harness.browser, harness.server, program, query);
}

function soundedAndStopped(page, hz) {
  return page.waitForFunction((tone) => {
    const log = window.Module.host.toneLog;
    return log.includes(tone) && log[log.length - 1] === 0;
  }, { timeout: 15000 }, hz);
}

test('aim to its tally with the keys, which do nothing else in the browser', async () => {
  const { shots } = support.pcrun('aim', 'until keywait\nshot logo.png\n');
  const page = await openProgram('aim');
  await support.expectCanvas(page, support.readPng(shots['logo.png']), 'firefox-aim-logo');
  await page.evaluate(() => {
    window.stillHere = true;
    window.allowed = [];
    window.addEventListener('keydown', (e) => { if (!e.defaultPrevented) window.allowed.push(e.code); });
  });
  await page.keyboard.press(' ');
  await soundedAndStopped(page, 50);
  await page.keyboard.type('5');
  await page.keyboard.press('Enter');
  // The next keys wait in the keyboard buffer until the practice reads them.
  for (const key of ['ArrowRight', 'F5', 'F1', ' ']) await page.keyboard.press(key);
  await soundedAndStopped(page, 2000);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.Module.host.consoleLines.includes('találatok száma:'));
  assert.deepStrictEqual(await page.evaluate(() => [window.stillHere, window.scrollY, window.allowed]),
    [true, 0, []]);
  await page.keyboard.press('Escape');
  await page.waitForSelector('#notice:not([hidden])');
  assert.strictEqual(await page.$eval('#notice-text', (e) => e.textContent),
    'The practice has ended.');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('hunt to its tally with the mouse and Escape', async () => {
  const page = await openProgram('hunt', `?clock=${CLOCK}`);
  await support.showsOneOf(page, MENU, 'firefox-hunt-menu', 30000);
  const box = await (await page.$('#screen')).boundingBox();
  const at = (x, y) => [box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 480];
  await page.mouse.move(...at(540, 194));
  await page.waitForTimeout(600);  // real time: the menu reads the mouse every 500 ms
  await page.mouse.click(...at(540, 194));
  await page.waitForTimeout(5000);  // the hunt's intro
  await page.keyboard.press('Escape');
  await page.waitForFunction(support.tallyShows, { timeout: 20000, polling: 200 });
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('an opened replay plays in the page to pcrun\'s picture', async () => {
  const script = 'clock 09:15:00.00\nuntil keywait\nkey space\nuntil keywait\ntype 7\nkey enter\n' +
    'until keywait\nkey left up up space\nwait 3000\nkey f5 f3 down\nuntil keywait\n';
  const expected = support.pcrun('aim', `${script}shot end.png\n`).shots['end.png'];
  const file = path.join(support.OUT, 'firefox-replay.txt');
  fs.writeFileSync(file, script);
  const page = await openProgram('aim');
  await (await page.$('#replay-file')).uploadFile(file);
  await support.expectCanvas(page, support.readPng(expected), 'firefox-replay', 20000);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});
