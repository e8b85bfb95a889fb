// The worker's side of a video run (see video_host.h): each call hands over to Module.video, which
// the worker gives the module at its start and which encodes and muxes what it is handed.
mergeInto(LibraryManager.library, {
  video_record_size: function() {
    return lengthBytesUTF8(Module.video.record);
  },

  video_record_copy: function(text) {
    stringToUTF8(Module.video.record, text, lengthBytesUTF8(Module.video.record) + 1);
  },

  video_length: function(ns) {
    Module.video.length(ns);
  },

  // The planes are copied: the run goes on writing its next frame into them.
  video_frame: function(planes, size, atNs) {
    return Module.video.frame(HEAPU8.slice(planes, planes + size), atNs) ? 1 : 0;
  },

  video_sound: function(samples, count, atNs) {
    Module.video.sound(HEAP16.slice(samples >> 1, (samples >> 1) + count), atNs);
  },

  video_pace: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      Module.video.pace().then(wakeUp);
    });
  },

  video_end: function(endNs, code) {
    Module.video.end(endNs, code);
  },

  video_failed: function(message) {
    Module.video.failed(UTF8ToString(message));
  },
});
