// What the page's video tests share: a minute of hunt as the page records it, pcrun's account of
// that run (its length, its shots at a table of frame times, its tone record) and the checks of a
// page's WebM against it, decoded by FFmpeg.
'use strict';
const assert = require('node:assert');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const support = require('./support');

const SAMPLE_RATE = 48000;
const frameNs = (k) => Math.floor(k * 1e9 / 30);

// A hunt as the page records one (waits between inputs, no waits for the program): the title, a
// click on NEW GAME, then a shot every 1.6 s, each beam in turn, for a minute in all.
function huntRecord() {
  const lines = ['# replay of hunt, recorded in the page; pcrun hunt --script FILE plays it',
    'clock 10:20:30.00', 'wait 2600', 'mouse 540 194', 'wait 600', 'buttons 1', 'wait 600',
    'buttons 0', 'wait 5000'];
  for (let i = 0; i < 32; ++i) {
    lines.push(`mouse ${20 + i * 137 % 600} ${20 + i * 89 % 440}`, 'wait 1000',
      `buttons ${1 + i % 2}`, 'wait 300', 'buttons 0', 'wait 300');
  }
  return lines.join('\n') + '\n';
}

// The 16-bit mono samples of a WAV file pcrun wrote.
function wavSamples(file) {
  const bytes = fs.readFileSync(file);
  let at = 12;
  while (bytes.toString('latin1', at, at + 4) !== 'data') at += 8 + bytes.readUInt32LE(at + 4);
  return bytes.subarray(at + 8, at + 8 + bytes.readUInt32LE(at + 4));
}

// The record cut at `scriptNs` of its waits (from the run's first yield), where a shot is taken.
function cutAt(record, scriptNs, shot) {
  const out = [];
  let t = 0;
  for (const line of record.split('\n')) {
    const wait = /^wait (\S+)$/.exec(line);
    if (!wait) {
      out.push(line);
      continue;
    }
    const ns = Math.round(Number(wait[1]) * 1e6);
    if (t + ns >= scriptNs) {
      out.push(`wait ${((scriptNs - t) / 1e6).toFixed(6)}`, `shot ${shot}`);
      return out.join('\n') + '\n';
    }
    out.push(line);
    t += ns;
  }
  throw new Error(`the record is shorter than ${scriptNs} ns`);
}

// pcrun's run of the record (closed after its last line): its emulated length, its tone record
// and its screen at each of `frames` (frame k at k/30 s of emulated time, as a movie's).
function reference(program, record, frames) {
  // The run's time is counted from its first yield: a run closed there lasts that long. The sound
  // is made up to the run's end, so its samples give the time to 1/48000 s.
  const clock = /^clock .*$/m.exec(record)[0];
  const start = support.pcrun(program, `${clock}\n`, { '--wav': 'start.wav' });
  const originNs = wavSamples(start.files['start.wav']).length / 2 / SAMPLE_RATE * 1e9;
  const run = support.pcrun(program, record, { '--wav': 'run.wav', '--tones': 'run.tones' });
  const lengthNs = wavSamples(run.files['run.wav']).length / 2 / SAMPLE_RATE * 1e9;
  const tones = fs.readFileSync(run.files['run.tones'], 'utf8').trim().split('\n').map((line) => {
    const [ms, hz] = line.split(' ').map(Number);
    return { ms, hz };
  });
  const shots = frames.map((k) => {
    const cut = support.pcrun(program, cutAt(record, frameNs(k) - originNs, `frame-${k}.png`));
    return asMovieFrame(support.readPng(cut.shots[`frame-${k}.png`]));
  });
  return { lengthNs, tones, frames, shots };
}

function ffmpeg(args) {
  const done = childProcess.spawnSync('ffmpeg', ['-v', 'error', ...args],
    { maxBuffer: 1 << 30 });
  assert.strictEqual(done.status, 0, `ffmpeg ${args.join(' ')}: ${done.stderr}`);
  return done.stdout;
}

function durationOf(file) {
  const done = childProcess.spawnSync('ffprobe', ['-v', 'error', '-show_entries',
    'format=duration', '-of', 'csv=p=0', file], { encoding: 'utf8' });
  assert.strictEqual(done.status, 0, done.stderr);
  return Number(done.stdout);
}

// A 640x480 RGB picture as a PNG, to look at.
function writePicture(file, rgb) {
  childProcess.spawnSync('ffmpeg', ['-v', 'error', '-y', '-f', 'rawvideo', '-pix_fmt', 'rgb24',
    '-s', '640x480', '-i', '-', file], { input: rgb });
}

// pcrun's shot as a movie shows it: 640x480, the text screen (640x400) in the middle on black.
function asMovieFrame(shot) {
  if (shot.height === 480) return shot.rgb;
  const rgb = Buffer.alloc(640 * 480 * 3);
  shot.rgb.copy(rgb, (480 - shot.height) / 2 * 640 * 3);
  return rgb;
}

// The picture as the video's frames hold it and a player shows it: in 4:2:0 (BT.601's studio range,
// chroma the rounded mean of each two-by-two block, as the page makes its frames), then back to
// RGB by FFmpeg as it does the video's. What is left between this and a decoded frame is the
// codec's own error.
function through420(rgb) {
  const w = 640, h = 480;
  const yuv = Buffer.alloc(w * h * 3 / 2);
  const u = new Float64Array(w * h), v = new Float64Array(w * h);
  for (let i = 0; i < w * h; ++i) {
    const r = rgb[i * 3], g = rgb[i * 3 + 1], b = rgb[i * 3 + 2];
    yuv[i] = Math.round(16 + 219 * (0.299 * r + 0.587 * g + 0.114 * b) / 255);
    u[i] = Math.round(256 * (128 + 224 * (-0.168736 * r - 0.331264 * g + 0.5 * b) / 255));
    v[i] = Math.round(256 * (128 + 224 * (0.5 * r - 0.418688 * g - 0.081312 * b) / 255));
  }
  for (let y = 0; y < h; y += 2) {
    for (let x = 0; x < w; x += 2) {
      const at = [y * w + x, y * w + x + 1, (y + 1) * w + x, (y + 1) * w + x + 1];
      const mean = (plane) => (at.reduce((sum, i) => sum + plane[i], 0) + 512) >> 10;
      yuv[w * h + (y / 2) * (w / 2) + x / 2] = mean(u);
      yuv[w * h * 5 / 4 + (y / 2) * (w / 2) + x / 2] = mean(v);
    }
  }
  const done = childProcess.spawnSync('ffmpeg', ['-v', 'error', '-f', 'rawvideo', '-pix_fmt',
    'yuv420p', '-s', '640x480', '-i', '-', '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-'],
  { input: yuv, maxBuffer: 1 << 24 });
  assert.strictEqual(done.status, 0, String(done.stderr));
  return done.stdout;
}

// Peak signal to noise ratio of two RGB pictures, in dB (Infinity when they are the same).
function psnr(a, b) {
  let sum = 0;
  for (let i = 0; i < a.length; ++i) sum += (a[i] - b[i]) ** 2;
  return sum === 0 ? Infinity : 10 * Math.log10(255 * 255 / (sum / a.length));
}

// The frames shown at each frame time (the video's frames stand until the next one), as RGB.
function framesAt(file, frames) {
  const select = frames.map((k) => `eq(n\\,${k})`).join('+');
  const raw = ffmpeg(['-i', file, '-vf', `fps=30,select='${select}'`, '-vsync', '0',
    '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-']);
  const size = 640 * 480 * 3;
  assert.strictEqual(raw.length, size * frames.length, 'a frame at each time');
  return frames.map((_, i) => raw.subarray(i * size, (i + 1) * size));
}

// The sound's frequency over a stretch of 16-bit samples, from its zero crossings; its loudness
// (RMS as a share of full scale).
function soundOf(samples, fromMs, toMs) {
  const from = Math.round(fromMs * SAMPLE_RATE / 1000), to = Math.round(toMs * SAMPLE_RATE / 1000);
  let crossings = 0, first = -1, last = -1, square = 0;
  for (let i = from; i < to; ++i) {
    const v = samples.readInt16LE(i * 2);
    square += v * v;
    if (i > from && (v >= 0) !== (samples.readInt16LE(i * 2 - 2) >= 0)) {
      ++crossings;
      if (first < 0) first = i;
      last = i;
    }
  }
  const hz = crossings < 2 ? 0 : (crossings - 1) / 2 / ((last - first) / SAMPLE_RATE);
  return { hz, rms: Math.sqrt(square / (to - from)) / 32768 };
}

// The tone record's steady stretches up to the run's end: tones of a single frequency and
// silences (before the first tone too), at least `ms` long.
function steadyStretches(tones, endMs, ms) {
  const changes = [{ ms: 0, hz: 0 }, ...tones, { ms: endMs, hz: 0 }];
  const stretches = [];
  for (let i = 0; i + 1 < changes.length; ++i) {
    if (changes[i + 1].ms - changes[i].ms >= ms) {
      stretches.push({ from: changes[i].ms, to: changes[i + 1].ms, hz: changes[i].hz });
    }
  }
  return stretches;
}

// The checks of a page's video against pcrun's run: gives what was measured, for the test's
// diagnostics.
//  - Its length is the run's within one frame.
//  - Each frame shown at a table time, decoded, has a PSNR of at least MIN_PSNR dB against pcrun's
//    shot at that time as the video's 4:2:0 frames hold it (through420): the codec's own error.
//    Faithful frames score 47 dB and more (65 where the screen is plain); a shot of another of the
//    table's moments scores 11 to 32 dB, as little as a monster moved on a black screen costs.
//    Against the shot itself, 4:2:0 alone keeps a dithered screen (the menu's sky) near 22 dB.
//  - The sound, decoded: each steady tone of at least 150 ms sounds at the record's frequency
//    within 3 % from 10 ms after its start to 10 ms before its end, and each silence of as long is
//    silent (under 1 % of full scale) there.
const MIN_PSNR = 40;
function checkVideo(file, expected) {
  const seconds = durationOf(file);
  assert.ok(Math.abs(seconds * 1e9 - expected.lengthNs) <= 1e9 / 30,
    `the video lasts ${seconds} s, the run ${expected.lengthNs / 1e9} s`);

  const shown = framesAt(file, expected.frames);
  const quality = expected.frames.map((k, i) => {
    const decibels = psnr(shown[i], through420(expected.shots[i]));
    const another = through420(expected.shots[(i + 1) % expected.frames.length]);
    if (decibels < MIN_PSNR) {
      const kept = file.replace(/\.webm$/, `-frame-${k}`);
      writePicture(`${kept}-video.png`, shown[i]);
      writePicture(`${kept}-pcrun.png`, expected.shots[i]);
      assert.fail(`frame ${k} (${(frameNs(k) / 1e9).toFixed(3)} s): PSNR ${decibels.toFixed(1)} ` +
        `dB against pcrun's shot (both kept as ${kept}-*.png)`);
    }
    const figure = (db) => (db === Infinity ? 'exact' : Number(db.toFixed(1)));
    return { frame: k, psnr: figure(decibels),
      psnrOfShot: figure(psnr(shown[i], expected.shots[i])),
      psnrOfAnother: figure(psnr(shown[i], another)) };
  });

  const samples = ffmpeg(['-i', file, '-vn', '-ac', '1', '-ar', String(SAMPLE_RATE), '-f', 's16le',
    '-']);
  const stretches = steadyStretches(expected.tones, expected.lengthNs / 1e6, 150);
  assert.ok(stretches.some((s) => s.hz > 0) && stretches.some((s) => s.hz === 0),
    `the run has steady tones and silences to check: ${JSON.stringify(expected.tones)}`);
  for (const s of stretches) {
    const heard = soundOf(samples, s.from + 10, s.to - 10);
    if (s.hz === 0) {
      assert.ok(heard.rms < 0.01, `silence from ${s.from} ms: loudness ${heard.rms}`);
    } else {
      assert.ok(Math.abs(heard.hz - s.hz) <= 0.03 * s.hz,
        `${s.hz} Hz from ${s.from} ms to ${s.to} ms: heard ${heard.hz.toFixed(1)} Hz`);
    }
  }
  return { seconds, lengthSeconds: expected.lengthNs / 1e9, quality, stretches: stretches.length };
}

module.exports = { huntRecord, reference, checkVideo };
