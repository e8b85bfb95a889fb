// A program's page: loads the program with a progress bar (its files are named, with their sizes,
// in <body data-files>), starts it at the click on the cover, and wires the page's controls to the
// backend's page side, Module.host. The program is named by <body data-program>.
(function () {
  'use strict';
  const body = document.body;
  const program = body.dataset.program;
  const byId = (id) => document.getElementById(id);
  const canvas = byId('screen');
  const area = byId('area');
  const cover = byId('cover');
  const coverText = byId('cover-text');
  const progress = byId('progress');
  const notice = byId('notice');
  const noticeText = byId('notice-text');
  const noticeButtons = byId('notice-buttons');
  const unfocused = byId('unfocused');
  const leaveFullscreen = byId('leave-fullscreen');
  const replayFile = byId('replay-file');

  // A replay file above this is refused unread: a run played for an hour is far smaller.
  const REPLAY_LIMIT = 4 * 1024 * 1024;
  const REPLAY_PIECE = 256 * 1024;
  // Page events of the backend (page_host.h).
  const EVENT = { key: 1, screenshot: 5, saveReplay: 6, openReplay: 7, restart: 8, scaling: 9,
    share: 10, rate: 12 };
  // A shared run's address is at most this long, which every browser takes; past the shorter one,
  // some chats and mail programs cut addresses, which the page then says.
  const ADDRESS_LIMIT = RunAddress.FRAGMENT_LIMIT;
  const ADDRESS_LONG = 8000;
  // Information shows this long.
  const NOTICE_MS = 8000;

  let audio = null;     // the AudioContext, made at the first click as browsers ask
  let ready = false;    // the program's files are loaded and it can start
  let started = false;  // the player has clicked to play
  let failed = false;
  const pending = [];   // what the page asked of the program before it started
  let downloads = Promise.resolve();  // the last download, once it is saved

  function host() {
    return window.Module.host;
  }

  // Page events go to the program once it runs; until then they wait.
  function post(kind, numbers, text) {
    if (host()) {
      host().post(kind, numbers || [], text);
    } else {
      pending.push([kind, numbers || [], text]);
    }
  }

  // Whether a replay is being played, for the page's other scripts (Save video takes it whole).
  function replayPlaying(text) {
    window.dispatchEvent(new CustomEvent('zuvmeko-replay', { detail: text }));
  }

  // The keyboard goes back to the screen after anything the page does.
  function backToScreen() {
    if (started && !failed) canvas.focus({ preventScroll: true });
  }

  // Untrusted text for the notice: control and direction characters escaped, cut to a length.
  function plain(text, limit) {
    const escaped = String(text).replace(/[\u0000-\u001f\u007f-\u009f\u200b-\u200f\u2028-\u202e\u2066-\u2069]/g,
      (c) => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'));
    const characters = Array.from(escaped);
    return characters.length <= limit ? escaped : characters.slice(0, limit - 1).join('') + '…';
  }

  // The notice over the picture: one at a time, a new one replacing the old; `buttons` are
  // [{id, label, action}], each handing the keyboard back to the screen after it acts. Information
  // (`passing`) goes by itself after a few seconds; an error or a question stays until it is closed
  // or answered. Each has a close button, so that none need cover the picture.
  let noticeTimer = null;
  function say(text, buttons, passing) {
    clearTimeout(noticeTimer);
    noticeText.textContent = plain(text, 300);
    noticeButtons.replaceChildren(...(buttons || []).map((b) => {
      const button = document.createElement('button');
      if (b.id) button.id = b.id;
      button.textContent = b.label;
      button.addEventListener('click', () => {
        b.action();
        backToScreen();
      });
      return button;
    }));
    notice.hidden = text === '';
    notice.classList.toggle('passing', Boolean(passing));
    if (passing && text !== '') noticeTimer = setTimeout(() => say(''), NOTICE_MS);
  }
  function inform(text) {
    say(text, [], true);
  }
  byId('notice-close').addEventListener('click', () => {
    say('');
    backToScreen();
  });

  // A failure to load or run: the reason on the cover, a way to try again where one may help, and
  // every control that needs the program turned off.
  function fail(reason, reloads = true) {
    if (failed) return;
    failed = true;
    cover.hidden = false;
    cover.disabled = true;
    cover.classList.add('failed');
    cover.setAttribute('role', 'alert');
    progress.hidden = true;
    coverText.textContent = plain(reason, 400);
    unfocused.hidden = true;
    for (const control of document.querySelectorAll('#controls button, #controls select, .keys button, #menu')) {
      control.disabled = true;
    }
    const reload = byId('reload');
    reload.hidden = !reloads;
    if (reloads) reload.focus({ preventScroll: true });
  }
  byId('reload').addEventListener('click', () => location.reload());

  // The files, as "NAME SIZE NAME SIZE ...": the program's script, its WebAssembly, its data.
  function listedFiles() {
    const words = (body.dataset.files || '').split(/\s+/).filter(Boolean);
    const files = {};
    for (let i = 0; i + 1 < words.length; i += 2) {
      const name = words[i];
      const kind = name.slice(name.lastIndexOf('.') + 1);
      files[kind] = { name: name, size: Number(words[i + 1]) };
    }
    return files;
  }

  // Fetches a file whole, telling `onBytes` of each piece; refuses a short or long one.
  async function fetchWhole(file, onBytes) {
    let response;
    try {
      response = await fetch(file.name);
    } catch (error) {
      throw new Error(`${file.name} could not be fetched (${error.message}).`);
    }
    if (!response.ok) {
      throw new Error(`${file.name} could not be fetched: HTTP ${response.status} ${response.statusText}.`);
    }
    const bytes = new Uint8Array(file.size);
    const reader = response.body.getReader();
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (length + value.length > file.size) {
        throw new Error(`${file.name} is longer than this page expects: the site mixes two builds.`);
      }
      bytes.set(value, length);
      length += value.length;
      onBytes(value.length);
    }
    if (length !== file.size) {
      throw new Error(`${file.name} is cut short: ${length} of ${file.size} bytes arrived.`);
    }
    return bytes;
  }

  function load() {
    if (location.protocol === 'file:') {
      fail('These pages cannot run from a file on the disk: browsers load WebAssembly only from ' +
        'a web server. Run ./play web and open the address it gives, or serve this folder with ' +
        'any web server (python3 -m http.server).', false);
      return;
    }
    const files = listedFiles();
    if (!files.js || !files.wasm) {
      fail('This page names no program to load: the site is incomplete.');
      return;
    }
    const parts = [files.wasm].concat(files.data ? [files.data] : []);
    const total = files.js.size + parts.reduce((sum, f) => sum + f.size, 0);
    let loaded = 0;
    const onBytes = (n) => {
      loaded += n;
      progress.value = loaded / total;
    };
    Promise.all(parts.map((f) => fetchWhole(f, onBytes))).then(([wasm, data]) => {
      window.Module.instantiateWasm = function (imports, receive) {
        WebAssembly.instantiate(wasm, imports).then((result) => {
          receive(result.instance, result.module);
        }, (error) => fail(`${files.wasm.name} could not be compiled: ${error}`));
        return {};
      };
      if (data) {
        window.Module.getPreloadedPackage = () => data.buffer;
      }
      const names = { [`${program}.wasm`]: files.wasm.name };
      if (files.data) names[`${program}.data`] = files.data.name;
      window.Module.locateFile = (name) => names[name] || name;
      const script = document.createElement('script');
      script.src = files.js.name;
      script.onerror = () => fail(`${files.js.name} could not be fetched.`);
      script.onload = () => onBytes(files.js.size);
      body.appendChild(script);
    }, (error) => fail(error.message));
  }

  // The program waits for the click: its run depends on it, so main starts only then, and
  // nothing typed or clicked before reaches it.
  function whenReady() {
    ready = true;
    progress.hidden = true;
    cover.disabled = false;
    coverText.textContent = byId('cover').dataset.ready || 'Click to play';
    if (!document.activeElement || document.activeElement === body) cover.focus({ preventScroll: true });
  }

  function start() {
    if (!ready || started || failed) return;
    started = true;
    cover.hidden = true;
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!audio && AudioContext) audio = new AudioContext();
    canvas.focus({ preventScroll: true });
    window.Module.removeRunDependency('click to play');
  }

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    preRun: [function () {
      window.Module.addRunDependency('click to play');
      whenReady();
    }],
    onAbort: function (what) {
      fail(`${program} stopped: ${what}`);
    },
    onBegin: function () {
      if (audio) host().startAudio(audio);
      for (const item of pending.splice(0)) {
        if (typeof item === 'function') {
          item();
        } else {
          host().post(...item);
        }
      }
      showFocus();
    },
    onFrame: function () {
      if (!body.dataset.firstFrame) body.dataset.firstFrame = String(performance.now());
    },
    onNotice: function (text, ended) {
      if (!ended) {
        say(text);
        return;
      }
      watching(false);
      say(text || body.dataset.ended,
        [{ id: 'again', label: 'Play again', action: () => {
          replayPlaying(null);
          post(EVENT.restart);
        } }]);
    },
    // Downloads leave in the order they were asked for; a screenshot is deflated first.
    onDownload: function (bytes, name, type) {
      const smaller = type === 'image/png' ? PngDeflate.deflatePng(bytes).catch(() => bytes) : bytes;
      downloads = downloads.then(() => smaller).then((file) => host().save(file, name, type));
    },
    onWriteFailed: function (name, error) {
      say(`${name} could not be saved: ${error.message || error}`);
    },
    onShare: function (script) {
      share(script).catch((error) => say(`This run could not be shared: ${error.message || error}`));
    },
    onReplayEnded: function () {
      watching(false);
      replayPlaying(null);
    },
  };
  window.addEventListener('error', (e) => {
    if (ready) fail(`${program} stopped: ${e.message}`);
  });

  cover.addEventListener('click', start);

  // The keyboard: a click anywhere on the play area gives it to the screen, which shows when it
  // has it; Tab leaves it for the buttons (the programs never need Tab).
  area.addEventListener('pointerdown', (e) => {
    if (e.target === area || e.target === unfocused) {
      e.preventDefault();
      backToScreen();
    }
  });
  function showFocus() {
    unfocused.hidden = !started || failed || document.activeElement === canvas ||
      !byId('watching').hidden;
  }
  canvas.addEventListener('focus', showFocus);
  canvas.addEventListener('blur', showFocus);

  // Full screen: the page's own way out (a button, F11) never reaches the program. In full screen
  // an Escape press reaches the program at its release, and only if the page is still full screen
  // then: the press the browser takes to leave full screen (held, where the keyboard is locked)
  // never does, nor its repeats.
  let escapeHeld = null;  // {modifiers, left}: an Escape press in full screen, not yet released
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      return;
    }
    area.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      if (navigator.keyboard && navigator.keyboard.lock) {
        navigator.keyboard.lock(['Escape']).catch(() => {});
      }
      backToScreen();
    }).catch(() => {});
  }
  function modifiersOf(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
  }
  window.addEventListener('keydown', (e) => {
    const plainKey = !e.ctrlKey && !e.altKey && !e.metaKey && !e.shiftKey;
    if (e.code === 'F11' && plainKey) {
      e.preventDefault();
      e.stopImmediatePropagation();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    if (e.key !== 'Escape' || document.activeElement !== canvas) return;
    if (!escapeHeld && !document.fullscreenElement) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (!escapeHeld) escapeHeld = { modifiers: modifiersOf(e), left: false };
  }, true);
  window.addEventListener('keyup', (e) => {
    if (e.key !== 'Escape' || !escapeHeld) return;
    const held = escapeHeld;
    escapeHeld = null;
    if (!held.left && document.fullscreenElement && host()) {
      host().post(EVENT.key, [held.modifiers, 0], 'Escape\nEscape');
    }
  }, true);
  let leaveTimer = null;
  document.addEventListener('fullscreenchange', () => {
    const full = Boolean(document.fullscreenElement);
    if (!full && escapeHeld) escapeHeld.left = true;
    if (!full && navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
    leaveFullscreen.hidden = !full;
    byId('fullscreen').setAttribute('aria-pressed', String(full));
    fullscreenHint.hidden = !full;
    if (full) showLeaveButton();
    backToScreen();
  });
  // In full screen the way out shows for a few seconds whenever the pointer moves, and at first
  // with a word on Escape, which stays the program's.
  const fullscreenHint = byId('fullscreen-hint');
  function showLeaveButton() {
    leaveFullscreen.classList.remove('faded');
    clearTimeout(leaveTimer);
    leaveTimer = setTimeout(() => {
      leaveFullscreen.classList.add('faded');
      fullscreenHint.hidden = true;
    }, 5000);
  }
  area.addEventListener('pointermove', () => {
    if (document.fullscreenElement) showLeaveButton();
  });
  leaveFullscreen.addEventListener('click', () => {
    document.exitFullscreen().catch(() => {});
  });
  byId('fullscreen').addEventListener('click', toggleFullscreen);

  const mute = byId('mute');
  mute.addEventListener('click', () => {
    const muted = mute.getAttribute('aria-pressed') !== 'true';
    mute.setAttribute('aria-pressed', String(muted));
    if (host()) host().setMuted(muted);
    backToScreen();
  });

  byId('screenshot').addEventListener('click', () => {
    post(EVENT.screenshot);
    backToScreen();
  });
  byId('save-replay').addEventListener('click', () => {
    post(EVENT.saveReplay);
    backToScreen();
  });

  // Replays: another program's is refused, a big one refused unread; one that saves screenshots
  // asks first whether to download them.
  // `bytes`: the text's UTF-8, where it was made as the text was read.
  function startReplay(text, shots, bytes) {
    replayPlaying(text);
    say('');
    if (!started) start();
    post(EVENT.openReplay, [shots ? 1 : 0], bytes || text);
  }
  // `shared`: a run opened from an address, whose screenshots are never downloaded.
  function openReplayText(text, shared, bytes) {
    const named = /^#\s*replay of ([A-Za-z0-9_-]+)/.exec(text.slice(0, 200));
    if (named && named[1] !== program) {
      say(`This is a replay of ${named[1]}, not of ${program}: open it in ${named[1]}'s page.`);
      return;
    }
    const shots = (text.match(/^[ \t]*shot[ \t]/gim) || []).length;
    if (shared) {
      startReplay(text, false);
      watching('Watching a shared run', text);
      return;
    }
    if (shots === 0) {
      startReplay(text, false, bytes);
      watching('Watching a replay', text);
      return;
    }
    const them = shots === 1 ? 'it' : `all ${shots}`;
    say(`This replay saves ${shots === 1 ? 'a screenshot' : `${shots} screenshots`} as it plays.`, [
      { id: 'replay-shots', label: `Download ${them}`, action: () => {
        startReplay(text, true, bytes);
        watching('Watching a replay', text);
      } },
      { id: 'replay-no-shots', label: 'Play without', action: () => {
        startReplay(text, false, bytes);
        watching('Watching a replay', text);
        inform(`Playing the replay without its ${shots === 1 ? 'screenshot' : `${shots} screenshots`}.`);
      } },
    ]);
  }
  // The text, and its UTF-8 for the program, made a piece a turn: the text whole in one go would
  // hold the page for tens of milliseconds.
  async function readInPieces(file) {
    const decoder = new TextDecoder(), encoder = new TextEncoder();
    const texts = [], encoded = [];
    const add = (text) => {
      texts.push(text);
      encoded.push(encoder.encode(text));
    };
    for (let at = 0; at < file.size; at += REPLAY_PIECE) {
      const piece = await file.slice(at, at + REPLAY_PIECE).arrayBuffer();
      add(decoder.decode(piece, { stream: true }));
    }
    add(decoder.decode());
    const bytes = new Uint8Array(encoded.reduce((size, piece) => size + piece.length, 0));
    encoded.reduce((at, piece) => {
      bytes.set(piece, at);
      return at + piece.length;
    }, 0);
    return { text: texts.join(''), bytes };
  }
  byId('open-replay').addEventListener('click', () => replayFile.click());
  replayFile.addEventListener('cancel', backToScreen);
  replayFile.addEventListener('change', () => {
    const file = replayFile.files[0];
    replayFile.value = '';
    backToScreen();
    if (!file) return;
    if (file.size > REPLAY_LIMIT) {
      say(`${file.name} is ${(file.size / 1048576).toFixed(1)} MB: a replay may be at most 4 MB ` +
        '(a played run is far smaller), so it was not opened.');
      return;
    }
    readInPieces(file).then(({ text, bytes }) => openReplayText(text, false, bytes),
      (error) => say(`${file.name} could not be read: ${error.message}`));
  });

  // The picture's size: as suits the area (fit where whole multiples would fill less than 70 % of
  // it), whole multiples, or fit; kept for the next visit.
  const scaling = byId('scaling');
  try {
    scaling.value = localStorage.getItem('zuvmeko-scaling') || '0';
  } catch (e) { /* storage refused: the default */ }
  post(EVENT.scaling, [Number(scaling.value)]);
  scaling.addEventListener('change', () => {
    try {
      localStorage.setItem('zuvmeko-scaling', scaling.value);
    } catch (e) { /* kept for this visit only */ }
    post(EVENT.scaling, [Number(scaling.value)]);
    backToScreen();
  });

  // Sharing a run by its address (run_address.js), in the fragment, which no server sees. Opening
  // such an address watches the run from its start.
  async function share(script) {
    const address = `${location.origin}${location.pathname}#${await RunAddress.fragmentOf(script)}`;
    if (address.length > ADDRESS_LIMIT) {
      say(`This run is too long to share by its address (${address.length} characters, at most ` +
        `${ADDRESS_LIMIT}): save it as a replay instead.`,
      [{ id: 'share-save', label: 'Save replay', action: () => post(EVENT.saveReplay) }]);
      return;
    }
    body.dataset.shared = address;
    const long = address.length > ADDRESS_LONG ? ` It is ${address.length} characters long, ` +
      'more than some chats and mail programs keep: Save replay keeps any run whole.' : '';
    try {
      await navigator.clipboard.writeText(address);
      inform(`The address of this run is copied: opening it plays the run from its start.${long}`);
    } catch (error) {
      history.replaceState(null, '', address);
      inform('The address bar now holds this run\'s address (it could not be copied): opening it ' +
        `plays the run from its start.${long}`);
    }
  }
  // Watching a shared run or an opened replay (`what` says which; false: no more): its time against
  // its length (its waits added up), at a choice of speeds or run to its end at once.
  let watchedLength = 0, watchedNow = 0, watched = 0;
  function watching(what, text) {
    byId('watching').hidden = !what;
    if (what) {
      byId('watching-what').textContent = what;
      const run = ++watched;
      watchedLength = 0;
      lengthOf(text).then((ms) => {
        if (run !== watched) return;
        watchedLength = ms;
        watchedTime(watchedNow);
      });
      watchedTime(0);
      speedShown(1);
      post(EVENT.rate, [1]);
    }
    showFocus();
  }
  // A record's waits added up, a piece a turn, so that a long replay never holds the page.
  async function lengthOf(text) {
    const WAIT = /^[ \t]*wait[ \t]+([0-9]+(?:\.[0-9]*)?)/gm;
    let ms = 0;
    for (let at = 0; at < text.length;) {
      const end = at + REPLAY_PIECE / 4;
      const cut = end >= text.length ? text.length : text.indexOf('\n', end) + 1 || text.length;
      for (const m of text.slice(at, cut).matchAll(WAIT)) ms += Number(m[1]);
      at = cut;
      await new Promise((resolve) => setTimeout(resolve, 0));
    }
    return ms;
  }
  function clockOf(ms) {
    const seconds = Math.floor(ms / 1000);
    return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
  }
  function watchedTime(ms) {
    watchedNow = ms;
    byId('watch-time').textContent = `${clockOf(ms)} / ${clockOf(watchedLength)}`;
  }
  window.Module.onReplayTime = watchedTime;
  const speeds = [...document.querySelectorAll('#speeds button')];
  function speedShown(rate) {
    for (const b of speeds) b.setAttribute('aria-pressed', String(Number(b.dataset.rate) === rate));
  }
  for (const b of speeds) {
    b.addEventListener('click', () => {
      speedShown(Number(b.dataset.rate));
      post(EVENT.rate, [Number(b.dataset.rate)]);
      backToScreen();
    });
  }
  byId('share').addEventListener('click', () => {
    post(EVENT.share);
    backToScreen();
  });
  byId('play-yourself').addEventListener('click', () => {
    watching(false);
    history.replaceState(null, '', location.pathname + location.search);
    replayPlaying(null);
    post(EVENT.restart);
    backToScreen();
  });
  if (RunAddress.holdsRun(location.hash)) {
    cover.dataset.ready = 'Click to watch the shared run';
    RunAddress.recordOf(location.hash).then((text) => {
      if (host()) {
        openReplayText(text, true);
      } else {
        pending.push(() => openReplayText(text, true));
      }
    }, (error) => {
      delete cover.dataset.ready;
      if (ready && !started && !failed) coverText.textContent = 'Click to play';
      say(error.message);
    });
  }
  // A shared run's address given to a page already open, which the browser does not load again.
  window.addEventListener('hashchange', () => {
    if (RunAddress.holdsRun(location.hash)) location.reload();
  });

  // The keys the program reads, for touch screens (shown there, or on request): pads on either
  // side of the picture in landscape, under it in portrait; the arrows as a cross.
  const keyPads = [byId('left-keys'), byId('right-keys')];
  const KEY_LABELS = { Escape: 'Esc', space: 'Space', Backspace: '⌫', Enter: 'Enter',
    ArrowLeft: '←', ArrowUp: '↑', ArrowDown: '↓', ArrowRight: '→' };
  const ARROWS = ['ArrowUp', 'ArrowLeft', 'ArrowRight', 'ArrowDown'];
  function keyEvent(name) {
    if (name === 'space') return 'Space\n ';
    if (/^[a-z]$/.test(name)) return `Key${name.toUpperCase()}\n${name}`;
    if (/^[0-9]$/.test(name)) return `Digit${name}\n${name}`;
    if (name === '-') return 'Minus\n-';
    return `${name}\n${name}`;
  }
  function keyButton(name) {
    const button = document.createElement('button');
    button.textContent = KEY_LABELS[name] || name;
    button.dataset.key = name;
    button.setAttribute('aria-label', name === '-' ? 'minus' : name);
    // A key button never takes the keyboard from the screen.
    button.addEventListener('mousedown', (e) => e.preventDefault());
    button.addEventListener('click', () => {
      if (host()) host().post(EVENT.key, [0, 0], keyEvent(name));
      backToScreen();
    });
    return button;
  }
  function fillPad(pad, names, columns) {
    const words = names.split(/\s+/).filter(Boolean);
    if (ARROWS.every((a) => words.includes(a))) {
      const cross = document.createElement('div');
      cross.className = 'cross';
      cross.append(...ARROWS.map(keyButton));
      pad.appendChild(cross);
    }
    const rest = words.filter((w) => !ARROWS.includes(w));
    if (rest.length === 0) return;
    const grid = document.createElement('div');
    grid.className = 'grid';
    grid.style.setProperty('--columns', columns);
    grid.append(...rest.map(keyButton));
    pad.appendChild(grid);
  }
  fillPad(keyPads[0], body.dataset.leftKeys || '', 3);
  fillPad(keyPads[1], body.dataset.rightKeys || '', body.dataset.rightColumns || 3);
  const showKeys = byId('show-keys');
  function keysShown(on) {
    for (const pad of keyPads) pad.hidden = !on;
    showKeys.setAttribute('aria-pressed', String(on));
  }
  keysShown(matchMedia('(pointer: coarse)').matches);
  showKeys.addEventListener('click', () => {
    keysShown(keyPads[0].hidden);
    backToScreen();
  });

  // Where the view is short, the controls fold behind the Menu button, over the picture; any
  // control used, or a tap elsewhere, folds them again.
  const menu = byId('menu');
  function menuOpen(on) {
    byId('play').classList.toggle('menu-open', on);
    menu.setAttribute('aria-expanded', String(on));
  }
  menu.addEventListener('click', () => {
    menuOpen(menu.getAttribute('aria-expanded') !== 'true');
    if (menu.getAttribute('aria-expanded') !== 'true') backToScreen();
  });
  byId('controls').addEventListener('click', (e) => {
    if (e.target.closest('button, a')) menuOpen(false);
  });
  byId('scaling').addEventListener('change', () => menuOpen(false));
  area.addEventListener('pointerdown', () => menuOpen(false));

  load();
})();
