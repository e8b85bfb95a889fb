// The worker that makes a page's video: runs the program on a record in virtual time (the
// program's video build, NAME_video.js), encodes the frames and sound it hands out with WebCodecs
// and muxes them into a WebM with mediabunny. The page sends {record, files: {js, wasm, data}};
// the worker answers {kind: 'progress', done}, then {kind: 'done', video, seconds} or
// {kind: 'failed', message}. The page cancels by ending the worker.
import {
  AudioSample, AudioSampleSource, BufferTarget, Output, VideoSample, VideoSampleSource,
  WebMOutputFormat, canEncodeAudio, canEncodeVideo,
} from './@MEDIABUNNY_JS@';

const WIDTH = 640;
const HEIGHT = 480;
const SAMPLE_RATE = 48000;
// The frames handed to the encoder and not yet taken: past this the run waits for it.
const FRAMES_AHEAD = 4;
// What the 4:2:0 frames hold: BT.601's studio range.
const COLOUR_SPACE = { primaries: 'smpte170m', transfer: 'smpte170m', matrix: 'smpte170m',
  fullRange: false };

// The first codec of each kind that this browser encodes at this size. The screen's sharp pixels
// want a generous bitrate.
async function chooseCodecs() {
  const size = { width: WIDTH, height: HEIGHT, bitrate: 4e6 };
  let video = null;
  for (const codec of ['vp9', 'vp8']) {
    if (await canEncodeVideo(codec, size)) {
      video = codec;
      break;
    }
  }
  const audio = await canEncodeAudio('opus', { numberOfChannels: 1, sampleRate: SAMPLE_RATE })
    ? 'opus' : null;
  if (!video || !audio) {
    throw new Error('This browser cannot encode a WebM video (VP9 or VP8 with Opus sound).');
  }
  return { video, audio };
}

async function makeVideo(record, files) {
  const codecs = await chooseCodecs();
  const target = new BufferTarget();
  const output = new Output({ format: new WebMOutputFormat(), target });
  const video = new VideoSampleSource({ codec: codecs.video, bitrate: 4e6, latencyMode: 'realtime',
    keyFrameInterval: 5 });
  const sound = new AudioSampleSource({ codec: codecs.audio, bitrate: 64e3 });
  output.addVideoTrack(video, { frameRate: 30 });
  output.addAudioTrack(sound);
  await output.start();

  let failure = null;
  const fail = (error) => { failure = failure || error; };
  let ahead = 0;        // frames handed to the muxer whose add has not settled
  let caughtUp = null;  // resolves the run's wait when the encoder has caught up
  let held = null;      // the last frame, handed on when the next one says how long it lasts
  let samples = 0;      // sound samples handed on
  let length = 0;
  let lastProgress = 0;
  const started = performance.now();

  const addFrame = (frame, untilNs) => {
    const sample = new VideoSample(frame.planes, { format: 'I420', codedWidth: WIDTH,
      codedHeight: HEIGHT, timestamp: frame.atNs / 1e9, duration: (untilNs - frame.atNs) / 1e9,
      colorSpace: COLOUR_SPACE });
    ++ahead;
    video.add(sample).then(() => sample.close(), fail).finally(() => {
      --ahead;
      if (caughtUp && (ahead <= 1 || failure)) {
        const wake = caughtUp;
        caughtUp = null;
        wake();
      }
    });
  };

  const run = new Promise((resolve, reject) => {
    const host = {
      record,
      length(ns) { length = ns; },
      frame(planes, atNs) {
        if (held) addFrame(held, atNs);
        held = { planes, atNs };
        return ahead >= FRAMES_AHEAD;
      },
      sound(data, atNs) {
        if (data.length > 0) {
          const sample = new AudioSample({ data, format: 's16', numberOfChannels: 1,
            sampleRate: SAMPLE_RATE, timestamp: samples / SAMPLE_RATE });
          samples += data.length;
          sound.add(sample).then(() => sample.close(), fail);
        }
        const now = performance.now();
        if (now - lastProgress > 100) {
          lastProgress = now;
          self.postMessage({ kind: 'progress', done: length > 0 ? Math.min(1, atNs / length) : 0 });
        }
      },
      pace() {
        return failure ? Promise.resolve() : new Promise((wake) => { caughtUp = wake; });
      },
      end(endNs) {
        if (held && endNs > held.atNs) addFrame(held, endNs);
        held = null;
        resolve(endNs);
      },
      failed(message) { reject(new Error(message)); },
    };
    import(`./${files.js}`).then((module) => module.default({
      video: host,
      locateFile: (name) => (name.endsWith('.wasm') ? files.wasm : files.data),
      print: () => {},
      printErr: (text) => console.warn(text),
      onAbort: (what) => reject(new Error(`The run stopped: ${what}`)),
    })).catch(reject);
  });
  const endNs = await run;
  if (failure) throw failure;
  await output.finalize();
  if (failure) throw failure;
  return { video: target.buffer, seconds: endNs / 1e9, took: (performance.now() - started) / 1000 };
}

self.addEventListener('message', (event) => {
  const { record, files } = event.data;
  makeVideo(record, files).then((made) => {
    self.postMessage({ kind: 'done', ...made }, [made.video]);
  }, (error) => {
    self.postMessage({ kind: 'failed', message: error.message || String(error) });
  });
}, { once: true });
