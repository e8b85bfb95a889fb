// Save video in Chromium and Firefox ESR: the WebM of an opened replay (a minute of hunt) and of
// the run so far (aim played with the keys), each checked against pcrun's run of the same record:
// its length, its frames at a table of times, its tones; and the button where WebCodecs is missing.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const support = require('./support');
const video = require('./video_check');

const harness = support.siteAndBrowser();

// The record the page hands its video worker, kept by the page for the test.
async function keepRecords(page) {
  await page.evaluate(() => {
    window.videoRecords = [];
    const post = Worker.prototype.postMessage;
    Worker.prototype.postMessage = function (message, ...rest) {
      if (message && message.record) window.videoRecords.push(message.record);
      return post.call(this, message, ...rest);
    };
  });
}

// Clicks Save video and gives the video's path, and the progress bar's values seen meanwhile.
async function saveVideo(page) {
  await page.evaluate(() => {
    window.progressSeen = [];
    window.progressWatch = setInterval(() => {
      const bar = document.getElementById('video-progress');
      if (bar && !bar.hidden) window.progressSeen.push(bar.value);
    }, 20);
  });
  const file = await support.download(page, '#save-video');
  const progress = await page.evaluate(() => {
    clearInterval(window.progressWatch);
    return window.progressSeen;
  });
  return { file, progress };
}

test('a minute of hunt opened as a replay: its video, made with a progress bar, matches ' +
     'pcrun\'s run', async (t) => {
  const record = video.huntRecord();
  const frames = [45, 150, 300, 600, 900, 1200, 1500, 1790];
  const expected = video.reference('hunt', record, frames);
  const page = await support.openProgram(harness.browser, harness.server, 'hunt');
  const replay = path.join(support.OUT, 'video-hunt.txt');
  fs.writeFileSync(replay, record);
  await page.setInputFiles('#replay-file', replay);
  const { file, progress } = await saveVideo(page);
  assert.match(path.basename(file), /^hunt-video-1\.webm$/);
  assert.ok(progress.some((p) => p > 0 && p < 1), `the progress bar moved: ${progress}`);
  assert.match(await page.textContent('#video-text'), /^hunt-video-1\.webm is saved: 60\.\d s/);
  const took = Number(await page.evaluate(() => document.body.dataset.videoTook));
  const measured = video.checkVideo(file, expected);
  t.diagnostic(`hunt: ${JSON.stringify({ took, ...measured })}`);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('the run so far: aim played with the keys, a video cancelled and one made, which matches ' +
     'pcrun\'s run of the page\'s record up to the click', async (t) => {
  const page = await support.openProgram(harness.browser, harness.server, 'aim',
    { query: '?clock=10:20:30.00' });
  await keepRecords(page);
  // Real time: a player's pace through the wipe, the question and the keys; the video is held to
  // pcrun's run of the record whatever the times.
  await page.keyboard.press(' ');
  await page.waitForTimeout(1500);
  await page.keyboard.type('5');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(1000);
  for (const key of ['F1', 'ArrowLeft', 'ArrowUp', 'F2', 'F3']) {
    await page.keyboard.press(key);
    await page.waitForTimeout(400);
  }

  const downloads = [];
  page.on('download', (d) => downloads.push(d.suggestedFilename()));
  await page.click('#save-video');
  await page.click('#video-cancel');
  assert.strictEqual(await page.textContent('#video-text'), 'The video was cancelled.');
  assert.ok(await page.isEnabled('#save-video'));
  await page.waitForTimeout(1000);  // real time, for a download that must not happen
  assert.deepStrictEqual(downloads, []);

  const { file } = await saveVideo(page);
  const records = await page.evaluate(() => window.videoRecords);
  assert.strictEqual(records.length, 2);
  const record = records[1];
  assert.match(record, /^# replay of aim, recorded in the page/);
  assert.match(record, /^key #59$/m);
  const lengthMs = record.match(/^wait (\S+)$/gm).reduce((sum, w) => sum + Number(w.slice(5)), 0);
  const frames = [0.2, 0.5, 0.8, 0.99].map((f) => Math.floor(f * lengthMs * 30 / 1000));
  const measured = video.checkVideo(file, video.reference('aim', record, frames));
  t.diagnostic(`aim: ${JSON.stringify(measured)}`);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('where the browser has no WebCodecs, the button says so and is off', async () => {
  const context = await harness.browser.newContext();
  await context.addInitScript(() => {
    delete window.VideoEncoder;
  });
  const page = await support.openProgram(harness.browser, harness.server, 'hunt', { context });
  assert.strictEqual(await page.textContent('#save-video'), 'Save video: not in this browser');
  assert.strictEqual(await page.isDisabled('#save-video'), true);
  assert.match(await page.getAttribute('#save-video', 'title'), /no WebCodecs/);
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});
