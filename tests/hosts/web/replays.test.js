// Replays in the page: another program's refused, a big file refused unread and a large one read
// without holding the page, screenshots downloaded only when the player says so; a watched one
// taken over by the player, a resumed one run through unseen and played on.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const support = require('./support');

const harness = support.siteAndBrowser();

function replayFile(name, text) {
  const file = path.join(support.OUT, name);
  fs.writeFileSync(file, text);
  return file;
}

async function noticeSays(page, pattern) {
  await page.waitForSelector('#notice:not([hidden])');
  assert.match(await page.textContent('#notice-text'), pattern);
}

test('another program\'s replay and an oversized file are refused with a plain notice; a replay ' +
     'that saves screenshots asks first, and a new notice replaces the old', async () => {
  const page = await support.openProgram(harness.browser, harness.server, 'hunt');
  await page.setInputFiles('#replay-file', replayFile('aims.txt',
    '# replay of aim, recorded in the page; pcrun aim --script FILE plays it\nclock 10:00:00.00\n'));
  await noticeSays(page, /^This is a replay of aim, not of hunt: open it in aim's page\.$/);
  await page.setInputFiles('#replay-file', replayFile('huge.txt', 'wait 1\n'.repeat(700000)));
  await noticeSays(page, /^huge\.txt is 4\.7 MB: a replay may be at most 4 MB/);
  await page.setInputFiles('#replay-file', replayFile('bad.txt', 'jump\x1b[31m\n'));
  await noticeSays(page, /^This replay cannot be played: line 1: .*jump\\x1B\[31m$/);

  await page.setInputFiles('#replay-file', replayFile('shots.txt',
    'clock 10:20:30.00\nuntil delay 2000\nshot one.png\nwait 100\nshot two.png\n'));
  await noticeSays(page, /^This replay saves 2 screenshots as it plays\.$/);
  const downloads = [];
  const twoDownloads = new Promise((resolve) => page.on('download', (d) => {
    downloads.push(d.suggestedFilename());
    if (downloads.length === 2) resolve();
  }));
  await page.click('#replay-no-shots');
  await noticeSays(page, /^Playing the replay without its 2 screenshots\.$/);
  // The replay ends after its shots; any download it made would also show among the next replay's.
  await page.waitForSelector('#watching', { state: 'hidden', timeout: 20000 });
  assert.deepStrictEqual(downloads, []);
  await page.setInputFiles('#replay-file', replayFile('shots.txt',
    'clock 10:20:30.00\nuntil delay 2000\nshot one.png\nwait 100\nshot two.png\n'));
  await page.click('#replay-shots');
  await page.waitForFunction(() => document.getElementById('notice').hidden);
  await twoDownloads;
  assert.deepStrictEqual(downloads, ['one.png', 'two.png']);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('a large replay is read and parsed without holding the page 100 ms, and its bad line is named',
  async () => {
    const page = await support.openProgram(harness.browser, harness.server, 'aim');
    await page.evaluate(() => {
      const shown = window.Module.onReplayTime;
      window.Module.onReplayTime = (ms) => {
        window.replayPlays = true;
        shown(ms);
      };
      window.longest = 0;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.longest = Math.max(window.longest, entry.duration);
      }).observe({ type: 'longtask' });
    });
    const lines = ['until keywait', 'key space', 'until keywait', 'type 5', 'key enter'];
    for (let i = 0; i < 250000; ++i) lines.push(`wait 0.${String(i % 1000).padStart(3, '0')}`);
    lines.push('until keywait', 'shot end.png');
    const text = lines.join('\n') + '\n';
    assert.ok(text.length > 1.5e6);
    await page.setInputFiles('#replay-file', replayFile('large.txt', text));
    await page.waitForSelector('#notice:not([hidden])');
    await page.click('#replay-no-shots');
    // Read whole (the replay plays), and its length added up.
    await page.waitForFunction(() => window.replayPlays &&
      !/ 0:00$/.test(document.getElementById('watch-time').textContent), null, { timeout: 20000 });
    const longest = await page.evaluate(() => window.longest);
    assert.ok(longest < 100, `the main thread was held ${longest} ms`);
    lines.splice(200000, 0, 'wait soon');
    await page.setInputFiles('#replay-file', replayFile('large-bad.txt', lines.join('\n') + '\n'));
    await page.click('#replay-no-shots');
    await page.waitForFunction(() => /cannot be played/.test(
      document.getElementById('notice-text').textContent), null, { timeout: 20000 });
    assert.match(await page.textContent('#notice-text'),
      /^This replay cannot be played: line 200001: .*soon/);
    await page.close();
  });

test('a watched replay is taken over by the player\'s key at that moment; a resumed one runs to ' +
     'its end unseen and the player plays on; pcrun replays both runs to their pictures', async () => {
  const file = replayFile('long-practice.txt', 'clock 09:15:00.00\nuntil keywait\nkey space\n' +
    'until keywait\ntype 0\nkey enter\nwait 20000\nkey right right\nwait 20000\nkey up\n');
  const playedOn = async (page, key) => {
    await page.waitForSelector('#watching', { state: 'hidden', timeout: 20000 });
    await page.keyboard.press(key);
    await support.settle(page);
    const shot = support.readPng(await support.download(page, '#screenshot'));
    const record = fs.readFileSync(await support.download(page, '#save-replay'), 'utf8');
    const run = support.pcrun('aim', record);
    assert.strictEqual(support.difference(support.readPng(run.shots[record.match(/^shot (\S+)$/m)[1]]), shot).count, 0);
    return record;
  };

  const page = await support.openProgram(harness.browser, harness.server, 'aim');
  await page.setInputFiles('#replay-file', file);
  await page.waitForFunction(() => {
    const log = window.Module.host.toneLog;
    return log.includes(50) && log[log.length - 1] === 0;
  }, null, { timeout: 20000 });
  await page.keyboard.press('ArrowLeft');
  const taken = await playedOn(page, 'ArrowDown');
  assert.match(taken, /^key #75$[\s\S]*^key #80$/m);
  assert.doesNotMatch(taken, /^key #77$/m, 'the replay ended where the player took over');

  await page.evaluate(() => {
    window.framesShown = 0;
    window.Module.onFrame = ((shown) => () => {
      ++window.framesShown;
      shown();
    })(window.Module.onFrame);
  });
  await page.setInputFiles('#replay-file', file);
  await page.click('#speeds [data-rate="0"]');
  const framesBefore = await page.evaluate(() => window.framesShown);
  await page.waitForSelector('#watching', { state: 'hidden', timeout: 5000 });
  assert.ok(await page.evaluate(() => window.framesShown) - framesBefore <= 1, 'the resumed run was shown');
  const resumed = await playedOn(page, 'ArrowDown');
  assert.match(resumed, /^key #77$[\s\S]*^key #72$[\s\S]*^key #80$/m);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});
