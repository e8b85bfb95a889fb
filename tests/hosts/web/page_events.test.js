// The page's events are numbered once, by PageEvent in page_host.h: the backend's page side and the
// page's script post them from tables that must name the same numbers, and post no bare number.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const ROOT = path.resolve(__dirname, '../../..');
const read = (file) => fs.readFileSync(path.join(ROOT, file), 'utf8');

// PageEvent's members, under the names the scripts give them (SaveReplay as saveReplay).
function enumEvents() {
  const body = /enum class PageEvent[^{]*\{([^}]*)\}/.exec(read('platform/hosts/web/page_host.h'))[1];
  const events = new Map();
  for (const [, name, number] of body.matchAll(/^\s*(\w+) = (\d+),/gm)) {
    events.set(name[0].toLowerCase() + name.slice(1), Number(number));
  }
  return events;
}

function scriptTable(file, start) {
  const table = new RegExp(start + '\\s*\\{([^}]*)\\}').exec(read(file));
  assert.ok(table, `${file} has its table of events`);
  return new Map([...table[1].matchAll(/(\w+):\s*(\d+)/g)].map(([, name, n]) => [name, Number(n)]));
}

test('the scripts number the page events as the backend does, and post none by its number', () => {
  const events = enumEvents();
  assert.ok(events.size > 5);
  const scripts = {
    'platform/hosts/web/page_host.js': scriptTable('platform/hosts/web/page_host.js', 'EVENT:'),
  };
  // Every script of the site's that posts to the backend.
  for (const name of fs.readdirSync(path.join(ROOT, 'site'))) {
    const file = `site/${name}`;
    if (name.endsWith('.js') && /\.post\(/.test(read(file).replace(/postMessage/g, ''))) {
      scripts[file] = scriptTable(file, 'const EVENT =');
    }
  }
  const posted = new Set();
  for (const [file, table] of Object.entries(scripts)) {
    for (const [name, number] of table) {
      assert.strictEqual(number, events.get(name), `${file}: ${name}`);
      posted.add(name);
    }
    assert.doesNotMatch(read(file), /post\(\s*\d/, `${file} posts an event by its number`);
  }
  for (const name of events.keys()) {
    if (name !== 'none') assert.ok(posted.has(name), `no script posts ${name}`);
  }
});
