// aim.html in Chromium against pcrun: the logo, the keys of a practice, its sound and its replay.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const { test } = require('node:test');
const support = require('./support');

const harness = support.siteAndBrowser();

const LOGO = support.pcrun('aim', 'until keywait\nshot logo.png\n').shots['logo.png'];

// Waits until the page has sent `hz` to the audio graph and then silence.
async function soundedAndStopped(page, hz) {
  await page.waitForFunction((tone) => {
    const log = window.Module.host.toneLog;
    return log.includes(tone) && log[log.length - 1] === 0;
  }, hz, { timeout: 15000 });
}

test('the logo on the canvas is pcrun\'s shot of the logo', async () => {
  const page = await support.openProgram(harness.browser, harness.server, 'aim');
  await support.expectCanvas(page, support.readPng(LOGO), 'aim-logo');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('the sound rests after a second of silence, and the next key and tone wake it', async () => {
  const page = await support.openProgram(harness.browser, harness.server, 'aim');
  const audioIs = (state, hz) => page.waitForFunction(([s, tone]) => {
    const audio = window.Module.host.audio;
    return audio.context.state === s &&
      (tone === 0 || (audio.oscillator.frequency.value === tone && audio.tone.gain.value > 0.1));
  }, [state, hz], { timeout: 15000 });
  await audioIs('suspended', 0);  // the logo waits for a key in silence
  await page.keyboard.press('Space');
  await audioIs('running', 50);  // the wipe's hum is heard
  await soundedAndStopped(page, 50);
  await audioIs('suspended', 0);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('a practice played with the keys: they reach the program, the shot sounds, and the saved ' +
     'replay gives pcrun the same board', async () => {
  const page = await support.openProgram(harness.browser, harness.server, 'aim');
  await support.expectCanvas(page, support.readPng(LOGO), 'aim-logo');
  await page.keyboard.press('Space');
  await soundedAndStopped(page, 50);  // the wipe's hum: then the length question
  await page.keyboard.type('5');
  await page.keyboard.press('Enter');
  // The next keys wait in the keyboard buffer until the practice reads them.
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('F1');
  await page.keyboard.press('Space');
  // The shot: 1000, 2000 and 1000 Hz in turn, then silence when the next key is read.
  await soundedAndStopped(page, 2000);
  const tones = await page.evaluate(() => window.Module.host.toneLog.filter((hz) => hz !== 50));
  assert.deepStrictEqual(tones.slice(-4), [1000, 2000, 1000, 0]);
  await support.settle(page);
  await page.screenshot({ path: `${support.OUT}/aim-page.png` });

  const shot = await support.download(page, '#screenshot');
  const board = support.readPng(shot);
  assert.strictEqual(support.difference(await support.canvasPicture(page), board).count, 0,
    'the screenshot is the canvas');
  const replay = fs.readFileSync(await support.download(page, '#save-replay'), 'utf8');
  assert.match(replay, /^# replay of aim, recorded in the page; .*\nclock \d\d:\d\d:\d\d\.\d\d\n/);
  assert.match(replay, /^shot aim-\d+\.png$/m);
  const run = support.pcrun('aim', replay);
  const shotName = replay.match(/^shot (\S+)$/m)[1];
  assert.strictEqual(support.difference(support.readPng(run.shots[shotName]), board).count, 0,
    'pcrun replays the page\'s run to the same board');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('an opened replay plays in the page', async () => {
  const script = 'clock 09:15:00.00\nuntil keywait\nkey space\nuntil keywait\ntype 7\nkey enter\n' +
    'until keywait\nkey left up up space\nwait 3000\nkey f5 f3 down\nuntil keywait\n';
  const expected = support.pcrun('aim', `${script}shot end.png\n`).shots['end.png'];
  const file = `${support.OUT}/aim-opened-replay.txt`;
  fs.writeFileSync(file, script);
  const page = await support.openProgram(harness.browser, harness.server, 'aim');
  await page.setInputFiles('#replay-file', file);
  await support.expectCanvas(page, support.readPng(expected), 'aim-opened-replay', 20000);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});
