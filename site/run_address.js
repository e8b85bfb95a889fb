// A run's record in an address's fragment, and back. The record (a pcrun script) is put in a
// compact form of its own: each line becomes a kind, and its numbers go, by kind, into columns of
// their own as variable-length integers, each column deflated apart, where deflate finds the
// repeats that the text's digits hid (a game loop's few waits, a hand's steady steps). A wait is
// its whole milliseconds and its nanoseconds (in their greatest common unit); a mouse position is
// the change of its step from the last, which a steady hand keeps small. A line of any other shape
// is kept as it stands, so the record comes back byte for byte.
// The fragment is "run3=" and, in base64url, the columns followed by the CRC-32 of their bytes
// (four bytes, high first), so that any changed character is refused before anything is inflated.
// The earlier forms are still read: "run2=", the columns without a check, and "run=", the record's
// text deflated.
(function (exports, checks) {
  'use strict';
  const { crc32 } = checks;

  // A record read from an address may be at most this long, as an opened replay file.
  const RECORD_LIMIT = 4 * 1024 * 1024;
  // A fragment longer than this is refused unread: the page shares addresses of at most this many
  // characters.
  const FRAGMENT_LIMIT = 32768;
  const TOO_LONG = new Error('longer than a replay may be');
  const KIND = { text: 0, wait: 1, key: 2, mouse: 3, buttons: 4 };
  const COLUMNS = ['kinds', 'millis', 'nanos', 'keys', 'steps', 'buttons', 'texts'];
  // The recorder's own shapes, whose numbers written back give the same line.
  const NUMBER = '(0|[1-9][0-9]{0,8})';
  const SIGNED = '(0|-?[1-9][0-9]{0,8})';
  const SHAPES = {
    wait: new RegExp(`^wait ${NUMBER}\\.([0-9]{6})$`),
    key: new RegExp(`^key #${NUMBER}$`),
    mouse: new RegExp(`^mouse ${SIGNED} ${SIGNED}$`),
    buttons: new RegExp(`^buttons ${NUMBER}$`),
  };

  class Writer {
    constructor() {
      this.bytes = [];
    }
    // Seven bits a byte, low first; exact for every whole number up to 2^53.
    number(n) {
      while (n >= 0x80) {
        this.bytes.push(n % 0x80 + 0x80);
        n = Math.floor(n / 0x80);
      }
      this.bytes.push(n);
    }
    signed(n) {
      this.number(n < 0 ? -2 * n - 1 : 2 * n);
    }
    append(bytes) {
      for (const b of bytes) this.bytes.push(b);
    }
  }

  // Throws DAMAGED on anything a writer could not have written.
  const DAMAGED = new Error('cut or damaged');
  class Reader {
    constructor(bytes) {
      this.bytes = bytes;
      this.at = 0;
    }
    number() {
      let n = 0, scale = 1;
      for (;;) {
        if (this.at >= this.bytes.length || scale > 2 ** 49) throw DAMAGED;
        const b = this.bytes[this.at++];
        n += (b & 0x7f) * scale;
        if (b < 0x80) return n;
        scale *= 0x80;
      }
    }
    signed() {
      const n = this.number();
      return n % 2 === 0 ? n / 2 : -(n + 1) / 2;
    }
    take(length) {
      if (this.at + length > this.bytes.length) throw DAMAGED;
      this.at += length;
      return this.bytes.subarray(this.at - length, this.at);
    }
    done() {
      return this.at === this.bytes.length;
    }
  }

  function gcd(a, b) {
    while (b) [a, b] = [b, a % b];
    return a;
  }

  // The record's columns, by name.
  function columnsOf(record) {
    const lines = record.split('\n');
    let unit = 1e6, m;
    for (const line of lines) {
      if ((m = SHAPES.wait.exec(line))) unit = gcd(unit, Number(m[2]));
    }
    const columns = Object.fromEntries(COLUMNS.map((name) => [name, new Writer()]));
    columns.nanos.number(unit);
    const encoder = new TextEncoder();
    let x = 0, y = 0, dx = 0, dy = 0;
    for (const line of lines) {
      if ((m = SHAPES.wait.exec(line))) {
        columns.kinds.number(KIND.wait);
        columns.millis.number(Number(m[1]));
        columns.nanos.number(Number(m[2]) / unit);
      } else if ((m = SHAPES.key.exec(line))) {
        columns.kinds.number(KIND.key);
        columns.keys.number(Number(m[1]));
      } else if ((m = SHAPES.mouse.exec(line))) {
        const [nx, ny] = [Number(m[1]), Number(m[2])];
        columns.kinds.number(KIND.mouse);
        columns.steps.signed(nx - x - dx);
        columns.steps.signed(ny - y - dy);
        [x, y, dx, dy] = [nx, ny, nx - x, ny - y];
      } else if ((m = SHAPES.buttons.exec(line))) {
        columns.kinds.number(KIND.buttons);
        columns.buttons.number(Number(m[1]));
      } else {
        const bytes = encoder.encode(line);
        columns.kinds.number(KIND.text);
        columns.texts.number(bytes.length);
        columns.texts.append(bytes);
      }
    }
    return columns;
  }

  // The record back from its columns (Readers by name).
  function recordFrom(columns) {
    const unit = columns.nanos.number();
    const decoder = new TextDecoder('utf-8', { fatal: true });
    const lines = [];
    let length = 0, x = 0, y = 0, dx = 0, dy = 0;
    while (!columns.kinds.done()) {
      let line;
      switch (columns.kinds.number()) {
        case KIND.wait: {
          const nanos = columns.nanos.number() * unit;
          if (nanos >= 1e6) throw DAMAGED;
          line = `wait ${columns.millis.number()}.${String(nanos).padStart(6, '0')}`;
          break;
        }
        case KIND.key:
          line = `key #${columns.keys.number()}`;
          break;
        case KIND.mouse:
          dx += columns.steps.signed();
          dy += columns.steps.signed();
          x += dx;
          y += dy;
          line = `mouse ${x} ${y}`;
          break;
        case KIND.buttons:
          line = `buttons ${columns.buttons.number()}`;
          break;
        case KIND.text:
          try {
            line = decoder.decode(columns.texts.take(columns.texts.number()));
          } catch (error) {
            throw DAMAGED;
          }
          break;
        default:
          throw DAMAGED;
      }
      length += line.length + 1;
      if (length > RECORD_LIMIT + 1) throw TOO_LONG;
      lines.push(line);
    }
    if (!COLUMNS.every((name) => columns[name].done())) throw DAMAGED;
    return lines.join('\n');
  }

  // The bytes through a compression stream, refused past `limit` bytes out.
  async function pipe(bytes, transform, limit) {
    const reader = new Blob([bytes]).stream().pipeThrough(transform).getReader();
    const pieces = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      length += value.length;
      if (length > limit) {
        reader.cancel();
        throw TOO_LONG;
      }
      pieces.push(value);
    }
    const out = new Uint8Array(length);
    let at = 0;
    for (const piece of pieces) {
      out.set(piece, at);
      at += piece.length;
    }
    return out;
  }

  function toBase64Url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  // Only the text toBase64Url writes: the bits a last character leaves unused must be 0, so that
  // no two texts give the same bytes.
  function fromBase64Url(text) {
    if (text.length % 4 === 1) throw DAMAGED;
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
    if (toBase64Url(bytes) !== text) throw DAMAGED;
    return bytes;
  }

  // The fragment (without its "#") that holds the record: each column deflated, after its length,
  // then the check.
  async function fragmentOf(record) {
    const columns = columnsOf(record);
    const whole = new Writer();
    for (const name of COLUMNS) {
      const packed = await pipe(Uint8Array.from(columns[name].bytes),
        new CompressionStream('deflate-raw'), Infinity);
      whole.number(packed.length);
      whole.append(packed);
    }
    const check = crc32(Uint8Array.from(whole.bytes));
    whole.append([check >>> 24, (check >>> 16) & 0xff, (check >>> 8) & 0xff, check & 0xff]);
    return `run3=${toBase64Url(Uint8Array.from(whole.bytes))}`;
  }

  const HOLDS_RUN = /^#run[0-9]*=/;
  const FRAGMENT = /^#run([0-9]*)=([A-Za-z0-9_-]*)$/;
  // Whether an address's `hash` holds a run, of any form, whole or not: it is read no further.
  function holdsRun(hash) {
    return HOLDS_RUN.test(hash.slice(0, 16));
  }

  // The columns' bytes of a checked fragment's data, when its check holds.
  function checked(bytes) {
    if (bytes.length < 4) throw DAMAGED;
    const data = bytes.subarray(0, bytes.length - 4);
    const check = bytes.subarray(bytes.length - 4);
    const sum = crc32(data);
    if (check[0] !== sum >>> 24 || check[1] !== ((sum >>> 16) & 0xff) ||
        check[2] !== ((sum >>> 8) & 0xff) || check[3] !== (sum & 0xff)) {
      throw DAMAGED;
    }
    return data;
  }

  async function inflate(bytes, limit) {
    try {
      return await pipe(bytes, new DecompressionStream('deflate-raw'), limit);
    } catch (error) {
      throw error === TOO_LONG ? TOO_LONG : DAMAGED;
    }
  }

  // The earlier forms carry no check: what they give is taken only when it starts as every record
  // the page writes does, so that a damaged address (the third form with its "3" lost, say) that
  // happens to inflate is refused all the same.
  const HEADER = '# replay of ';
  function recorded(record) {
    if (!record.startsWith(HEADER)) throw DAMAGED;
    return record;
  }

  // The record in a `hash` that holds a run; throws with a sentence for the player when it cannot
  // be read.
  async function recordOf(hash) {
    if (hash.length > FRAGMENT_LIMIT + 1) {
      throw new Error(`This address is ${hash.length} characters long, longer than a run's ` +
        `address may be (${FRAGMENT_LIMIT}), so it was not read.`);
    }
    const [, version, data] = FRAGMENT.exec(hash) || [null, '', null];
    if (version !== '' && version !== '2' && version !== '3') {
      throw new Error('This address holds a run in a newer form than this page reads: reload the ' +
        'page, then open the address again.');
    }
    try {
      if (data === null) throw DAMAGED;
      let bytes = fromBase64Url(data);
      if (version === '') {
        return recorded(new TextDecoder('utf-8', { fatal: true }).decode(await inflate(bytes, RECORD_LIMIT)));
      }
      if (version === '3') bytes = checked(bytes);
      // A line's compact form is at most three times its length: its UTF-8, its kind and length.
      let budget = 3 * RECORD_LIMIT;
      const whole = new Reader(bytes);
      const columns = {};
      for (const name of COLUMNS) {
        const column = await inflate(whole.take(whole.number()), budget);
        budget -= column.length;
        columns[name] = new Reader(column);
      }
      if (!whole.done()) throw DAMAGED;
      const record = recordFrom(columns);
      return version === '3' ? record : recorded(record);
    } catch (error) {
      if (error === TOO_LONG) {
        throw new Error('The run in this address is longer than a replay may be (4 MB).');
      }
      throw new Error('The run in this address cannot be read: the address is cut or damaged.');
    }
  }

  Object.assign(exports, { FRAGMENT_LIMIT, fragmentOf, holdsRun, recordOf });
})(typeof module === 'object' ? module.exports : (window.RunAddress = {}),
  typeof module === 'object' ? require('./crc32.js') : window.Crc32);
