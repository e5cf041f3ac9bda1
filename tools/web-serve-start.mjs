// Starts tools/web-serve.mjs on SITE_DIR as a child process on a free port of 127.0.0.1, for the
// browser test and the web bench. Resolves with the child and the address it printed.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const server = path.join(path.dirname(fileURLToPath(import.meta.url)), 'web-serve.mjs');

export function startServer(siteDir) {
  const child = spawn(process.execPath, [server, siteDir, '--port', '0', '--quiet'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /^(http:\/\/127\.0\.0\.1:\d+\/)/m.exec(out);
      if (m) resolve({ server: child, url: m[1] });
    });
    child.on('exit', (code) => reject(new Error('the web server stopped: ' + code)));
  });
}
