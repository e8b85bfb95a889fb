// Gamepads in the page: the page's mapping is the window's, and virtual gamepads (a scripted
// navigator.getGamepads, plugged in while the program runs) play a hunt and a practice to their
// tallies, whose saved replays pcrun plays to the same pictures.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const Pad = require('../../../site/gamepad.js');
const support = require('./support');

const ROOT = path.resolve(__dirname, '../../..');
const read = (file) => fs.readFileSync(path.join(ROOT, file), 'utf8');

// SDL_CONTROLLER_BUTTON_DPAD_UP as dpadup, SDL_CONTROLLER_AXIS_TRIGGERLEFT as triggerleft.
const sdlName = (name) => name.replace(/^SDL_CONTROLLER_(BUTTON|AXIS)_/, '').replace(/_/g, '').toLowerCase();

function cppArray(text, name) {
  const body = new RegExp(`${name}\\[\\] = \\{([\\s\\S]*?)\\n\\};`).exec(text);
  assert.ok(body, `${name} is in the window's map`);
  return body[1];
}

test('the page maps the gamepad as the window does: buttons, triggers, stick, chord, number', () => {
  const map = read('platform/hosts/window/gamepad_map.h');
  for (const [program, buttons, triggers] of [['hunt', 'kHuntButtons', null],
    ['aim', 'kAimButtons', 'kAimTriggers']]) {
    const rows = [...cppArray(map, buttons).matchAll(/\{(SDL_CONTROLLER_BUTTON_\w+), "([^"]*)", (\d+),/g)]
      .map(([, button, key, mouse]) => [sdlName(button), key, Number(mouse)]);
    assert.deepStrictEqual(Pad.MAPS[program].buttons, rows, program);
    const triggerRows = triggers ? [...cppArray(map, triggers).matchAll(/\{(SDL_CONTROLLER_AXIS_\w+), "([^"]*)"/g)]
      .map(([, axis, key]) => [sdlName(axis), key]) : [];
    assert.deepStrictEqual(Pad.MAPS[program].triggers, triggerRows, program);
    const stick = new RegExp(`\\{"${program}", (true|false),`).exec(map)[1] === 'true';
    assert.strictEqual(Pad.MAPS[program].stick, stick, program);
  }
  assert.strictEqual(Pad.CHORD, sdlName(/kChordButton = (\w+);/.exec(map)[1]));
  // The number chosen at a typed line: what it is, where it starts, its bounds and steps.
  assert.strictEqual(Pad.MAPS.aim.numberRead, /\{"aim", [^}]*"([^"]+)"\}/.exec(map)[1]);
  assert.strictEqual(Pad.MAPS.hunt.numberRead, undefined);
  const constant = (text, name) => Number(new RegExp(`${name} = (-?[0-9]+);`).exec(text)[1]);
  const [, least, most] = /std::clamp\(value_ \+ by, (-?[0-9]+), (-?[0-9]+)\)/
    .exec(read('platform/hosts/common/number_entry.cpp')).map(Number);
  const first = constant(read('platform/hosts/common/number_entry.h'), 'kFirst');
  assert.deepStrictEqual(Pad.ENTRY, { first, least, most, coarse: constant(map, 'kEntryCoarseStep'),
    fine: constant(map, 'kEntryFineStep') });
  const input = read('platform/hosts/window/gamepad_input.cpp');
  const number = (name) => Number(new RegExp(`${name} = ([0-9.]+);`).exec(input)[1]);
  assert.strictEqual(Pad.DEAD_ZONE, number('kDeadZone') / 32767);
  assert.strictEqual(Pad.SLOWEST, number('kSlowest'));
  assert.strictEqual(Pad.FASTEST, number('kFastest'));

  // Each of the window's actions that the page has a button for, by the same chord.
  const actions = read('platform/hosts/window/host_actions.h').split('{HostAction::').slice(2);
  const html = read('site/hunt.html');
  const expected = {};
  for (const row of actions) {
    const pad = /SDL_CONTROLLER_BUTTON_(?!INVALID)\w+/.exec(row);
    const control = [...row.matchAll(/"([^"]*)"/g)].pop()[1];
    if (!pad || !control) continue;
    expected[sdlName(pad[0])] = new RegExp(`<button id="([\\w-]+)"[^>]*>${control}</button>`).exec(html)[1];
  }
  assert.deepStrictEqual(Pad.ACTIONS, expected);
});

const harness = support.siteAndBrowser();

// Virtual gamepads behind navigator.getGamepads: __plug(i) connects one, __set(i, button, down)
// holds or lets go one of its buttons, __stick(i, x, y, ms) deflects its left stick for `ms` of the
// page's time, so that the page's looks, not the test's messages, time the stroke.
function virtualPads() {
  const pads = [];
  Object.defineProperty(navigator, 'getGamepads', { value: () => pads.slice() });
  window.__plug = (index) => {
    const pad = { index, id: `virtual ${index}`, connected: true, mapping: 'standard',
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })),
      stick: { x: 0, y: 0, until: 0 } };
    Object.defineProperty(pad, 'axes', { get: () => (performance.now() < pad.stick.until
      ? [pad.stick.x, pad.stick.y, 0, 0] : [0, 0, 0, 0]) });
    pads[index] = pad;
    window.dispatchEvent(new Event('gamepadconnected'));
  };
  window.__set = (index, button, down) => {
    pads[index].buttons[button] = { pressed: down, value: down ? 1 : 0 };
  };
  window.__stick = (index, x, y, ms) => {
    pads[index].stick = { x, y, until: performance.now() + ms };
  };
}

async function openWithPads(program, query = '') {
  const context = await harness.browser.newContext({ viewport: { width: 1000, height: 800 } });
  await context.addInitScript(virtualPads);
  const page = await support.openProgram(harness.browser, harness.server, program, { query, context });
  page.context = context;
  return page;
}

const buttonOf = (name) => Pad.BUTTON[name] ?? Pad.TRIGGER[name];
async function hold(page, pad, name, down, ms = 120) {
  await page.evaluate(([i, b, d]) => window.__set(i, b, d), [pad, buttonOf(name), down]);
  await page.waitForTimeout(ms);  // a few of the page's looks
}
async function tap(page, pad, name, ms = 120) {
  await hold(page, pad, name, true, ms);
  await hold(page, pad, name, false, ms);
}
// Back held with a button: the page's own action; gives the file it downloads.
async function chordDownload(page, pad, name) {
  await hold(page, pad, 'back', true);
  const [file] = await Promise.all([page.waitForEvent('download'), tap(page, pad, name)]);
  await hold(page, pad, 'back', false);
  const saved = path.join(support.OUT, `pad-${file.suggestedFilename()}`);
  await file.saveAs(saved);
  return saved;
}
async function stick(page, pad, x, y, ms) {
  await page.evaluate(([i, sx, sy, t]) => window.__stick(i, sx, sy, t), [pad, x, y, ms]);
  await page.waitForTimeout(ms + 200);
}
// The tally screenshot and the record, and pcrun's picture at the record's shot.
async function tallyAndReplay(page, program) {
  const tally = support.readPng(await chordDownload(page, 0, 'x'));
  const replay = fs.readFileSync(await chordDownload(page, 0, 'y'), 'utf8');
  const run = support.pcrun(program, replay);
  const shot = support.readPng(run.shots[replay.match(/^shot (\S+)$/m)[1]]);
  assert.strictEqual(support.difference(shot, tally).count, 0, 'pcrun replays the run to its tally');
  return replay;
}

const CLOCK = '10:20:30.00';
const MENU = support.pcrun('hunt', `clock ${CLOCK}\nuntil delay 2000\n` +
  Array.from({ length: 6 }, (_, i) => `until delay 500\nshot menu-${i}.png\n`).join(''));

test('two gamepads plugged in during a hunt play it: the stick to NEW GAME, A and B the beams, ' +
     'Start the tally; pcrun replays the page\'s record to the same tally', async () => {
  const page = await openWithPads('hunt', `?clock=${CLOCK}`);
  await page.evaluate(() => window.__plug(0));
  await support.showsOneOf(page, Array.from({ length: 5 }, (_, i) =>
    support.readPng(MENU.shots[`menu-${i + 1}.png`])), 'pad-menu', 30000);
  // Into the top left corner, then on a slow part of the curve to NEW GAME (x 450 to 600, y 170 to
  // 210): about 200 pixels a second across, 100 down.
  await stick(page, 0, -1, -1, 1200);
  await stick(page, 0, 0.679, 0, 2600);
  await stick(page, 0, 0, 0.582, 1900);
  // NEW GAME lit: white letters where it stands.
  await page.waitForFunction(() => {
    const rgba = window.Module.host.picture.getContext('2d').getImageData(500, 186, 100, 14).data;
    let white = 0;
    for (let i = 0; i < rgba.length; i += 4) white += rgba[i] + rgba[i + 1] + rgba[i + 2] === 765;
    return white > 100;
  }, null, { timeout: 5000 });
  await tap(page, 0, 'a');
  await page.waitForTimeout(5000);  // the hunt's intro, then its first monster
  await page.evaluate(() => window.__plug(1));
  await tap(page, 0, 'a');
  await tap(page, 1, 'b');
  await tap(page, 1, 'dpadleft');
  await stick(page, 1, 1, 0.3, 150);
  await tap(page, 1, 'start');
  await page.waitForFunction(support.tallyShows, null, { timeout: 20000, polling: 200 });
  await support.settle(page);
  const replay = await tallyAndReplay(page, 'hunt');
  // The moves as the program read them, twice a second in the menu, at each pass in the hunt.
  assert.ok((replay.match(/^mouse /gm) || []).length > 10, 'the stick moved the pointer');
  for (const line of [/^buttons 1$/m, /^buttons [23]$/m, /^key #0\nkey #75$/m, /^key #27$/m]) {
    assert.match(replay, line);
  }
  // Any button ends the tally: X gives Enter, and the menu follows.
  await tap(page, 0, 'x');
  await page.waitForFunction(`!(${support.tallyShows})()`, null, { timeout: 10000 });
  assert.deepStrictEqual(page.errors, []);
  await page.context.close();
});

test('a practice played with a gamepad: at the length question the D-pad chooses 2, shown over ' +
     'the screen, and A types it; two presses end the practice, and pcrun replays the page\'s ' +
     'record to the same tally', async () => {
  const page = await openWithPads('aim');
  await page.evaluate(() => window.__plug(0));
  await tap(page, 0, 'a');
  await page.waitForSelector('#pad-entry:not([hidden])', { timeout: 15000 });
  assert.match(await page.textContent('#pad-entry'), /^The practice's length: 300 /);
  // 300 down by tens to the least, 1, then up by one.
  for (let i = 0; i < 30; ++i) await tap(page, 0, 'dpaddown', 60);
  await tap(page, 0, 'dpadright', 60);
  assert.match(await page.textContent('#pad-entry'), /^The practice's length: 2 /);
  await tap(page, 0, 'a');
  await page.waitForSelector('#pad-entry', { state: 'hidden' });
  await tap(page, 0, 'triggerleft');
  await tap(page, 0, 'x');
  await page.waitForFunction(() => window.Module.host.consoleLines.some((l) => /^tal.latok/.test(l)),
    null, { timeout: 10000 });
  await support.settle(page);
  const replay = await tallyAndReplay(page, 'aim');
  assert.match(replay, /^key #50\n(?:wait .*\n)*key #13\n(?:wait .*\n)+key #0\nkey #61\n(?:wait .*\n)+key #0\nkey #63\n/m);
  await tap(page, 0, 'start');
  await page.waitForSelector('#notice:not([hidden])');
  assert.deepStrictEqual(page.errors, []);
  await page.context.close();
});
