// Serves the web build on this machine only: node tools/web-serve.mjs SITE_DIR [--port N] [--quiet]
//
// A plain static server, as any web host is: the right types (WebAssembly must come as
// application/wasm), compressed copies where the client takes them, revalidation instead of stale
// copies. A file with a precompressed sibling (FILE.br, FILE.gz) is answered with the sibling the
// client's Accept-Encoding allows, brotli first; other compressible files are gzipped here. Only
// regular files whose real path lies inside the site are served: a link leading out of it is
// refused, and a file that cannot be read is answered 500 while the server keeps serving. It
// listens on 127.0.0.1, takes the next port when the asked one is taken, and prints the address.
import { createServer } from 'node:http';
import { constants, promises as fs } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.mp3': 'audio/mpeg',
  '.ogg': 'audio/ogg',
};
// Already compressed: gzip would only cost time.
const STORED = new Set(['.png', '.jpg', '.mp3', '.ogg', '.br', '.gz']);
// Precompressed siblings, in the order they are preferred.
const SIBLINGS = [{ coding: 'br', ext: '.br' }, { coding: 'gzip', ext: '.gz' }];

function parseArgs(argv) {
  const options = { root: null, port: 8019, quiet: false };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--port') options.port = Number(argv[++i]);
    else if (argv[i] === '--quiet') options.quiet = true;
    else options.root = argv[i];
  }
  if (!options.root || !Number.isInteger(options.port) || options.port < 0 || options.port > 65535) {
    console.error('usage: node tools/web-serve.mjs SITE_DIR [--port N] [--quiet]');
    process.exit(2);
  }
  return options;
}

const options = parseArgs(process.argv.slice(2));
let root;  // the site's real path
const zipped = new Map();  // real path -> { mtimeMs, size, body }

// The codings the client accepts ("br;q=0" and "identity" aside), from its Accept-Encoding.
function accepted(header) {
  const codings = new Map();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = params.map((p) => /^\s*q\s*=\s*([\d.]+)\s*$/.exec(p)).find(Boolean);
    codings.set(name, q ? Number(q[1]) : 1);
  }
  const takes = (coding) => (codings.has(coding) ? codings.get(coding) > 0 : (codings.get('*') ?? 0) > 0);
  return new Set(SIBLINGS.map((s) => s.coding).filter(takes));
}

// Inside the site: the site itself, or below it. The separator matters: /site-other is not in /site.
const inside = (real) => real === root || real.startsWith(root.endsWith(path.sep) ? root : root + path.sep);

// The site's regular file at `file`, opened: { handle, stat, real }, or { status } saying why not.
// The file is opened by its real path without following a link at the last step, and its kind is
// taken from the open file, so a name swapped meanwhile cannot lead elsewhere.
async function openFile(file) {
  let real;
  try {
    real = await fs.realpath(file);
  } catch (err) {
    return { status: err.code === 'ENOENT' || err.code === 'ENOTDIR' || err.code === 'ELOOP' ? 404 : 500, err };
  }
  if (!inside(real)) return { status: 403 };
  let handle;
  try {
    handle = await fs.open(real, constants.O_RDONLY | constants.O_NOFOLLOW | constants.O_NONBLOCK);
  } catch (err) {
    return { status: err.code === 'ENOENT' ? 404 : 500, err };
  }
  try {
    const stat = await handle.stat();
    if (stat.isFile()) return { handle, stat, real };
    await handle.close();
    return { status: 404 };
  } catch (err) {
    await handle.close().catch(() => {});
    return { status: 500, err };
  }
}

async function readAll(opened) {
  try {
    return await opened.handle.readFile();
  } finally {
    await opened.handle.close().catch(() => {});
  }
}

async function gzipped(opened) {
  const cached = zipped.get(opened.real);
  if (cached && cached.mtimeMs === opened.stat.mtimeMs && cached.size === opened.stat.size) {
    await opened.handle.close().catch(() => {});
    return cached.body;
  }
  const body = gzipSync(await readAll(opened), { level: 9 });
  zipped.set(opened.real, { mtimeMs: opened.stat.mtimeMs, size: opened.stat.size, body });
  return body;
}

const etagOf = (stat, coding) =>
  `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${coding ? '-' + coding : ''}"`;

function refuse(res, status, file, err) {
  if (status === 500) console.error(`web-serve: cannot read ${file}: ${err ? err.message : 'unknown error'}`);
  const text = { 403: 'forbidden\n', 404: 'not found\n', 500: 'cannot read this file\n' }[status];
  res.writeHead(status, { 'Content-Type': 'text/plain' }).end(text);
}

async function handle(req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (name.includes('\0')) {
    res.writeHead(400).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  // Nothing outside the site folder, whatever the address says.
  if (!inside(file)) {
    res.writeHead(403).end();
    return;
  }
  const plain = await openFile(file);
  if (plain.status) {
    refuse(res, plain.status, file, plain.err);
    return;
  }
  const ext = path.extname(file);
  const headers = {
    'Content-Type': TYPES[ext] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  };
  if (!STORED.has(ext)) headers.Vary = 'Accept-Encoding';

  // The variant to send: a precompressed sibling the client takes, else the file itself.
  let chosen = plain;
  let coding = null;
  const codings = STORED.has(ext) ? new Set() : accepted(req.headers['accept-encoding']);
  for (const sibling of SIBLINGS) {
    if (!codings.has(sibling.coding)) continue;
    const opened = await openFile(file + sibling.ext);
    if (opened.status) continue;  // no such copy (or an unreadable one): the next choice
    if (opened.stat.mtimeMs < plain.stat.mtimeMs) {
      // Older than its file: a copy the last build did not renew.
      await opened.handle.close().catch(() => {});
      continue;
    }
    chosen = opened;
    coding = sibling.coding;
    break;
  }
  if (chosen !== plain) await plain.handle.close().catch(() => {});
  // Without a copy, what compresses is gzipped here.
  const zipHere = !coding && codings.has('gzip');
  const etag = etagOf(chosen.stat, coding || (zipHere ? 'gzip' : null));
  headers.ETag = etag;
  if (coding || zipHere) headers['Content-Encoding'] = coding || 'gzip';
  if (req.headers['if-none-match'] === etag) {
    await chosen.handle.close().catch(() => {});
    res.writeHead(304, headers).end();
    return;
  }
  let body;
  try {
    body = zipHere ? await gzipped(chosen) : await readAll(chosen);
  } catch (err) {
    refuse(res, 500, chosen.real, err);
    return;
  }
  res.writeHead(200, { ...headers, 'Content-Length': body.length });
  res.end(req.method === 'HEAD' ? undefined : body);
}

// Compresses what has no precompressed copy once before the first visitor comes, as a static
// host's compressed copies are ready before anyone asks. A file that cannot be read is left for
// its request to answer.
async function prepare(dir) {
  for (const entry of await fs.readdir(dir, { withFileTypes: true })) {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) await prepare(file);
    if (!entry.isFile() || STORED.has(path.extname(file))) continue;
    const copies = await Promise.all(SIBLINGS.map((s) => fs.stat(file + s.ext).then(() => true, () => false)));
    if (copies.some(Boolean)) continue;
    const opened = await openFile(file);
    if (opened.status) continue;
    await gzipped(opened).catch(() => {});
  }
}

function listen(port, triesLeft) {
  const server = createServer((req, res) => {
    handle(req, res).catch((err) => {
      console.error('web-serve:', err);
      if (!res.headersSent) res.writeHead(500);
      res.end();
    });
    if (!options.quiet) res.on('finish', () => console.log(`${res.statusCode} ${req.method} ${req.url}`));
  });
  server.on('error', (err) => {
    if (err.code === 'EADDRINUSE' && triesLeft > 0) listen(port + 1, triesLeft - 1);
    else {
      console.error(`web-serve: cannot listen on 127.0.0.1:${port}: ${err.message}`);
      process.exit(1);
    }
  });
  server.listen(port, '127.0.0.1', () => {
    // The first line is the address, for people and for scripts that start the server.
    console.log(`http://127.0.0.1:${server.address().port}/`);
  });
}

fs.realpath(options.root)
  .then((real) => {
    root = real;
    return prepare(root);
  })
  .then(() => listen(options.port, options.port === 0 ? 0 : 20), (err) => {
    console.error(`web-serve: cannot read ${options.root}: ${err.message}`);
    process.exit(1);
  });
