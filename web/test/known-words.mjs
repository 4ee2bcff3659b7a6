// Words a player knows and how to find one on the board: the game's own common words (data/Words
// of a built site's folder), longest first, for the scripts that play a level by `state`.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

export function knownWords(root) {
  const words = [];
  for (const n of [5, 4, 3]) {
    const file = join(root, 'data', 'Words', `${n}.txt`);
    if (existsSync(file)) words.push(...readFileSync(file, 'latin1').split(/\r?\n/).filter(Boolean).map(w => w.toUpperCase()));
  }
  return words;
}

// The first of `words` the board in `state` can spell from its open letter tiles, with its tiles
// in order; null when none can.
export function findWord(words, s) {
  const byLetter = {};
  for (const c of s.cells) if (!c.closed && c.letter && c.letter.length === 1) (byLetter[c.letter] ||= []).push(c);
  for (const w of words) {
    const used = {}, tiles = [];
    let ok = true;
    for (const ch of w) {
      const list = byLetter[ch] || [], k = used[ch] || 0;
      if (k >= list.length) { ok = false; break; }
      used[ch] = k + 1;
      tiles.push(list[k]);
    }
    if (ok) return { word: w, tiles };
  }
  return null;
}
