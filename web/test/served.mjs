// What a test's server sends: each answer's address, status, body bytes and time, to count a
// visit's bytes and find files fetched twice.
export function recordServed(server) {
  const served = {
    answers: [],
    clear() { this.answers = []; },
  };
  server.on('request', (req, res) => {
    let bytes = 0;
    for (const name of ['write', 'end']) {
      const original = res[name];
      res[name] = function (chunk, ...rest) {
        if (chunk && typeof chunk !== 'function') bytes += chunk.length;
        return original.call(this, chunk, ...rest);
      };
    }
    res.on('finish', () => served.answers.push({ url: req.url.split('?')[0], status: res.statusCode, bytes, at: Date.now() }));
  });
  return served;
}
