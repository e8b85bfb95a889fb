// The share address's decoder fuzzed for FUZZ_SECONDS (20 by default) in all, from the records in
// corpus/run_address/ (runs recorded in the page) and generated ones: every record comes back from
// its address; no changed address gives another run; anything in a fragment, even with a good
// check, is a record or a refusal with one of the plain reasons, never another error.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { test } = require('node:test');
const fc = require('fast-check');
const RunAddress = require('../../../site/run_address.js');
const { crc32 } = require('../../../site/crc32.js');

const CORPUS = path.join(__dirname, 'corpus/run_address');
const RECORDS = fs.readdirSync(CORPUS).sort().map((name) => fs.readFileSync(path.join(CORPUS, name), 'utf8'));
const SECONDS = Number(process.env.FUZZ_SECONDS || 20);
const REASONS = /^(The run in this address cannot be read: the address is cut or damaged\.|The run in this address is longer than a replay may be \(4 MB\)\.|This address holds a run in a newer form than this page reads: reload the page, then open the address again\.|This address is [0-9]+ characters long, longer than a run's address may be \([0-9]+\), so it was not read\.)$/;
const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';

// Runs `property` for its share of the time; gives the inputs tried.
async function fuzz(t, property, share, examples = []) {
  let runs = 0;
  const counted = fc.asyncProperty(...property.arbitraries, async (...values) => {
    ++runs;
    await property.check(...values);
  });
  const details = await fc.check(counted, { numRuns: 1e9, examples,
    plugins: [fc.interruptAfterTimeLimit(SECONDS * 1000 * share)] });
  if (details.failed) {
    assert.fail(`${details.errorInstance && details.errorInstance.stack}\nafter ${details.numRuns} ` +
      `inputs, on ${fc.stringify(details.counterexample).slice(0, 2000)} (seed ${details.seed})`);
  }
  t.diagnostic(`${runs} inputs, ${Math.round(runs / (SECONDS * share))} a second`);
  return runs;
}

// A line of each shape the recorder writes, and of any other without a line end.
const line = fc.oneof(
  fc.tuple(fc.nat(999999999), fc.nat(999999)).map(([ms, ns]) => `wait ${ms}.${String(ns).padStart(6, '0')}`),
  fc.tuple(fc.nat(50), fc.constantFrom(0, 10, 500, 999990)).map(([ms, ns]) => `wait ${ms}.${String(ns).padStart(6, '0')}`),
  fc.nat(300).map((n) => `key #${n}`),
  fc.tuple(fc.integer({ min: -2000, max: 2000 }), fc.integer({ min: -2000, max: 2000 })).map(([x, y]) => `mouse ${x} ${y}`),
  fc.nat(3).map((n) => `buttons ${n}`),
  fc.string({ unit: 'binary', maxLength: 30 }).map((s) => s.replace(/\n/g, ' ')).filter((s) => s.isWellFormed()),
);
const record = fc.oneof(
  fc.array(line, { maxLength: 60 }).map((lines) => lines.join('\n')),
  fc.array(line, { maxLength: 60 }).map((lines) => `${lines.join('\n')}\n`),
  fc.constantFrom(...RECORDS),
);

async function outcome(hash) {
  try {
    return { record: await RunAddress.recordOf(hash) };
  } catch (error) {
    assert.ok(error instanceof Error && REASONS.test(error.message), `${hash.slice(0, 60)}: ${error.stack}`);
    return { refused: error.message };
  }
}

// One change of an address's fragment: a character replaced, taken out or put in, a cut, or a few
// characters replaced.
const change = fc.oneof(
  fc.tuple(fc.nat(), fc.constantFrom(...ALPHABET, '=', '!', '%', ' ', '\u00e9')).map(([at, c]) =>
    (s) => { const i = at % s.length; return s.slice(0, i) + c + s.slice(i + 1); }),
  fc.nat().map((at) => (s) => { const i = at % s.length; return s.slice(0, i) + s.slice(i + 1); }),
  fc.tuple(fc.nat(), fc.constantFrom(...ALPHABET)).map(([at, c]) =>
    (s) => { const i = at % (s.length + 1); return s.slice(0, i) + c + s.slice(i); }),
  fc.nat().map((at) => (s) => s.slice(0, at % s.length)),
  fc.array(fc.tuple(fc.nat(), fc.constantFrom(...ALPHABET)), { minLength: 2, maxLength: 6 }).map((changes) =>
    (s) => changes.reduce((t, [at, c]) => { const i = at % t.length; return t.slice(0, i) + c + t.slice(i + 1); }, s)),
);

test('every record comes back from its address, and no changed address gives another run', async (t) => {
  await fuzz(t, {
    arbitraries: [record, change],
    check: async (text, changed) => {
      const fragment = `#${await RunAddress.fragmentOf(text)}`;
      assert.strictEqual((await outcome(fragment)).record, text);
      const other = `#${changed(fragment.slice(1))}`;
      if (other === fragment) return;
      const result = await outcome(other);
      if (!result.refused && result.record !== text) {
        assert.fail(`${JSON.stringify(other)} gives another run: ${JSON.stringify(result.record).slice(0, 200)}`);
      }
    },
  }, 0.4, RECORDS.map((text) => [text, (s) => s.slice(0, -1)]));
});

test('anything in a fragment is a record or a refusal with its reason', async (t) => {
  const data = fc.oneof(fc.base64String({ maxLength: 400 }).map((s) => s.replace(/\+/g, '-').replace(/\//g, '_').replace(/=/g, '')),
    fc.string({ maxLength: 100 }), fc.string({ unit: 'binary', maxLength: 100 }));
  await fuzz(t, {
    arbitraries: [fc.constantFrom('#run=', '#run2=', '#run3=', '#run4=', '#run', '#', ''), data],
    check: async (form, text) => {
      const result = await outcome(form + text);
      if (result.record !== undefined) assert.ok(result.record.length <= 4 * 1024 * 1024 + 1);
    },
  }, 0.2);
});

// Columns of any bytes, each deflated, with a good check: what a maker of addresses could hand the
// decoder. The kinds column is often of real kinds, so that the columns behind it are read.
function forged(columns) {
  const whole = [];
  const number = (n) => {
    for (; n >= 0x80; n = Math.floor(n / 0x80)) whole.push(n % 0x80 + 0x80);
    whole.push(n);
  };
  for (const column of columns) {
    const packed = zlib.deflateRawSync(column);
    number(packed.length);
    whole.push(...packed);
  }
  const check = crc32(Uint8Array.from(whole));
  whole.push(check >>> 24, (check >>> 16) & 0xff, (check >>> 8) & 0xff, check & 0xff);
  return `#run3=${Buffer.from(whole).toString('base64url')}`;
}

test('columns of any bytes under a good check are a record that comes back, or a refusal', async (t) => {
  const kinds = fc.oneof(fc.uint8Array({ maxLength: 40 }),
    fc.array(fc.nat(5), { maxLength: 40 }).map((k) => Uint8Array.from(k)));
  const column = fc.oneof(fc.uint8Array({ maxLength: 80 }),
    fc.array(fc.nat(0x7f), { maxLength: 80 }).map((k) => Uint8Array.from(k)));
  await fuzz(t, {
    arbitraries: [kinds, fc.array(column, { minLength: 6, maxLength: 7 })],
    check: async (first, rest) => {
      const result = await outcome(forged([first, ...rest]));
      if (result.record !== undefined) {
        assert.strictEqual((await outcome(`#${await RunAddress.fragmentOf(result.record)}`)).record,
          result.record);
      }
    },
  }, 0.4);
});
