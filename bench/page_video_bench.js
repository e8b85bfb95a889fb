// How fast the page makes a video: a minute of hunt (the page tests' record) opened as a replay in
// hunt's page and saved as a video RUNS times (default 5) in Debian's Chromium, headless; for each,
// the wall time from the click to the finished file as the page measures it (its worker's start
// to its end), and the first video's check against pcrun's run (its length beside the run's, the
// PSNR of its frames at the table's times, the tones checked).
// Goal: at most 10 s for the minute, with the check passing.
// Usage, after ./play web --build-only and a build of build/tools/pcrun:
//   NODE_PATH=build-web/npm/node_modules node bench/page_video_bench.js [RUNS]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const support = require('../tests/hosts/web/support');
const video = require('../tests/hosts/web/video_check');

async function main() {
  const runs = Number(process.argv[2] || 5);
  const record = video.huntRecord();
  const expected = video.reference('hunt', record, [45, 150, 300, 600, 900, 1200, 1500, 1790]);
  const replay = path.join(support.OUT, 'bench-video-hunt.txt');
  fs.writeFileSync(replay, record);
  const server = await support.serveSite();
  const browser = await support.launchBrowser();
  const page = await support.openProgram(browser, server, 'hunt');
  await page.setInputFiles('#replay-file', replay);
  const took = [];
  let checked = null;
  for (let i = 0; i < runs; ++i) {
    const file = await support.download(page, '#save-video');
    took.push(Number(await page.evaluate(() => document.body.dataset.videoTook)));
    if (!checked) checked = video.checkVideo(file, expected);
  }
  await browser.close();
  await server.close();
  const sorted = [...took].sort((a, b) => a - b);
  console.log(`emulated length of the run: ${(expected.lengthNs / 1e9).toFixed(3)} s`);
  console.log(`made in (s): ${took.map((s) => s.toFixed(2)).join(' ')}; median ` +
    `${sorted[Math.floor(sorted.length / 2)].toFixed(2)}`);
  console.log(`the video lasts ${checked.seconds} s; PSNR at the table's frames (dB): ` +
    checked.quality.map((q) => `${q.frame}: ${q.psnr}`).join(', '));
  console.log(`${checked.stretches} steady tones and silences heard as the record has them`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
