// Lays out the web build's site: node web/pack.mjs GAME_DIR DATA_DIR ICONS_DIR OUT_DIR
//   GAME_DIR   Emscripten's output: lettergrove.js and lettergrove.wasm
//   DATA_DIR   the game's data as the web build has it (the word list in place of the dictionary)
//   ICONS_DIR  the app's icons (tools/icon_maker)
//   OUT_DIR    the site: index.html, sw.js, manifest.webmanifest and the content-named files
//
// The data is cut in three by when the game needs it:
//   - the menu pack, fetched with the game before the menu shows: the font, the levels, the
//     map's layout;
//   - the game pack, fetched right after the menu's first frame: the word lists, the
//     dictionary's word list (the game builds its dictionary from it), the sounds, the map's
//     near tiles and pictures;
//   - single files fetched when the game asks for them (the map's far tiles as the camera nears
//     them, the tutorial's pages when it opens) or, for the music, once the game pack is in.
// Every file but the page, the service worker and the manifest is named by its content's hash,
// so it can be cached for good; each compressible one gets a brotli and a gzip copy beside it,
// which web/serve.mjs sends. The page holds the list of it all, so it fetches nothing to learn it.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { basename, dirname, extname, join, relative, resolve } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

// Where each data file goes, by its path in the data folder.
export function placeOf(path) {
  if (/^fonts\/.*\.ttf$/.test(path) || /^Levels\//.test(path) || path === 'Map/layout.txt') return 'menu';
  // The ground beside the map shows only on a screen wider than the map: never on a phone.
  if (/^Map\/background([3-9]|Side\d+)\./.test(path) || /^Tutorial\//.test(path) || path === 'Sounds/Music.ogg' ||
      path === 'dictionary/definitions.txt') return 'later';
  return 'game';
}

// The files the game needs to play a level: the word lists and the dictionary's word list.
export const forPlay = path => /^Words\//.test(path) || path === 'dictionary/words.txt';

const compressible = new Set(['.html', '.js', '.wasm', '.pack', '.json', '.webmanifest', '.txt', '.ttf', '.svg']);
const hashOf = bytes => createHash('sha256').update(bytes).digest('hex').slice(0, 12);

function filesBelow(root, folder = root) {
  const out = [];
  for (const name of readdirSync(folder).sort()) {
    const full = join(folder, name);
    if (statSync(full).isDirectory()) out.push(...filesBelow(root, full));
    else out.push(relative(root, full).split('\\').join('/'));
  }
  return out;
}

// A picture's width and height from its header (PNG or JPEG), for the game to lay it out
// before it comes.
export function pictureSize(bytes) {
  if (bytes.length > 24 && bytes.readUInt32BE(0) === 0x89504e47) return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
  if (bytes[0] === 0xff && bytes[1] === 0xd8) {
    for (let at = 2; at + 9 < bytes.length;) {
      if (bytes[at] !== 0xff) return null;
      const marker = bytes[at + 1];
      if (marker === 0xff) { at++; continue; }
      const length = bytes.readUInt16BE(at + 2);
      if (marker >= 0xc0 && marker <= 0xcf && ![0xc4, 0xc8, 0xcc].includes(marker))
        return [bytes.readUInt16BE(at + 7), bytes.readUInt16BE(at + 5)];
      at += 2 + length;
    }
  }
  return null;
}

export function pack(gameDir, dataDir, iconsDir, outDir) {
  rmSync(outDir, { recursive: true, force: true });
  mkdirSync(outDir, { recursive: true });
  const written = [];  // every site file, for the service worker
  const sizes = {};    // url -> [bytes, gzip bytes]

  // A file of the site under its content name (a name of its own for the page and its kin).
  const put = (name, bytes, { hashed = true } = {}) => {
    const ext = extname(name);
    const url = hashed ? `${name.slice(0, name.length - ext.length)}.${hashOf(bytes)}${ext}` : name;
    const file = join(outDir, url);
    mkdirSync(dirname(file), { recursive: true });
    writeFileSync(file, bytes);
    let gz = bytes.length;
    if (compressible.has(ext)) {
      const gzipped = gzipSync(bytes, { level: 9 });
      writeFileSync(file + '.gz', gzipped);
      writeFileSync(file + '.br', brotliCompressSync(bytes, {
        params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
      }));
      gz = gzipped.length;
    }
    written.push(url);
    sizes[url] = [bytes.length, gz];
    return { url, size: bytes.length, gz };
  };

  const assets = { packs: [], files: {}, forPlay: [] };
  assets.js = put('lettergrove.js', readFileSync(join(gameDir, 'lettergrove.js')));
  assets.wasm = put('lettergrove.wasm', readFileSync(join(gameDir, 'lettergrove.wasm')));

  const byPlace = { menu: [], game: [], later: [] };
  for (const path of filesBelow(dataDir)) byPlace[placeOf(path)].push(path);
  for (const name of ['menu', 'game']) {
    const parts = [], index = [];
    let offset = 0;
    for (const path of byPlace[name]) {
      const bytes = readFileSync(join(dataDir, path));
      const size = pictureSize(bytes);
      index.push(size ? [path, offset, bytes.length, size[0], size[1]] : [path, offset, bytes.length]);
      parts.push(bytes);
      offset += bytes.length;
      if (forPlay(path)) assets.forPlay.push(path);
    }
    assets.packs.push({ name, ...put(`${name}.pack`, Buffer.concat(parts)), files: index });
  }
  for (const path of byPlace.later) {
    const bytes = readFileSync(join(dataDir, path));
    const size = pictureSize(bytes);
    assets.files[path] = { ...put(`files/${path}`, bytes), ...(size ? { width: size[0], height: size[1] } : {}) };
  }
  // The app's icons and its manifest.
  const icons = {};
  for (const name of readdirSync(iconsDir).filter(n => n.endsWith('.png')).sort())
    icons[basename(name, '.png')] = put(`icons/${name}`, readFileSync(join(iconsDir, name))).url;
  const manifest = {
    name: 'Lettergrove', short_name: 'Lettergrove', description: 'Spell words from letter tiles along a map of levels.',
    id: './', start_url: './', scope: './', display: 'standalone', orientation: 'portrait',
    theme_color: '#232a45', background_color: '#232a45',
    icons: [
      { src: icons['icon-192'], sizes: '192x192', type: 'image/png', purpose: 'any' },
      { src: icons['icon-512'], sizes: '512x512', type: 'image/png', purpose: 'any' },
      { src: icons['icon-maskable-512'], sizes: '512x512', type: 'image/png', purpose: 'maskable' },
    ],
  };
  put('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2) + '\n'), { hashed: false });

  // The version: every content name together, with the page's and the service worker's own
  // text (a change to either alone is a new version too).
  assets.version = hashOf(Buffer.concat([Buffer.from(written.join('\n')), readFileSync(join(here, 'index.html')),
                                         readFileSync(join(here, 'sw.js'))]));
  const page = readFileSync(join(here, 'index.html'), 'utf8')
    .replace('/*ASSETS*/null', JSON.stringify(assets))
    .replace(/__ICON_192__/g, icons['icon-192']);
  put('index.html', Buffer.from(page), { hashed: false });
  const worker = readFileSync(join(here, 'sw.js'), 'utf8')
    .replace("'__VERSION__'", JSON.stringify(assets.version))
    .replace('/*FILES*/[]', JSON.stringify(['./', ...written.filter(u => u !== 'index.html')]));
  put('sw.js', Buffer.from(worker), { hashed: false });

  // What the menu waits for, as a browser fetches it gzipped.
  const beforeMenu = ['index.html', assets.js.url, assets.wasm.url, assets.packs[0].url];
  const menuBytes = beforeMenu.reduce((sum, url) => sum + sizes[url][1], 0);
  writeFileSync(join(outDir, 'sizes.json'), JSON.stringify({ beforeMenu, menuBytes, sizes }, null, 1) + '\n');
  return { assets, menuBytes };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [gameDir, dataDir, iconsDir, outDir] = process.argv.slice(2);
  if (!outDir) {
    console.error('usage: node web/pack.mjs GAME_DIR DATA_DIR ICONS_DIR OUT_DIR');
    process.exit(2);
  }
  const { assets, menuBytes } = pack(gameDir, dataDir, iconsDir, outDir);
  const mb = n => (n / 1048576).toFixed(2) + ' MB';
  console.log(`web/pack: version ${assets.version}; before the menu ${mb(menuBytes)} gzipped ` +
              `(the game ${mb(assets.wasm.gz + assets.js.gz)}, the menu pack ${mb(assets.packs[0].gz)}); ` +
              `then the game pack ${mb(assets.packs[1].gz)} and ${Object.keys(assets.files).length} files on demand`);
}
