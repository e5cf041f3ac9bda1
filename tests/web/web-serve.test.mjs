// The local web server (tools/web-serve.mjs) against a small site with the files that broke it:
// an unreadable file, a link inside the site to one, links leading out of the site, a file that
// comes and goes while it is asked for, and precompressed siblings to choose by Accept-Encoding.
//   node --test tests/web/web-serve.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, gunzipSync, gzipSync } from 'node:zlib';

const server = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../tools/web-serve.mjs');
const fixture = fs.mkdtempSync(path.join(os.tmpdir(), 'pairburst-serve-'));
const site = path.join(fixture, 'site');
const outside = path.join(fixture, 'outside');
let child;
let base;
let stderr = '';

const APP = 'console.log("the game page");\n'.repeat(50);
const files = {
  'hello.txt': 'hello\n',
  'index.html': '<!doctype html><title>t</title>\n',
  'app.js': APP,
  'app.js.br': brotliCompressSync(APP),
  'app.js.gz': gzipSync(APP, { level: 1 }),
  'only-gz.js': APP,
  'only-gz.js.gz': gzipSync(APP, { level: 2 }),
  'plain.js': APP,
  'stale.js.gz': gzipSync('an older build\n'),
  'stale.js': APP,  // written after its copy: the copy is stale
  'locked.png': 'not for anyone',
  'flicker.png': 'now you see me',
  'sub/deep.txt': 'deep\n',
};

// As root every file is readable: the server then runs as nobody, for whom a 000 file is not.
const asNobody = process.getuid && process.getuid() === 0;

before(async () => {
  fs.chmodSync(fixture, 0o755);
  fs.mkdirSync(path.join(site, 'sub'), { recursive: true });
  fs.mkdirSync(outside);
  for (const [name, body] of Object.entries(files)) fs.writeFileSync(path.join(site, name), body);
  const past = new Date(Date.now() - 60000);
  fs.utimesSync(path.join(site, 'stale.js.gz'), past, past);
  fs.chmodSync(path.join(site, 'locked.png'), 0o000);
  fs.writeFileSync(path.join(outside, 'secret.txt'), 'secret\n');
  fs.writeFileSync(path.join(outside, 'locked.png'), 'secret');
  fs.chmodSync(path.join(outside, 'locked.png'), 0o000);
  fs.symlinkSync('../locked.png', path.join(site, 'sub/locked-link.png'));
  fs.symlinkSync('deep.txt', path.join(site, 'sub/deep-link.txt'));
  fs.symlinkSync(outside, path.join(site, 'out'));
  fs.symlinkSync('../outside/secret.txt', path.join(site, 'secret-link.txt'));
  // A folder beside the site whose name begins with the site's: outside all the same.
  fs.mkdirSync(site + '-other');
  fs.writeFileSync(path.join(site + '-other', 'secret.txt'), 'secret\n');
  fs.symlinkSync('../site-other/secret.txt', path.join(site, 'beside-link.txt'));
  fs.symlinkSync('../outside/locked.png', path.join(site, 'locked-out.png'));
  fs.symlinkSync('missing.txt', path.join(site, 'dangling.txt'));
  fs.symlinkSync('app.js', path.join(site, 'app-link.js'));

  child = spawn(process.execPath, [server, site, '--port', '0', '--quiet'],
                { stdio: ['ignore', 'pipe', 'pipe'], ...(asNobody ? { uid: 65534, gid: 65534 } : {}) });
  child.stderr.on('data', (d) => { stderr += d; });
  base = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /^(http:\/\/127\.0\.0\.1:\d+)\//m.exec(out);
      if (m) resolve(m[1]);
    });
    child.on('exit', (code) => reject(new Error(`the server stopped (${code}): ${stderr}`)));
  });
});

after(() => {
  if (child) child.kill();
  fs.rmSync(fixture, { recursive: true, force: true });
});

function get(name, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.get(base + name, { headers, agent: false }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
      res.on('error', reject);
    });
    req.on('error', reject);
  });
}

async function stillServing() {
  const r = await get('/hello.txt');
  assert.equal(r.status, 200, 'the server answers the next request');
  assert.equal(r.body.toString(), 'hello\n');
}

test('files that cannot be read are answered 500 and the server keeps serving', async () => {
  for (const name of ['/locked.png', '/sub/locked-link.png']) {
    const r = await get(name);
    assert.equal(r.status, 500, name);
    await stillServing();
  }
  assert.match(stderr, /cannot read .*locked\.png/);
});

test('only regular files whose real path lies inside the site', async () => {
  const cases = [
    ['/out/secret.txt', 403],
    ['/secret-link.txt', 403],
    ['/beside-link.txt', 403],
    ['/locked-out.png', 403],
    ['/dangling.txt', 404],
    ['/sub', 404],
    ['/missing.txt', 404],
    ['/sub/deep-link.txt', 200],
    ['/app-link.js', 200],
    ['/', 200],
  ];
  for (const [name, status] of cases) {
    const r = await get(name);
    assert.equal(r.status, status, name);
    if (status !== 200) assert.doesNotMatch(r.body.toString(), /secret/, name);
  }
  await stillServing();
});

test('a file that vanishes and comes back while it is asked for', async () => {
  const file = path.join(site, 'flicker.png');
  const next = path.join(fixture, 'flicker.next');
  let flipping = true;
  const flipper = (async () => {
    while (flipping) {
      fs.rmSync(file, { force: true });
      await new Promise((resolve) => setImmediate(resolve));
      fs.writeFileSync(next, 'now you see me');
      fs.renameSync(next, file);
      await new Promise((resolve) => setImmediate(resolve));
    }
  })();
  const seen = new Set();
  try {
    for (let round = 0; round < 40; ++round) {
      const answers = await Promise.all(Array.from({ length: 10 }, () => get('/flicker.png')));
      for (const r of answers) {
        seen.add(r.status);
        if (r.status === 200) assert.equal(r.body.toString(), 'now you see me');
      }
    }
  } finally {
    flipping = false;
    await flipper;
  }
  for (const status of seen) assert.ok([200, 404, 500].includes(status), `answered ${status}`);
  await stillServing();
});

test('precompressed siblings by Accept-Encoding, with the type of the original', async () => {
  const site_ = (name) => fs.readFileSync(path.join(site, name));
  const cases = [
    // [file, Accept-Encoding, coding sent, the exact bytes expected (or null: check by decoding)]
    ['/app.js', 'gzip, deflate, br', 'br', 'app.js.br'],
    ['/app.js', 'br;q=1.0, gzip;q=0.8', 'br', 'app.js.br'],
    ['/app.js', 'gzip', 'gzip', 'app.js.gz'],
    ['/app.js', 'br;q=0, gzip', 'gzip', 'app.js.gz'],
    ['/app.js', '*', 'br', 'app.js.br'],
    ['/app.js', '', undefined, 'app.js'],
    ['/app.js', 'identity', undefined, 'app.js'],
    ['/only-gz.js', 'br, gzip', 'gzip', 'only-gz.js.gz'],
    ['/only-gz.js', 'br', undefined, 'only-gz.js'],
    ['/plain.js', 'br', undefined, 'plain.js'],
    ['/plain.js', 'gzip', 'gzip', null],
    ['/stale.js', 'gzip', 'gzip', null],
  ];
  for (const [name, accept, coding, expected] of cases) {
    const what = `${name} with "${accept}"`;
    const r = await get(name, accept ? { 'Accept-Encoding': accept } : {});
    assert.equal(r.status, 200, what);
    assert.equal(r.headers['content-encoding'], coding, what);
    assert.equal(r.headers['content-type'], 'text/javascript; charset=utf-8', what);
    assert.equal(r.headers.vary, 'Accept-Encoding', what);
    assert.equal(Number(r.headers['content-length']), r.body.length, what);
    if (expected) assert.deepEqual(r.body, site_(expected), what);
    else assert.equal(gunzipSync(r.body).toString(), APP, what);
  }
  // Each variant has its own validator: a cached brotli copy is never confirmed for a gzip client.
  const br = await get('/app.js', { 'Accept-Encoding': 'br' });
  const again = await get('/app.js', { 'Accept-Encoding': 'br', 'If-None-Match': br.headers.etag });
  assert.equal(again.status, 304);
  const gz = await get('/app.js', { 'Accept-Encoding': 'gzip', 'If-None-Match': br.headers.etag });
  assert.equal(gz.status, 200);
  assert.equal(gz.headers['content-encoding'], 'gzip');
  // Pictures are sent as they are, whatever the client takes.
  fs.writeFileSync(path.join(site, 'pic.png'), 'png bytes');
  const pic = await get('/pic.png', { 'Accept-Encoding': 'br, gzip' });
  assert.equal(pic.headers['content-encoding'], undefined);
  assert.equal(pic.headers['content-type'], 'image/png');
});
