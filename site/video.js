// The page's Save video: the run so far (or the shared run or opened replay being played, whole) as
// a WebM with its sound, made in a worker (video_worker.js) that runs the record again in virtual
// time, faster than it was played, with a progress bar and a cancel. The worker and the program's
// video build are named in <body data-video>: "WORKER PROGRAM.js PROGRAM.wasm".
(function () {
  'use strict';
  const body = document.body;
  const program = body.dataset.program;
  const button = document.getElementById('save-video');
  // The page event that asks the backend for the run's record (page_host.h).
  const EVENT = { video: 11 };

  if (!('VideoEncoder' in window) || !('AudioEncoder' in window) || !('Worker' in window)) {
    button.disabled = true;
    button.textContent = 'Save video: not in this browser';
    button.title = 'This browser cannot encode video (it has no WebCodecs)';
    return;
  }

  const [workerName, programJs, programWasm] = (body.dataset.video || '').split(/\s+/);
  const dataName = (body.dataset.files || '').split(/\s+/).find((word) => word.endsWith('.data'));
  let replay = null;  // the record of a replay being played, whole
  let worker = null;  // the video being made
  let saved = 0;

  // The panel under the button: what is being made, its progress and the way to stop it. It takes
  // the controls' width, whatever their layout, and never widens them.
  const panel = document.createElement('div');
  panel.id = 'video';
  panel.setAttribute('role', 'status');
  panel.hidden = true;
  Object.assign(panel.style, { width: '0', minWidth: '100%', flexBasis: '100%',
    textAlign: 'center' });
  const words = document.createElement('div');
  words.id = 'video-text';
  const bar = document.createElement('progress');
  bar.id = 'video-progress';
  bar.max = 1;
  bar.style.width = '100%';
  const cancel = document.createElement('button');
  cancel.id = 'video-cancel';
  cancel.textContent = 'Cancel';
  cancel.disabled = true;
  panel.append(words, bar, cancel);
  button.after(panel);

  function show(text, making) {
    words.textContent = text;
    bar.hidden = !making;
    cancel.hidden = !making;
    cancel.disabled = !making;
    panel.hidden = text === '';
  }

  function stop() {
    if (worker) worker.terminate();
    worker = null;
    button.disabled = false;
  }

  function download(bytes) {
    const name = `${program}-video-${++saved}.webm`;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'video/webm' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    return name;
  }

  function make(record) {
    if (worker) return;
    button.disabled = true;
    bar.value = 0;
    show('Making the video…', true);
    worker = new Worker(workerName, { type: 'module' });
    worker.addEventListener('message', (event) => {
      const message = event.data;
      if (message.kind === 'progress') {
        bar.value = message.done;
        return;
      }
      stop();
      if (message.kind === 'done') {
        const name = download(message.video);
        body.dataset.videoSeconds = String(message.seconds);
        body.dataset.videoTook = String(message.took);
        show(`${name} is saved: ${message.seconds.toFixed(1)} s of the run, made in ` +
          `${message.took.toFixed(1)} s.`, false);
      } else {
        show(`The video could not be made: ${message.message}`, false);
      }
    });
    worker.addEventListener('error', (event) => {
      stop();
      show(`The video could not be made: ${event.message || 'its worker did not start'}.`, false);
    });
    worker.postMessage({ record, files: { js: programJs, wasm: programWasm, data: dataName } });
  }

  cancel.addEventListener('click', () => {
    stop();
    show('The video was cancelled.', false);
  });

  button.addEventListener('click', () => {
    if (replay) {
      make(replay);
    } else if (window.Module && window.Module.host) {
      window.Module.onVideoRecord = make;
      window.Module.host.post(EVENT.video, [], '');
    } else {
      show('Start the program first: the video shows the run so far.', false);
    }
  });

  // The page says when a replay starts being played and when it no longer is (it ended, or the
  // player started anew): while it plays, the video shows it whole.
  window.addEventListener('zuvmeko-replay', (event) => {
    replay = event.detail;
  });
})();
