// The worker's side of a video made in the browser, written in JavaScript (video_host.js) and
// reached through Emscripten's interop: the run hands its frames and sound out through these, and
// the worker encodes and muxes them.
#pragma once

#include <cstdint>

extern "C" {

// The record to make the video of, as a script: its length in UTF-8 bytes, then its text copied
// (NUL-ended) into `text`, which holds that many bytes and one more.
int32_t video_record_size();
void video_record_copy(char* text);
// The run's length as its record gives it (the sum of its waits), for the progress shown.
void video_length(double ns);
// A frame, shown from emulated time `at_ns` until the next one: `size` bytes of a 4:2:0 frame's
// three planes, one after the other. True when the encoder is behind, so that the run should wait
// for it (video_pace).
int32_t video_frame(const uint8_t* planes, int32_t size, double at_ns);
// The sound's samples that follow the last ones (16-bit mono at 48 kHz), made up to `at_ns`.
void video_sound(const int16_t* samples, int32_t count, double at_ns);
// Returns to the worker until the encoders have caught up. Asynchronous: the run's stack is put
// aside meanwhile (Asyncify).
void video_pace();
// The run ended at `end_ns` with the program's exit code; every frame and sample has been handed
// out.
void video_end(double end_ns, int32_t code);
// The video cannot be made: why, in a sentence (UTF-8).
void video_failed(const char* message);
}
