// Gamepads in a program's page (the Gamepad API, any number, plugged in before or during the run):
// their buttons become the keys and mouse buttons the program already reads, and in hunt the left
// stick steers the pointer, all posted to the backend as the keyboard's and the mouse's are, so
// that a run played with a gamepad is a record like any other. The mapping is the window's
// (platform/hosts/window/gamepad_map.h), which tests/hosts/web/gamepad.test.js holds this one to.
// With Back held, a button presses one of the page's own buttons instead. Where the program reads a
// typed number (aim's length), the D-pad chooses one, shown over the screen, and A types it.
(function (exports) {
  'use strict';
  // Page events of the backend (page_host.h).
  const EVENT = { key: 1, padMove: 13 };

  // The buttons of the standard mapping, under SDL's names for them.
  const BUTTON = { a: 0, b: 1, x: 2, y: 3, leftshoulder: 4, rightshoulder: 5, back: 8, start: 9,
    dpadup: 12, dpaddown: 13, dpadleft: 14, dpadright: 15 };
  // The triggers, which the standard mapping gives as buttons with a value from 0 to 1.
  const TRIGGER = { triggerleft: 6, triggerright: 7 };
  const TRIGGER_DOWN = 16384 / 32767;  // pressed half way

  // Each program's rows: [button, key by its script name ('' none), mouse buttons held].
  const MAPS = {
    hunt: {
      stick: true,
      buttons: [['dpadup', 'up', 0], ['dpaddown', 'down', 0], ['dpadleft', 'left', 0],
        ['dpadright', 'right', 0], ['a', '', 1], ['b', '', 2], ['start', 'esc', 0],
        // Enter does nothing in the hunt nor the menu, and ends the tally as any key does.
        ['x', 'enter', 0], ['y', 'enter', 0], ['leftshoulder', 'enter', 0],
        ['rightshoulder', 'enter', 0]],
      triggers: [],
    },
    aim: {
      stick: false,
      buttons: [['dpadup', 'up', 0], ['dpaddown', 'down', 0], ['dpadleft', 'left', 0],
        ['dpadright', 'right', 0], ['a', 'space', 0], ['leftshoulder', 'f1', 0],
        ['rightshoulder', 'f2', 0], ['x', 'f5', 0], ['y', 'f6', 0], ['start', 'esc', 0]],
      triggers: [['triggerleft', 'f3'], ['triggerright', 'f4']],
      // The number the program reads from a typed line, which the D-pad then chooses and A types.
      numberRead: 'the practice\'s length',
    },
  };
  // The number chosen while the program reads a line: where it starts, its bounds, and the D-pad's
  // steps (up and down the coarse one, right and left the fine one).
  const ENTRY = { first: 300, least: 1, most: 9999, coarse: 10, fine: 1 };
  const ENTRY_STEPS = { dpadup: ENTRY.coarse, dpaddown: -ENTRY.coarse, dpadright: ENTRY.fine,
    dpadleft: -ENTRY.fine };

  // The button held for the page's own actions, and the page's buttons it then presses: the
  // window's chord, where the page has the action (it has no pause nor fast forward).
  const CHORD = 'back';
  const ACTIONS = { leftshoulder: 'mute', a: 'fullscreen', x: 'screenshot', y: 'save-replay' };

  // The stick's speed curve, in screen pixels a second: none within the dead zone, slow over most
  // of its travel (for aiming), a sweep of the screen in under a second at full deflection.
  const DEAD_ZONE = 8000 / 32767;
  const SLOWEST = 12;
  const FASTEST = 1000;
  function pointerSpeed(deflection) {
    const magnitude = Math.abs(deflection);
    if (magnitude <= DEAD_ZONE) return 0;
    const t = Math.min(1, (magnitude - DEAD_ZONE) / (1 - DEAD_ZONE));
    const speed = SLOWEST + (FASTEST - SLOWEST) * t * t * t;
    return deflection < 0 ? -speed : speed;
  }

  // A key by its script name, as the keyboard's event would give it: "CODE\nKEY".
  function keyText(name) {
    const named = { up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight',
      esc: 'Escape', enter: 'Enter', backspace: 'Backspace' };
    if (name === 'space') return 'Space\n ';
    if (/^[0-9]$/.test(name)) return `Digit${name}\n${name}`;
    if (/^f[0-9]+$/.test(name)) return `F${name.slice(1)}\nF${name.slice(1)}`;
    return `${named[name]}\n${named[name]}`;
  }

  Object.assign(exports, { BUTTON, TRIGGER, MAPS, ENTRY, CHORD, ACTIONS, DEAD_ZONE, SLOWEST,
    FASTEST });
  if (typeof document === 'undefined') return;

  const map = MAPS[document.body.dataset.program] || MAPS.hunt;
  const held = new Map();   // pad index -> the buttons it held at the last look, by number
  const chordButtons = new Set();  // `pad:button` pressed with Back, the page's until let go
  let steering = false;
  let lastLook = null;
  let looking = false;
  let entry = ENTRY.first;
  let entryTyped = false;  // A typed the number, and the program has not yet read it
  let entryShown = null;

  function host() {
    return window.Module && window.Module.host;
  }
  function press(name) {
    host().post(EVENT.key, [0, 0], keyText(name));
  }

  // While the program reads a typed line and a gamepad is plugged in, the D-pad chooses the number
  // and A types it with Enter, as a typist would, so that the record holds the digits.
  function entering(pads) {
    if (host() && !host().lineRead) entryTyped = false;
    return Boolean(map.numberRead && host() && host().lineRead && !entryTyped && pads.length > 0);
  }
  function showEntry(on) {
    let panel = document.getElementById('pad-entry');
    if (!panel) {
      panel = document.createElement('div');
      panel.id = 'pad-entry';
      panel.setAttribute('role', 'status');
      document.getElementById('area').appendChild(panel);
    }
    const text = on ? `${map.numberRead[0].toUpperCase()}${map.numberRead.slice(1)}: ${entry} ` +
      `(gamepad: D-pad up, down ${ENTRY.coarse}; right, left ${ENTRY.fine}; A types it)` : '';
    if (text === entryShown) return;
    entryShown = text;
    panel.textContent = text;
    panel.hidden = !on;
  }

  // A button of the program's went down (`down`) or up.
  function programButton(name, down, choosing) {
    if (choosing && (name === 'a' || name in ENTRY_STEPS)) {
      if (!down) return;
      if (name === 'a') {
        for (const digit of String(entry)) press(digit);
        press('enter');
        entryTyped = true;
      } else {
        entry = Math.max(ENTRY.least, Math.min(ENTRY.most, entry + ENTRY_STEPS[name]));
      }
      return;
    }
    for (const [button, key] of map.buttons) {
      if (button === name && down && key) press(key);
    }
  }

  function isDown(pad, name) {
    if (name in TRIGGER) {
      const button = pad.buttons[TRIGGER[name]];
      return Boolean(button) && button.value >= TRIGGER_DOWN;
    }
    const button = pad.buttons[BUTTON[name]];
    return Boolean(button) && button.pressed;
  }

  // The pads' buttons since the last look, one change at a time in the order of the table.
  function lookAtButtons(pads) {
    const names = [...Object.keys(BUTTON), ...Object.keys(TRIGGER)];
    const chord = pads.some((pad) => isDown(pad, CHORD));
    const choosing = entering(pads);
    let mouse = 0;
    for (const pad of pads) {
      const before = held.get(pad.index) || new Set();
      const now = new Set(names.filter((name) => isDown(pad, name)));
      held.set(pad.index, now);
      for (const name of names) {
        if (name === CHORD || before.has(name) === now.has(name)) continue;
        const down = now.has(name);
        const key = `${pad.index}:${name}`;
        if (down ? chord : chordButtons.has(key)) {
          if (down) {
            chordButtons.add(key);
            const control = document.getElementById(ACTIONS[name] || '');
            if (control && !control.disabled) control.click();
          } else {
            chordButtons.delete(key);
          }
          continue;
        }
        const cover = document.getElementById('cover');
        if (!host()) {
          if (down && !cover.disabled) cover.click();
          continue;
        }
        if (name in TRIGGER) {
          const row = map.triggers.find(([trigger]) => trigger === name);
          if (row && down) press(row[1]);
          continue;
        }
        programButton(name, down, choosing);
      }
      for (const [button, , bits] of map.buttons) {
        if (bits && now.has(button) && !chordButtons.has(`${pad.index}:${button}`)) mouse |= bits;
      }
    }
    if (host()) host().setPadButtons(mouse);
    if (map.numberRead) showEntry(entering(pads));
    return chord;
  }

  // The left stick of the pad deflected most, for the time since the last look.
  function steer(pads, seconds) {
    let x = 0, y = 0;
    for (const pad of pads) {
      const [ax = 0, ay = 0] = pad.axes;
      if (Math.hypot(ax, ay) > Math.hypot(x, y)) [x, y] = [ax, ay];
    }
    const dx = pointerSpeed(x), dy = pointerSpeed(y);
    if (dx === 0 && dy === 0) {
      steering = false;
      return;
    }
    if (!steering) {
      steering = true;
      host().post(EVENT.padMove, [Math.sign(dx), Math.sign(dy), 1]);
      return;
    }
    host().post(EVENT.padMove, [Math.round(dx * seconds * 1000), Math.round(dy * seconds * 1000), 0]);
  }

  function connected() {
    return [...(navigator.getGamepads ? navigator.getGamepads() : [])]
      .filter((pad) => pad && pad.connected);
  }

  // A look at the pads each animation frame while any is connected.
  function look(time) {
    const pads = connected();
    for (const index of [...held.keys()]) {
      if (!pads.some((pad) => pad.index === index)) held.delete(index);
    }
    // A slow frame carries the pointer as far as the time it took; a long gap (the page hidden) no
    // further than a quarter of a second's worth.
    const seconds = lastLook === null ? 0 : Math.min(0.25, (time - lastLook) / 1000);
    lastLook = time;
    const chord = lookAtButtons(pads);
    if (map.stick && host() && !chord) steer(pads, seconds);
    if (pads.length === 0) {
      looking = false;
      lastLook = null;
      steering = false;
      return;
    }
    requestAnimationFrame(look);
  }
  function startLooking() {
    if (looking) return;
    looking = true;
    requestAnimationFrame(look);
  }
  window.addEventListener('gamepadconnected', startLooking);
  if (connected().length > 0) startLooking();
})(typeof module === 'object' ? module.exports : (window.GamepadMap = {}));
