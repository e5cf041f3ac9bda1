// Writes the precompressed copies a static host serves instead of a file when the browser takes
// them: FILE.br (brotli) and FILE.gz (gzip) beside every file of the site, where they come out
// smaller than the file (pictures and music are compressed already and mostly stay as they are).
// Copies older than their file are made again, copies of files that are gone are removed.
//
//   node compress.mjs SITE_DIR
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const site = process.argv[2];
if (!site) {
  console.error('usage: node compress.mjs SITE_DIR');
  process.exit(2);
}
const SIBLING = /\.(br|gz)$/;
let made = 0;
let before = 0;
let after = 0;
function walk(dir) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) { walk(file); continue; }
    if (!entry.isFile()) continue;
    if (SIBLING.test(entry.name)) {
      if (!fs.existsSync(file.replace(SIBLING, ''))) fs.rmSync(file);
      continue;
    }
    const stat = fs.statSync(file);
    let smallest = stat.size;
    for (const [ext, pack] of [
      ['.br', (b) => zlib.brotliCompressSync(b, { params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: b.length } })],
      ['.gz', (b) => zlib.gzipSync(b, { level: 9 })],
    ]) {
      const copy = file + ext;
      let size = null;
      try {
        const s = fs.statSync(copy);
        if (s.mtimeMs >= stat.mtimeMs) size = s.size;
      } catch { /* not there yet */ }
      if (size === null) {
        const packed = pack(fs.readFileSync(file));
        if (packed.length < stat.size) {
          fs.writeFileSync(copy + '.tmp', packed);
          fs.renameSync(copy + '.tmp', copy);
          size = packed.length;
          ++made;
        } else {
          fs.rmSync(copy, { force: true });
        }
      }
      if (ext === '.br' && size !== null) smallest = Math.min(smallest, size);
    }
    before += stat.size;
    after += smallest;
  }
}
walk(site);
console.log(`compress: ${made} copies made; the site is ${before} bytes, ${after} as brotli`);
