// The browser backend's page side (see page_host.h): the canvas, the input queue, the sleeps that
// return to the browser, and the speaker as a Web Audio square wave. The page's controls reach it
// as Module.host.
mergeInto(LibraryManager.library, {
  $PageHost: {
    queue: [],
    current: null,     // the event page_take_event took last; page_event_text reads its text
    wake: null,        // ends the sleep in progress early
    wakeOnInput: false, // whether input ends it too, or only the page's own requests
    frameWaiting: false,
    image: null,
    canvas: null,      // what the page shows: the picture at its place's size in device pixels
    picture: null,     // the program's screen, pixel for pixel
    sharp: null,       // the picture scaled by a whole number, for the smoothed rest
    place: null,       // {x, y, w, h} in device pixels
    area: null,
    touches: [],       // the touch points down, first first
    rightTouch: false, // a second finger came down since the first
    audio: null,       // {context, oscillator, tone, master} once the player has started it
    muted: false,
    toneLog: [],       // the frequencies sent to the audio graph, for the page's tests
    consoleLines: [],
    buttons: 0,
    pointerButtons: 0,
    padButtons: 0,     // the mouse buttons the gamepads hold (gamepad.js)
    lineRead: false,   // the program reads a typed line (page_line_read)
    channel: null,     // a zero-delay turn: setTimeout(0) is clamped to 4 ms when nested
    // The events this side posts, numbered as page_host.h's PageEvent.
    EVENT: {key: 1, pointerMove: 2, buttons: 3, area: 4},

    // The page's own requests (a new size, a screenshot, a share, an opened replay) end any sleep,
    // so that they are met at once rather than at the end of a long Delay; input ends only a sleep
    // that waits for it. The sleep ends at the next turn, not within the handler that posted, so
    // that the program's work (an opened replay's megabytes taken in, say) is a task of its own.
    post: function(kind, numbers, text) {
      PageHost.queue.push({kind: kind, numbers: numbers || [], text: text || ''});
      const input = kind === PageHost.EVENT.key || kind === PageHost.EVENT.pointerMove ||
        kind === PageHost.EVENT.buttons;
      if (PageHost.wake && (PageHost.wakeOnInput || !input) && !PageHost.turn) {
        PageHost.turn = PageHost.wake;
        PageHost.channel.port2.postMessage(0);
      }
    },

    // The area in device pixels, so that whole multiples are whole on the screen too.
    postArea: function() {
      const ratio = window.devicePixelRatio || 1;
      PageHost.post(PageHost.EVENT.area, [Math.round(PageHost.area.clientWidth * ratio),
                        Math.round(PageHost.area.clientHeight * ratio)]);
    },

    // A change of the device pixel ratio (the page zoomed, the window moved to another screen).
    watchRatio: function() {
      const ratio = window.devicePixelRatio || 1;
      matchMedia('(resolution: ' + ratio + 'dppx)').addEventListener('change', function() {
        PageHost.postArea();
        PageHost.watchRatio();
      }, {once: true});
    },

    // Draws the picture at its place: pixel for pixel up to the largest whole multiple, smoothed
    // over the rest, so that no column is wider than its neighbours by more than the blend.
    draw: function() {
      const place = PageHost.place, picture = PageHost.picture;
      if (!place || !picture || place.w <= 0 || place.h <= 0) return;
      const canvas = PageHost.canvas;
      if (canvas.width !== place.w || canvas.height !== place.h) {
        canvas.width = place.w;
        canvas.height = place.h;
      }
      const context = canvas.getContext('2d');
      const scale = Math.floor(Math.min(place.w / picture.width, place.h / picture.height));
      const sharpW = picture.width * scale, sharpH = picture.height * scale;
      if (scale >= 1 && sharpW === place.w && sharpH === place.h) {
        context.imageSmoothingEnabled = false;
        context.drawImage(picture, 0, 0, place.w, place.h);
        return;
      }
      let from = picture;
      if (scale > 1) {
        let sharp = PageHost.sharp;
        if (!sharp) sharp = PageHost.sharp = document.createElement('canvas');
        if (sharp.width !== sharpW || sharp.height !== sharpH) {
          sharp.width = sharpW;
          sharp.height = sharpH;
        }
        const sharpContext = sharp.getContext('2d');
        sharpContext.imageSmoothingEnabled = false;
        sharpContext.drawImage(picture, 0, 0, sharpW, sharpH);
        from = sharp;
      }
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = scale >= 1 ? 'low' : 'high';
      context.drawImage(from, 0, 0, place.w, place.h);
    },

    // Keys that the programs read never do the browser's own thing while the game has focus;
    // combinations with Ctrl or the system key (but AltGr's characters) stay the browser's.
    onKey: function(e) {
      const altGr = e.ctrlKey && e.altKey;
      if ((e.ctrlKey && !altGr) || e.metaKey) return;
      if (e.code === 'F11' || e.code === 'F12' || e.key === 'Dead' || e.isComposing) return;
      if (e.key === 'Tab') return;  // leaves the screen for the page's buttons
      e.preventDefault();
      PageHost.wakeAudio();
      const modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
      PageHost.post(PageHost.EVENT.key, [modifiers, e.repeat ? 1 : 0], e.code + '\n' + e.key);
    },

    pointerAt: function(e) {
      const box = PageHost.area.getBoundingClientRect();
      const ratio = window.devicePixelRatio || 1;
      PageHost.post(PageHost.EVENT.pointerMove, [Math.floor((e.clientX - box.left) * ratio),
                        Math.floor((e.clientY - box.top) * ratio)]);
    },

    // The buttons the pointer holds (`held`) and those the gamepads hold are posted together.
    setButtons: function(held) {
      PageHost.pointerButtons = held;
      const all = held | PageHost.padButtons;
      if (all === PageHost.buttons) return;
      PageHost.buttons = all;
      PageHost.post(PageHost.EVENT.buttons, [all]);
    },

    setPadButtons: function(held) {
      PageHost.padButtons = held;
      PageHost.setButtons(PageHost.pointerButtons);
    },

    // PointerEvent.buttons: 1 left, 2 right; the driver's bits are the same. On a touch screen a
    // finger down is the left button; a second finger makes it the right until every finger is up.
    driverButtons: function(e) {
      if (e.pointerType !== 'touch') return e.buttons & 3;
      if (PageHost.touches.length === 0) return 0;
      return PageHost.rightTouch ? 2 : 1;
    },

    touched: function(e) {
      const touches = PageHost.touches;
      const at = touches.indexOf(e.pointerId);
      if (e.type === 'pointerdown' && at < 0) touches.push(e.pointerId);
      if ((e.type === 'pointerup' || e.type === 'pointercancel') && at >= 0) touches.splice(at, 1);
      if (touches.length >= 2) PageHost.rightTouch = true;
      if (touches.length === 0) PageHost.rightTouch = false;
    },

    listen: function() {
      const canvas = PageHost.canvas;
      canvas.addEventListener('keydown', PageHost.onKey);
      canvas.addEventListener('pointermove', function(e) {
        // Only the first finger points.
        if (e.pointerType !== 'touch' || PageHost.touches[0] === e.pointerId) PageHost.pointerAt(e);
      });
      canvas.addEventListener('pointerdown', function(e) {
        canvas.focus({preventScroll: true});
        PageHost.wakeAudio();
        if (e.pointerType === 'touch') PageHost.touched(e);
        if (e.pointerType !== 'touch' || PageHost.touches.length === 1) PageHost.pointerAt(e);
        PageHost.setButtons(PageHost.driverButtons(e));
      });
      // Released anywhere: the pointer is never captured, so it may be off the canvas by then.
      const released = function(e) {
        if (e.pointerType === 'touch') PageHost.touched(e);
        PageHost.setButtons(PageHost.driverButtons(e));
      };
      window.addEventListener('pointerup', released);
      window.addEventListener('pointercancel', released);
      window.addEventListener('blur', function() {
        PageHost.touches = [];
        PageHost.rightTouch = false;
        PageHost.setButtons(0);
      });
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      new ResizeObserver(PageHost.postArea).observe(PageHost.area);
      PageHost.watchRatio();
      PageHost.channel = new MessageChannel();
      PageHost.channel.port1.onmessage = function() {
        const wake = PageHost.turn;
        PageHost.turn = null;
        if (wake) wake();
      };
    },

    // Browsers start sound only after a gesture: the page makes the context at its first click.
    startAudio: function(context) {
      if (PageHost.audio) return;
      context.resume();
      const oscillator = context.createOscillator();
      oscillator.type = 'square';
      const tone = context.createGain();
      tone.gain.value = 0;
      const master = context.createGain();
      master.gain.value = PageHost.muted ? 0 : 1;
      oscillator.connect(tone).connect(master).connect(context.destination);
      oscillator.start();
      PageHost.audio = {context: context, oscillator: oscillator, tone: tone, master: master,
                        asleep: false, waking: false, waiting: [], idle: null};
      PageHost.restAudio();
    },

    // A running audio context costs the browser a few per cent of a core even when silent, so
    // after a second of silence it is suspended. The next tone, or a key or button before it (a
    // tone is likely to follow), resumes it; tones that come meanwhile wait for it in order.
    sleepAudio: function() {
      const audio = PageHost.audio;
      audio.idle = null;
      audio.asleep = true;
      audio.context.suspend();
    },

    wakeAudio: function() {
      const audio = PageHost.audio;
      if (!audio || !audio.asleep || audio.waking) return;
      audio.waking = true;
      audio.context.resume().then(function() {
        audio.asleep = false;
        audio.waking = false;
        const waiting = audio.waiting;
        audio.waiting = [];
        waiting.forEach(function(t) { PageHost.scheduleTone(t.due, t.hz); });
        if (waiting.length === 0) PageHost.restAudio();
      });
    },

    // Silence from now on, unless a tone comes within the second.
    restAudio: function() {
      const audio = PageHost.audio;
      if (audio.idle === null) audio.idle = setTimeout(PageHost.sleepAudio, 1000);
    },

    // `due`: the host time (performance.now) at which the tone starts.
    scheduleTone: function(due, hz) {
      const audio = PageHost.audio;
      const context = audio.context;
      const at = context.currentTime + Math.max(0, due - performance.now()) / 1000;
      // The oscillator runs on, so its phase carries across changes of pitch; the level fades in
      // and out over about 2 ms. Tones the sample rate cannot carry are silent.
      const sounds = hz > 0 && 2 * hz < context.sampleRate;
      if (sounds) audio.oscillator.frequency.setValueAtTime(hz, at);
      audio.tone.gain.setTargetAtTime(sounds ? 0.18 : 0, at, 0.0005);
      if (!sounds) {
        PageHost.restAudio();
      } else if (audio.idle !== null) {
        clearTimeout(audio.idle);
        audio.idle = null;
      }
    },

    setMuted: function(muted) {
      PageHost.muted = muted;
      if (PageHost.audio) PageHost.audio.master.gain.value = muted ? 0 : 1;
    },

    // Offers the bytes as a file; one that cannot be made is said in the page's notice.
    save: function(bytes, file, type) {
      try {
        const blob = new Blob([bytes], {type: type});
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = file;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
      } catch (error) {
        if (Module.onWriteFailed) Module.onWriteFailed(file, error);
      }
    },
  },

  page_begin__deps: ['$PageHost'],
  page_begin: function(name) {
    PageHost.canvas = Module.canvas || document.getElementById('screen');
    PageHost.area = PageHost.canvas.parentElement;
    PageHost.image = null;
    Module.host = PageHost;
    PageHost.listen();
    PageHost.postArea();
    if (Module.onBegin) Module.onBegin(UTF8ToString(name));
  },

  page_option: function(name, value, size) {
    const found = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (found === null) return 0;
    stringToUTF8(found, value, size);
    return 1;
  },

  page_take_event__deps: ['$PageHost'],
  page_take_event: function(numbers) {
    const event = PageHost.queue.shift();
    PageHost.current = event || null;
    if (!event) return 0;
    for (let i = 0; i < 3; ++i) HEAP32[(numbers >> 2) + i] = event.numbers[i] || 0;
    // A text's UTF-8, or the bytes the page has made of it already (an opened replay's).
    event.bytes = typeof event.text === 'string' ? new TextEncoder().encode(event.text) : event.text;
    HEAP32[(numbers >> 2) + 3] = event.bytes.length;
    return event.kind;
  },

  page_event_text__deps: ['$PageHost'],
  page_event_text: function(text, size) {
    const bytes = PageHost.current ? PageHost.current.bytes : new Uint8Array(0);
    const length = Math.min(bytes.length, size - 1);
    HEAPU8.set(bytes.subarray(0, length), text);
    HEAPU8[text + length] = 0;
  },

  page_sleep__deps: ['$PageHost'],
  page_sleep: function(ms, wakeOnInput) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (wakeOnInput && PageHost.queue.length > 0) {
        PageHost.turn = wakeUp;
        PageHost.channel.port2.postMessage(0);
        return;
      }
      let timer = null, woken = false;
      // Called by the timer, the turn or input, whichever comes first; once.
      const done = function() {
        if (woken) return;
        woken = true;
        if (timer !== null) clearTimeout(timer);
        if (PageHost.wake === done) PageHost.wake = null;
        if (PageHost.turn === done) PageHost.turn = null;
        wakeUp();
      };
      PageHost.wake = done;
      PageHost.wakeOnInput = Boolean(wakeOnInput);
      if (ms <= 0) {
        PageHost.turn = done;
        PageHost.channel.port2.postMessage(0);
      } else {
        timer = setTimeout(done, ms);
      }
    });
  },

  page_frame_wanted__deps: ['$PageHost'],
  page_frame_wanted: function() {
    return PageHost.frameWaiting ? 0 : 1;
  },

  page_present__deps: ['$PageHost'],
  page_present: function(rgba, width, height) {
    let picture = PageHost.picture;
    if (!picture) picture = PageHost.picture = document.createElement('canvas');
    if (picture.width !== width || picture.height !== height) {
      picture.width = width;
      picture.height = height;
      PageHost.image = null;
    }
    if (!PageHost.image) PageHost.image = picture.getContext('2d').createImageData(width, height);
    PageHost.image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    if (PageHost.frameWaiting) return;
    PageHost.frameWaiting = true;
    requestAnimationFrame(function() {
      PageHost.frameWaiting = false;
      picture.getContext('2d').putImageData(PageHost.image, 0, 0);
      PageHost.draw();
      if (Module.onFrame) Module.onFrame();
    });
  },

  page_place_picture__deps: ['$PageHost'],
  page_place_picture: function(x, y, w, h) {
    const ratio = window.devicePixelRatio || 1;
    const style = PageHost.canvas.style;
    style.left = (x / ratio) + 'px';
    style.top = (y / ratio) + 'px';
    style.width = (w / ratio) + 'px';
    style.height = (h / ratio) + 'px';
    PageHost.place = {x: x, y: y, w: w, h: h};
    PageHost.draw();
  },

  page_tone__deps: ['$PageHost'],
  page_tone: function(delayMs, hz) {
    const audio = PageHost.audio;
    if (!audio) return;
    PageHost.toneLog.push(hz);
    if (PageHost.toneLog.length > 1000) PageHost.toneLog.shift();
    const due = performance.now() + Math.max(0, delayMs);
    PageHost.wakeAudio();
    if (!audio.asleep) {
      PageHost.scheduleTone(due, hz);
      return;
    }
    audio.waiting.push({due: due, hz: hz});
    if (audio.waiting.length > 64) audio.waiting.shift();
  },

  // The page may make the file smaller first (Module.onDownload), then saves it.
  page_download__deps: ['$PageHost'],
  page_download: function(data, size, name, type) {
    const bytes = HEAPU8.slice(data, data + size);
    if (Module.onDownload) {
      Module.onDownload(bytes, UTF8ToString(name), UTF8ToString(type));
    } else {
      PageHost.save(bytes, UTF8ToString(name), UTF8ToString(type));
    }
  },

  page_console_line__deps: ['$PageHost'],
  page_console_line: function(utf8) {
    const line = UTF8ToString(utf8);
    PageHost.consoleLines.push(line);
    if (PageHost.consoleLines.length > 1000) PageHost.consoleLines.shift();
    console.log(line);
    if (Module.onConsoleLine) Module.onConsoleLine(line);
  },

  page_notice: function(utf8, ended) {
    if (Module.onNotice) Module.onNotice(UTF8ToString(utf8), ended !== 0);
  },

  page_share: function(script, size) {
    if (Module.onShare) Module.onShare(UTF8ToString(script, size));
  },

  page_video_record: function(script, size) {
    if (Module.onVideoRecord) Module.onVideoRecord(UTF8ToString(script, size));
  },

  page_replay_ended: function() {
    if (Module.onReplayEnded) Module.onReplayEnded();
  },

  page_replay_time: function(ms) {
    if (Module.onReplayTime) Module.onReplayTime(ms);
  },

  page_line_read__deps: ['$PageHost'],
  page_line_read: function(reading) {
    PageHost.lineRead = reading !== 0;
  },
});
