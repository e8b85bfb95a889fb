// The page's side of the browser backend, written in JavaScript (page_host.js) and reached through
// Emscripten's interop: the C++ side calls these; the page never calls into C++. Input the page
// sees is queued there and taken here at the program's yields.
#pragma once

#include <cstdint>

namespace pc::web {

// What the page has queued, oldest first. Its numbers are the page's too: page_host.js and the
// site's scripts post them from tables named as these are (Key as `key`, SaveReplay as
// `saveReplay`), which tests/hosts/web/page_events.test.js holds to this one.
enum class PageEvent : int32_t {
  None = 0,
  Key = 1,          // text "CODE\nKEY" (KeyboardEvent.code, .key); numbers: modifiers, repeat
  PointerMove = 2,  // numbers: x, y in device pixels within the picture's area
  Buttons = 3,      // numbers: the buttons held, 1 left and 2 right
  Area = 4,         // numbers: the area's width and height in device pixels
  Screenshot = 5,   // the screenshot button
  SaveReplay = 6,   // the save-replay button
  OpenReplay = 7,   // text: the script of an opened replay; numbers: 1 to download its shots
  Restart = 8,      // play anew: the play-again button, or play-yourself while watching a run
  Scaling = 9,      // numbers: the picture's size, 0 as suits the area, 1 whole multiples, 2 fit
  Share = 10,       // the share button: the page is handed the run's record (page_share)
  Video = 11,       // the save-video button: the page is handed the record of the run so far
                    // (page_video_record)
  Rate = 12,        // numbers: a replay watched at this many times real time; 0 to its end at
                    // once, unseen, the player then playing on
  PadMove = 13,     // a gamepad's stick moved the pointer: numbers dx, dy in thousandths of a
                    // screen pixel, and 1 when it has just left its rest (dx, dy then signs only)
};

// Modifier bits of a Key.
inline constexpr int32_t kShift = 1, kCtrl = 2, kAlt = 4;

}  // namespace pc::web

extern "C" {

// Starts the page's side for the named program: input listeners, the first Area event.
void page_begin(const char* program_name);
// The page's URL parameter `name` (UTF-8, NUL-ended, cut to `size`); false when it has none.
int32_t page_option(const char* name, char* value, int32_t size);
// Takes the oldest queued event: gives its kind and fills numbers[0..3]; numbers[3] is the byte
// length of its UTF-8 text, which page_event_text then copies (NUL-ended) into `text`.
int32_t page_take_event(int32_t* numbers);
void page_event_text(char* text, int32_t size);
// Returns to the browser for `ms` milliseconds (0: just a turn), earlier when input arrives and
// `wake_on_input` is set. Asynchronous: the program's stack is put aside meanwhile (Asyncify).
void page_sleep(double ms, int32_t wake_on_input);
// True when a frame drawn now would show at the next animation frame (none is waiting).
int32_t page_frame_wanted();
// Shows `width` x `height` RGBA pixels at the next animation frame.
void page_present(const uint8_t* rgba, int32_t width, int32_t height);
// Where the picture stands in its area, in device pixels. The page draws the screen there sharp up
// to the largest whole multiple and smooths the rest.
void page_place_picture(int32_t x, int32_t y, int32_t w, int32_t h);
// The speaker: a tone of `hz` (0 silence) from `delay_ms` from now.
void page_tone(double delay_ms, int32_t hz);
// Offers bytes as a file download.
void page_download(const char* data, int32_t size, const char* name, const char* type);
// One line of the program's console output, UTF-8.
void page_console_line(const char* utf8);
// A message over the picture; empty clears it. `ended`: the program has ended, and the page offers
// to play again (with words of its own for an ordinary end, when the message is empty).
void page_notice(const char* utf8, int32_t ended);
// The run's record as a script, for the page to share by link.
void page_share(const char* script, int32_t size);
// The record of the run so far, up to now, for the page to make a video of.
void page_video_record(const char* script, int32_t size);
// An opened replay has been played to its end; the player's own input counts from here.
void page_replay_ended();
// While a replay plays: the run's emulated time, in milliseconds, at each frame.
void page_replay_time(double ms);
// Whether the program reads a typed line now (aim's length): a gamepad then chooses a number.
void page_line_read(int32_t reading);
}
