// A run shared by its address: Share gives an address that the page reads back to the very
// record, and that plays the run from its start to pcrun's picture (which the page's screenshot
// matches); an address of an earlier form still plays, a damaged or newer one says why (any one
// character changed too), and a run too long for an address is offered as a replay.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { test } = require('node:test');
const RunAddress = require('../../../site/run_address.js');
const support = require('./support');

const harness = support.siteAndBrowser();

const CLOCK = '10:20:30.00';
// The menu's passes after the title, each shown for its 500 ms Delay.
const START = support.pcrun('hunt', `clock ${CLOCK}\nuntil delay 2000\n` +
  Array.from({ length: 6 }, (_, i) => `until delay 500\nshot menu-${i}.png\n`).join(''));
const MENU = Array.from({ length: 5 }, (_, i) => support.readPng(START.shots[`menu-${i + 1}.png`]));
const LOGO = support.readPng(support.pcrun('aim', 'until keywait\nshot logo.png\n').shots['logo.png']);

function sharingContext() {
  return harness.browser.newContext({ permissions: ['clipboard-read', 'clipboard-write'],
    viewport: { width: 1000, height: 800 } });
}

async function noticeSays(page, pattern) {
  await page.waitForSelector('#notice:not([hidden])');
  assert.match(await page.textContent('#notice-text'), pattern);
}

// The pointer moved by hand from one screen point to another: a step a turn, a little unsteady.
async function moveByHand(page, from, to, steps) {
  for (let i = 1; i <= steps; ++i) {
    const wobble = (i % 3) - 1;
    const point = await support.pagePoint(page, from.x + (to.x - from.x) * i / steps + wobble,
      from.y + (to.y - from.y) * i / steps - wobble);
    await page.mouse.move(point.x, point.y);
    await page.waitForTimeout(15);
  }
}

test('a hunt played with the mouse, shared: the address reads back to the very record and plays ' +
     'it to pcrun\'s tally', async () => {
  const context = await sharingContext();
  const page = await support.openProgram(harness.browser, harness.server, 'hunt',
    { query: `?clock=${CLOCK}`, context });
  await support.showsOneOf(page, MENU, 'shared-menu', 30000);
  await moveByHand(page, { x: 100, y: 400 }, { x: 540, y: 194 }, 30);
  await page.waitForTimeout(600);  // real time: the menu reads the mouse every 500 ms
  await page.mouse.down();
  await page.mouse.up();
  await page.waitForTimeout(5000);  // the hunt's intro, then its first monster
  await moveByHand(page, { x: 540, y: 194 }, { x: 200, y: 300 }, 40);
  await page.mouse.down();
  await page.mouse.up();
  await moveByHand(page, { x: 200, y: 300 }, { x: 400, y: 100 }, 30);
  await page.keyboard.press('Escape');
  await page.waitForFunction(support.somethingDrawn, null, { timeout: 20000, polling: 200 });
  await support.settle(page);
  const screenshot = await support.download(page, '#screenshot');
  await page.click('#share');
  await noticeSays(page, /^The address of this run is copied: opening it plays the run from its start\.$/);
  const address = await page.evaluate(() => navigator.clipboard.readText());
  const record = fs.readFileSync(await support.download(page, '#save-replay'), 'utf8');
  assert.ok((record.match(/^mouse /gm) || []).length > 50, 'the run moved the mouse');
  assert.match(address, /\/hunt\.html#run3=[A-Za-z0-9_-]+$/);
  assert.ok(address.length < 8000, 'a short run, whose notice says nothing of its length');
  const tally = support.pcrun('hunt', record).shots[record.match(/^shot (\S+)$/m)[1]];
  // The screenshot is pcrun's shot, deflated as well as it within a factor of two.
  assert.strictEqual(support.difference(support.readPng(screenshot), support.readPng(tally)).count, 0);
  const [size, pcrunSize] = [fs.statSync(screenshot).size, fs.statSync(tally).size];
  assert.ok(size <= 2 * pcrunSize, `the screenshot is ${size} bytes, pcrun's ${pcrunSize}`);
  await page.close();

  const watcher = await context.newPage();
  await watcher.goto(address);
  assert.strictEqual(await watcher.evaluate(() => RunAddress.recordOf(location.hash)), record);
  await watcher.click('#cover:not([disabled])');
  await watcher.waitForSelector('#watching:not([hidden])');
  await support.expectCanvas(watcher, support.readPng(tally), 'shared-hunt', 60000);
  await context.close();
});

test('an address of the first form plays and the player can play instead; a damaged or newer one ' +
     'says why; a run too long for an address is offered as a replay', async () => {
  const record = '# replay of aim, recorded in the page; pcrun aim --script FILE plays it\n' +
    'clock 09:15:00.00\nwait 300.000000\nkey #32\nwait 4200.000000\nkey #57\nwait 100.000000\n' +
    'key #13\nwait 300.000000\nkey #0\nkey #75\nwait 150.250000\nkey #0\nkey #72\n' +
    'wait 200.000000\nkey #0\nkey #61\nwait 180.000000\nkey #32\n';
  const end = support.pcrun('aim', `${record}until keywait\nshot end.png\n`).shots['end.png'];
  const context = await sharingContext();
  const page = await context.newPage();
  const first = zlib.deflateRawSync(Buffer.from(record)).toString('base64url');
  await page.goto(`${harness.server.url}aim.html#run=${first}`);
  await page.waitForSelector('#cover:not([disabled])');
  assert.strictEqual(await page.textContent('#cover-text'), 'Click to watch the shared run');
  await page.click('#cover');
  await support.expectCanvas(page, support.readPng(end), 'shared-first-form', 20000);
  await page.waitForSelector('#watching', { state: 'hidden' });
  await page.reload();
  await page.click('#cover:not([disabled])');
  await page.click('#play-yourself');
  await support.expectCanvas(page, LOGO, 'shared-play-yourself');
  assert.strictEqual(await page.evaluate(() => location.hash), '');

  // Each given to the page already open, as an address pasted into its tab.
  for (const [hash, said] of [
    [`run2=${first.slice(0, 20)}`, /^The run in this address cannot be read: the address is cut or damaged\.$/],
    ['run4=AAAA', /^This address holds a run in a newer form than this page reads: reload the page/],
  ]) {
    await page.goto(`${harness.server.url}aim.html#${hash}`);
    await noticeSays(page, said);
    await page.waitForSelector('#cover:not([disabled])');
    assert.strictEqual(await page.textContent('#cover-text'), 'Click to play');
  }

  // Moves anywhere after waits of any length, as from a shaking hand: more than an address holds.
  let seed = 1;
  const next = (n) => {
    seed ^= seed << 13;
    seed ^= seed >>> 17;
    seed ^= seed << 5;
    return (seed >>> 0) % n;
  };
  const lines = [];
  for (let i = 0; i < 8000; ++i) {
    lines.push(`wait 0.${String(next(1000000)).padStart(6, '0')}`, `mouse ${next(640)} ${next(480)}`);
  }
  await page.goto(`${harness.server.url}aim.html`);
  await page.click('#cover:not([disabled])');
  await page.evaluate(() => {
    const ended = window.Module.onReplayEnded;
    window.Module.onReplayEnded = () => {
      window.replayEnded = true;
      ended();
    };
  });
  const replay = path.join(support.OUT, 'unsteady.txt');
  fs.writeFileSync(replay, `${lines.join('\n')}\n`);
  await page.setInputFiles('#replay-file', replay);
  await page.waitForFunction(() => window.replayEnded);
  await page.click('#share');
  await noticeSays(page, /^This run is too long to share by its address \([0-9]+ characters, at most 32768\): save it as a replay instead\.$/);
  const saved = fs.readFileSync(await support.download(page, '#share-save'), 'utf8');
  assert.strictEqual((saved.match(/^mouse /gm) || []).length, 8000);
  await context.close();
});

test('every one-character change of a recorded run\'s address is refused, and a 50 MB fragment at ' +
     'once without growing the heap', async () => {
  const corpus = path.join(__dirname, 'corpus/run_address');
  const records = fs.readdirSync(corpus).sort().map((name) => fs.readFileSync(path.join(corpus, name), 'utf8'));
  const page = await harness.browser.newPage();
  await page.goto(`${harness.server.url}hunt.html`);
  const found = await page.evaluate(async (texts) => {
    const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_=.%~!';
    const addresses = [];
    for (const text of texts) {
      const fragment = `#${await RunAddress.fragmentOf(text)}`;
      let changes = 0;
      const played = [];
      for (let i = 1; i < fragment.length; ++i) {
        for (const c of alphabet) {
          if (c === fragment[i]) continue;
          const changed = fragment.slice(0, i) + c + fragment.slice(i + 1);
          ++changes;
          // A change that leaves no run's address plays no run.
          if (!RunAddress.holdsRun(changed)) continue;
          try {
            played.push([changed, (await RunAddress.recordOf(changed)).slice(0, 80)]);
          } catch (error) {
            if (!/^The run in this address cannot be read|^This address holds a run in a newer form/.test(error.message)) {
              played.push([changed, error.message]);
            }
          }
        }
      }
      addresses.push({ length: fragment.length, changes, played });
    }
    const huge = `#run3=${'A'.repeat(50 * 1024 * 1024)}`;
    const heap = performance.memory.usedJSHeapSize;
    const start = performance.now();
    const refused = await RunAddress.recordOf(huge).then(() => 'read', (error) => error.message);
    return { addresses, refused, ms: performance.now() - start,
      grown: performance.memory.usedJSHeapSize - heap };
  }, records);
  for (const address of found.addresses) {
    assert.ok(address.changes > 5000, `an address of ${address.length} characters`);
    assert.deepStrictEqual(address.played, [], 'changed addresses that were read');
  }
  assert.match(found.refused, /^This address is 52428806 characters long, longer than a run's address may be \(32768\), so it was not read\.$/);
  assert.ok(found.ms < 100, `the refusal took ${found.ms} ms`);
  assert.ok(found.grown < 1024 * 1024, `the heap grew ${found.grown} bytes`);
  await page.close();
});

test('a shared run watched at x16 ends on pcrun\'s picture within a tenth of its length, its time ' +
     'shown; an opened replay run to its end at once ends on pcrun\'s picture too', async (t) => {
  const corpus = path.join(__dirname, 'corpus/run_address');
  const record = fs.readFileSync(path.join(corpus, 'hunt-mouse.txt'), 'utf8');
  const length = record.match(/^wait .*$/gm).reduce((ms, line) => ms + Number(line.slice(5)), 0);
  const tally = support.readPng(support.pcrun('hunt', record).shots['hunt-1.png']);
  const context = await sharingContext();
  const page = await context.newPage();
  const fragment = await RunAddress.fragmentOf(record);
  await page.goto(`${harness.server.url}hunt.html#${fragment}`);
  await page.evaluate(() => {
    window.Module.onReplayEnded = ((ended) => () => {
      window.endedAt = performance.now();
      ended();
    })(window.Module.onReplayEnded);
  });
  await page.click('#cover:not([disabled])');
  await page.click('#speeds [data-rate="16"]');
  const from = await page.evaluate(() => performance.now());
  await page.waitForFunction(() => /^0:[0-9]{2} \/ 0:25$/.test(document.getElementById('watch-time').textContent));
  await page.waitForFunction(() => window.endedAt, null, { timeout: 20000 });
  const took = await page.evaluate((start) => window.endedAt - start, from);
  t.diagnostic(`${Math.round(took)} ms to watch ${Math.round(length)} ms at x16`);
  assert.ok(took <= length / 10, `${took} ms to watch ${length} ms at x16`);
  await support.expectCanvas(page, tally, 'watched-x16');

  const aim = fs.readFileSync(path.join(corpus, 'aim-short.txt'), 'utf8');
  const end = support.readPng(support.pcrun('aim', `${aim}until keywait\nshot end.png\n`).shots['end.png']);
  await page.goto(`${harness.server.url}aim.html`);
  await page.click('#cover:not([disabled])');
  const replay = path.join(support.OUT, 'aim-short.txt');
  fs.writeFileSync(replay, aim);
  await page.setInputFiles('#replay-file', replay);
  await page.waitForSelector('#watching:not([hidden])');
  assert.strictEqual(await page.textContent('#watching-what'), 'Watching a replay');
  await page.click('#speeds [data-rate="0"]');
  await page.waitForSelector('#watching', { state: 'hidden', timeout: 5000 });
  await support.expectCanvas(page, end, 'watched-to-the-end');
  await context.close();
});
