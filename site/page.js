// A program's page: loads NAME.js (the program and its backend) and wires the page's controls to
// the backend's page side, Module.host. The program is named by <body data-program>.
(function () {
  'use strict';
  const program = document.body.dataset.program;
  const canvas = document.getElementById('screen');
  const area = document.getElementById('area');
  const cover = document.getElementById('cover');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const again = document.getElementById('again');
  const replayFile = document.getElementById('replay-file');
  let audio = null;  // the AudioContext, made at the first click as browsers ask

  function host() {
    return window.Module.host;
  }

  function post(kind, text) {
    if (host()) host().post(kind, [], text);
    canvas.focus();
  }

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    onBegin: function () {
      if (audio) host().startAudio(audio);
    },
    onFrame: function () {
      if (!document.body.dataset.firstFrame) {
        document.body.dataset.firstFrame = String(performance.now());
      }
    },
    onNotice: function (text, ended) {
      noticeText.textContent = text;
      again.hidden = !ended;
      notice.hidden = text === '';
    },
  };

  // The first click gives the page focus and starts the sound.
  cover.addEventListener('click', function () {
    cover.hidden = true;
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!audio && AudioContext) audio = new AudioContext();
    if (audio && host()) host().startAudio(audio);
    canvas.focus();
  });

  document.getElementById('fullscreen').addEventListener('click', function () {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    area.requestFullscreen().then(function () {
      // Where the browser has it, Escape then reaches the program (hold it to leave).
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']);
      canvas.focus();
    }).catch(function () {});
  });
  document.addEventListener('fullscreenchange', function () {
    if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) {
      navigator.keyboard.unlock();
    }
  });

  const mute = document.getElementById('mute');
  mute.addEventListener('click', function () {
    const muted = mute.getAttribute('aria-pressed') !== 'true';
    mute.setAttribute('aria-pressed', String(muted));
    mute.textContent = muted ? 'Sound on' : 'Mute';
    if (host()) host().setMuted(muted);
    canvas.focus();
  });

  document.getElementById('screenshot').addEventListener('click', function () { post(5); });
  document.getElementById('save-replay').addEventListener('click', function () { post(6); });
  document.getElementById('open-replay').addEventListener('click', function () {
    replayFile.click();
  });
  replayFile.addEventListener('change', function () {
    const file = replayFile.files[0];
    replayFile.value = '';
    if (!file) return;
    cover.hidden = true;
    file.text().then(function (text) { post(7, text); });
  });
  again.addEventListener('click', function () { post(8); });

  const script = document.createElement('script');
  script.src = program + '.js';
  document.body.appendChild(script);
})();
