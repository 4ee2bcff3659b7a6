#!/bin/sh
# The libraries the web build links, built for the browser with Emscripten from Debian's source
# packages (Emscripten's own SDL ports would download their sources at build time):
#   SDL2 2.26, SDL2_ttf, SDL2_image (PNG and JPEG only, its built-in loaders), SDL2_mixer (WAV, Ogg), freetype, and
#   SQLite's amalgamation. Installed as static libraries into DEPS/prefix.
#   web/build-deps.sh DEPS
# Each library is built once: a stamp in DEPS marks it done with its options, so a second run does no work. They are
# built for size (-Os): the download is what a phone waits for, and the game's frames are cheap.
set -eu
D=$(mkdir -p "$1" && cd "$1" && pwd)
P=$D/prefix B=$D/build S=$D/src A=$D/apt
J=$(nproc)
mkdir -p "$P/lib" "$P/include" "$B" "$S" "$A/lists/partial"

# The sources, from a private apt folder that holds only Debian's deb-src entry.
if [ ! -f "$D/sources.stamp" ]; then
  echo 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main' > "$A/sources.list"
  APT="-o Dir::Etc::SourceList=$A/sources.list -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists=$A/lists"
  apt-get $APT update
  (cd "$S" && apt-get $APT source libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype sqlite3)
  touch "$D/sources.stamp"
fi
src() { find "$S" -maxdepth 1 -type d -name "$1" | head -1; }

# build NAME SOURCE-GLOB CMAKE-OPTIONS...
build() {
  name=$1 dir=$(src "$2"); shift 2
  # The stamp names the options: a library is built again when they change.
  stamp="$D/$name.$(echo "$*" | md5sum | cut -c1-8).stamp"
  [ -f "$stamp" ] && return 0
  echo "web deps: building $name from $(basename "$dir")"
  rm -f "$D/configs.size.stamp"  # its installed config is mended again below
  rm -rf "$B/$name"
  emcmake cmake -S "$dir" -B "$B/$name" -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_PREFIX_PATH="$P" \
    -DCMAKE_FIND_ROOT_PATH="$P" -DBUILD_SHARED_LIBS=OFF "$@" > "$B/$name.log" 2>&1 || { tail -30 "$B/$name.log"; exit 1; }
  cmake --build "$B/$name" -j"$J" >> "$B/$name.log" 2>&1 || { grep -m20 -E 'error' "$B/$name.log"; exit 1; }
  cmake --install "$B/$name" >> "$B/$name.log" 2>&1
  touch "$stamp"
}

build sdl2 'libsdl2-2*' -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype 'freetype-2*' -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build ttf 'libsdl2-ttf-2*' -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build image 'libsdl2-image-2*' -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build mixer 'libsdl2-mixer-2*' -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

if [ ! -f "$D/configs.size.stamp" ]; then
  # SDL2_image's installed config asks for libjpeg and libpng even with its built-in loader, and
  # static builds export only the *-static targets: both mended here.
  sed -i 's/if(SDL2IMAGE_JPG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_JPG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/;
          s/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
    "$P/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
  for n in ttf image mixer; do
    cat >> "$P/lib/cmake/SDL2_$n/SDL2_${n}Config.cmake" <<EOC
if(TARGET SDL2_$n::SDL2_$n-static AND NOT TARGET SDL2_$n::SDL2_$n)
  add_library(SDL2_$n::SDL2_$n INTERFACE IMPORTED)
  set_target_properties(SDL2_$n::SDL2_$n PROPERTIES INTERFACE_LINK_LIBRARIES SDL2_$n::SDL2_$n-static)
endif()
EOC
  done
  touch "$D/configs.size.stamp"
fi

if [ ! -f "$D/sqlite.size.stamp" ]; then
  echo "web deps: building SQLite"
  dir=$(src 'sqlite3-3*')
  mkdir -p "$B/sqlite"
  (cd "$B/sqlite" && "$dir/configure" > configure.log 2>&1 && make sqlite3.c > make.log 2>&1)
  # For size, with the options SQLite recommends for a program that uses none of what they leave out.
  emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -DSQLITE_MAX_EXPR_DEPTH=0 -DSQLITE_OMIT_PROGRESS_CALLBACK \
    -DSQLITE_OMIT_DECLTYPE -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -c "$B/sqlite/sqlite3.c" -o "$B/sqlite/sqlite3.o"
  emar rcs "$P/lib/libsqlite3.a" "$B/sqlite/sqlite3.o"
  cp "$B/sqlite/sqlite3.h" "$P/include/"
  # Header-only libraries the game uses, found through the prefix like the rest.
  mkdir -p "$P/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$P/share/cmake/"
  cp -r /usr/include/nlohmann /usr/include/CLI "$P/include/"
  touch "$D/sqlite.size.stamp"
fi
echo "web deps: ready in $P"
