// Save video in Debian's Firefox ESR: the minute of hunt opened as a replay, its WebM checked
// against pcrun's run as in Chromium.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const support = require('./support');
const video = require('./video_check');

const harness = support.siteAndBrowser(support.launchFirefox);

test('a minute of hunt opened as a replay: its video matches pcrun\'s run', async (t) => {
  const record = video.huntRecord();
  const expected = video.reference('hunt', record, [45, 300, 900, 1500, 1790]);
  const page = await support.openFirefoxProgram(harness.browser, harness.server, 'hunt');
  // The download, kept in the page as the link is made.
  await page.evaluate(() => {
    const make = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      window.lastBlob = blob;
      return make(blob);
    };
  });
  const replay = path.join(support.OUT, 'firefox-video-hunt.txt');
  fs.writeFileSync(replay, record);
  await (await page.$('#replay-file')).uploadFile(replay);
  await page.click('#save-video');
  await page.waitForFunction(() => /is saved|could not/.test(
    document.getElementById('video-text').textContent), { timeout: 60000 });
  assert.match(await page.$eval('#video-text', (e) => e.textContent),
    /^hunt-video-1\.webm is saved: 60\.\d s/);
  const bytes = await page.evaluate(async () => {
    const data = new Uint8Array(await window.lastBlob.arrayBuffer());
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  });
  const file = path.join(support.OUT, 'firefox-hunt-video.webm');
  fs.writeFileSync(file, Buffer.from(bytes, 'base64'));
  const took = Number(await page.evaluate(() => document.body.dataset.videoTook));
  const measured = video.checkVideo(file, expected);
  t.diagnostic(`firefox hunt: ${JSON.stringify({ took, ...measured })}`);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});
