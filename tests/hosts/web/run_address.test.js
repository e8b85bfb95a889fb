// A shared run's address: every record comes back byte for byte, lines of any shape included; the
// earlier forms of address still read; a damaged, oversized or newer one is refused with a reason.
'use strict';
const assert = require('node:assert');
const zlib = require('node:zlib');
const { test } = require('node:test');
const RunAddress = require('../../../site/run_address.js');

const HEADER = '# replay of hunt, recorded in the page; pcrun hunt --script FILE plays it\n' +
  'clock 10:20:30.00\n';

test('a record comes back from its address byte for byte, whatever the shape of its lines',
  async () => {
    const records = [
      HEADER + 'wait 4073.850000\nmouse 539 193\nwait 20.005600\nbuttons 1\nwait 0.000010\n' +
        'mouse 0 479\nmouse 639 0\nkey #0\nkey #72\nwait 1.148000\nbuttons 0\nshot hunt-1.png\n' +
        'wait 999999999.999999\nkey #27\n',
      '',
      'no newline at the end',
      'wait 5.000000',
      // Near the shapes the recorder writes, and not of them: kept as they stand.
      'wait 01.000000\nwait 1.5\nwait 1234567890.000000\nmouse -0 5\nmouse 1  2\nkey 27\n' +
        'key #007\nbuttons -1\nwait -1.000000\n\n\n',
      'mouse -5 -999999999\nmouse 999999999 -1\nkey #999999999\n',
      'key #1\r\nshot "a b.png"\nshot ő€😀.png\n\t wait 1.000000\n',
      HEADER + 'wait 300000.000000\nwait 0.500000\nwait 0.250000\n',
    ];
    for (const record of records) {
      const fragment = await RunAddress.fragmentOf(record);
      assert.match(fragment, /^run3=[A-Za-z0-9_-]*$/);
      assert.strictEqual(await RunAddress.recordOf(`#${fragment}`), record, JSON.stringify(record));
    }
  });

test('addresses of the earlier forms play their record; a damaged, oversized or newer one says why',
  async () => {
    const first = (text) => `#run=${zlib.deflateRawSync(Buffer.from(text)).toString('base64url')}`;
    const record = HEADER + 'wait 12.345678\nkey #32\n';
    assert.strictEqual(await RunAddress.recordOf(first(record)), record);
    const good = `#${await RunAddress.fragmentOf(record)}`;
    // The second form is the third without its check.
    const bytes = Buffer.from(good.slice(6), 'base64url');
    const second = `#run2=${bytes.subarray(0, -4).toString('base64url')}`;
    assert.strictEqual(await RunAddress.recordOf(second), record);

    const damaged = /cut or damaged/;
    for (const [hash, reason] of [
      [good.slice(0, -6), damaged],
      [`${good.slice(0, 20)}${good[20] === 'x' ? 'y' : 'x'}${good.slice(21)}`, damaged],
      [`${good}AAAA`, damaged],
      ['#run2=', damaged],
      ['#run=A', damaged],
      ['#run=AAAA', damaged],
      [`#run2=${first(record).slice(5)}`, damaged],
      [`#run3=${second.slice(6)}`, damaged],
      [`#run2=${good.slice(6)}`, damaged],
      ['#run3=AA', damaged],
      [`${good.slice(0, 30)}!${good.slice(31)}`, damaged],
      [`#run3=${'A'.repeat(RunAddress.FRAGMENT_LIMIT)}`, /longer than a run's address may be/],
      // The earlier forms give only what starts as a recorded run: this is a third form's address,
      // its "3" lost, that inflates to bytes.
      ['#run=C2NmZGRgZGZkZAAADmNgYGhoaGhgbGxoYAQAD2NkaGBsaGBsbGBsamAEAAIDAAprYGxk_M_YwgQAAgMADOP4MKGh4cOEhkYGAKyTcQ8', damaged],
      [first('wait 1.000000\n'), damaged],
      [first('wait 1.000000\n'.repeat(400000)), /longer than a replay may be/],
      [`#${await RunAddress.fragmentOf('key #1\n'.repeat(700000))}`, /longer than a replay may be/],
      ['#run4=AAAA', /newer form than this page reads/],
    ]) {
      await assert.rejects(RunAddress.recordOf(hash), reason, hash.slice(0, 40));
    }
    // A run's address, however damaged, is read, and refused with its reason.
    assert.deepStrictEqual(['#run=abc', '#run2=', '#run12=x', '#runs=x', '#run=a b', '#other'].map(
      RunAddress.holdsRun), [true, true, true, false, true, false]);
  });
