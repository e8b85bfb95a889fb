// A PNG's image data deflated again in the browser (CompressionStream), for the Screenshot button:
// the program's own PNG writer stores it uncompressed in the page. The chunks but the image data
// are kept as they are, so the picture decodes to the same pixels.
(function (exports, checks) {
  'use strict';
  const { crc32 } = checks;
  const SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

  async function through(bytes, transform) {
    return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(transform))
      .arrayBuffer());
  }

  function chunk(type, data) {
    const out = new Uint8Array(12 + data.length);
    const view = new DataView(out.buffer);
    view.setUint32(0, data.length);
    for (let i = 0; i < 4; ++i) out[4 + i] = type.charCodeAt(i);
    out.set(data, 8);
    view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
    return out;
  }

  // The PNG `bytes` with its image data in one chunk, deflated as well as the browser can; the
  // bytes as they are where the browser cannot, or they are no PNG.
  async function deflatePng(bytes) {
    if (typeof CompressionStream !== 'function' || bytes.length < 8 ||
        SIGNATURE.some((b, i) => bytes[i] !== b)) {
      return bytes;
    }
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const before = [], after = [], data = [];
    for (let at = 8; at + 12 <= bytes.length;) {
      const length = view.getUint32(at);
      const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
      const whole = bytes.subarray(at, at + 12 + length);
      if (type === 'IDAT') {
        data.push(whole.subarray(8, 8 + length));
      } else {
        (data.length === 0 ? before : after).push(whole);
      }
      at += 12 + length;
    }
    if (data.length === 0) return bytes;
    const raw = await through(new Blob(data), new DecompressionStream('deflate'));
    const packed = await through(raw, new CompressionStream('deflate'));
    const pieces = [Uint8Array.from(SIGNATURE), ...before, chunk('IDAT', packed), ...after];
    const out = new Uint8Array(await new Blob(pieces).arrayBuffer());
    return out.length < bytes.length ? out : bytes;
  }

  exports.deflatePng = deflatePng;
})(typeof module === 'object' ? module.exports : (window.PngDeflate = {}),
  typeof module === 'object' ? require('./crc32.js') : window.Crc32);
