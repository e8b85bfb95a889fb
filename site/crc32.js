// CRC-32 (the polynomial of zlib and PNG), for the share address's check and the screenshot's
// chunks.
(function (exports) {
  'use strict';

  const TABLE = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    TABLE[n] = c;
  }

  // The CRC-32 of `bytes` (a Uint8Array), as an unsigned number; `crc` carries it over pieces.
  function crc32(bytes, crc = 0) {
    let c = ~crc;
    for (let i = 0; i < bytes.length; ++i) c = TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return ~c >>> 0;
  }

  exports.crc32 = crc32;
})(typeof module === 'object' ? module.exports : (window.Crc32 = {}));
