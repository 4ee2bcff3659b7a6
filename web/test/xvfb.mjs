// A virtual X display (Debian's Xvfb) for the browsers that need a window: WebKitGTK always, and
// Firefox, whose headless mode has no WebGL. Each test starts its own, so no window shows on a
// desktop and two runs never share one.
import { spawn } from 'node:child_process';

export async function startDisplay(width, height) {
  // -displayfd: Xvfb picks a free display number and writes it on that descriptor once it is ready.
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'],
                       { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let errors = '';
  server.stderr.on('data', d => { errors += d; });
  const number = await new Promise((done, fail) => {
    let text = '';
    server.stdio[3].on('data', d => {
      text += d;
      if (text.includes('\n')) done(text.trim());
    });
    server.on('error', e => fail(new Error(`Xvfb cannot start: ${e.message} (Debian's xvfb package)`)));
    server.on('exit', code => fail(new Error(`Xvfb stopped at its start (${code}): ${errors.trim().slice(-300)}`)));
  });
  return {
    display: `:${number}`,
    stop: () => new Promise(done => {
      if (server.exitCode !== null) return done();
      server.on('exit', () => done());
      server.kill();
    }),
  };
}
