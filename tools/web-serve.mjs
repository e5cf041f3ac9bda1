// Serves the web build on this machine only: node tools/web-serve.mjs SITE_DIR [--port N] [--quiet]
//
// A plain static server, as any web host is: the right types (WebAssembly must come as
// application/wasm), gzip for what compresses, revalidation instead of stale copies. It listens on
// 127.0.0.1, takes the next port when the asked one is taken, and prints the address.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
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
};
// Already compressed: gzip would only cost time.
const STORED = new Set(['.png', '.jpg', '.mp3']);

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
const root = path.resolve(options.root);
const zipped = new Map();  // path -> { mtimeMs, body }

async function gzipped(file, stat) {
  const cached = zipped.get(file);
  if (cached && cached.mtimeMs === stat.mtimeMs) return cached.body;
  const body = gzipSync(await fs.readFile(file), { level: 9 });
  zipped.set(file, { mtimeMs: stat.mtimeMs, body });
  return body;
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
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  // Nothing outside the site folder, whatever the address says.
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  let stat;
  try {
    stat = await fs.stat(file);
  } catch {
    stat = null;
  }
  if (!stat || !stat.isFile()) {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const ext = path.extname(file);
  const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
  const headers = {
    'Content-Type': TYPES[ext] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: etag,
    'X-Content-Type-Options': 'nosniff',
  };
  if (req.headers['if-none-match'] === etag) {
    res.writeHead(304, headers).end();
    return;
  }
  const gzip = !STORED.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
  if (gzip) {
    const body = await gzipped(file, stat);
    res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', Vary: 'Accept-Encoding', 'Content-Length': body.length });
    res.end(req.method === 'HEAD' ? undefined : body);
    return;
  }
  res.writeHead(200, { ...headers, 'Content-Length': stat.size });
  if (req.method === 'HEAD') res.end();
  else createReadStream(file).pipe(res);
}

// Compresses everything once before the first visitor comes, as a static host's compressed copies
// are ready before anyone asks.
async function prepare(dir) {
  for (const entry of await fs.readdir(dir, { withFileTypes: true })) {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) await prepare(file);
    else if (entry.isFile() && !STORED.has(path.extname(file))) await gzipped(file, await fs.stat(file));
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

prepare(root).then(() => listen(options.port, options.port === 0 ? 0 : 20), (err) => {
  console.error(`web-serve: cannot read ${root}: ${err.message}`);
  process.exit(1);
});
