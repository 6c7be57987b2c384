// The page's side of the browser machine: the canvas, the keys, the tones, the storage of the
// saved game and the high-score table, and the settings from the page's address. The game
// itself (valdo.js and valdo.wasm) calls in through Module.valdo.
'use strict';

(function () {
  const ROWS = 25;
  const COLS = 80;
  const FOLDER = '/valdo';
  // The saved game, the high-score table and the automatic save of the last turn's end; the
  // first two can be downloaded and loaded back.
  const FILES = ['VALDO.DAT', 'VALDO.SCR', 'VALDO.AUT'];
  const PORTABLE = ['VALDO.DAT', 'VALDO.SCR'];
  const canvas = document.getElementById('screen');
  const screen = ValdoScreen.create(canvas, { stage: document.getElementById('stage') });

  const statusLine = document.getElementById('status');

  // ---- Settings from the address: ?seed=3&pause-unit=0&sound=off is the command line
  // --seed=3 --pause-unit=0 --sound=off. Only the settings of play are taken; the game's own
  // parser checks their values.
  const SETTINGS = ['seed', 'sound', 'pause-unit'];
  const args = [];
  const unknown = [];
  for (const [name, value] of new URLSearchParams(location.search)) {
    if (!SETTINGS.includes(name)) {
      unknown.push(name);
      continue;
    }
    args.push(`--${name}=${value}`);
  }

  // ---- The screen (web/valdo-screen.js draws it).
  let presents = 0;
  let lastPresentAt = 0;

  // ---- Keys, in the PC model: one code-page-437 byte, or a NUL and the scan code.
  const keys = [];
  let keyWaiter = null;
  let keyAt = 0;          // when the last key came
  let keyToPicture = -1;  // from then to the next picture drawn, in milliseconds
  function pushKey(bytes) {
    keys.push(bytes);
    keyAt = performance.now();
    keyToPicture = -1;
    startSound();
    if (keyWaiter) keyWaiter();
  }

  // ---- Typed answers. A phone's keyboard opens only for a text field, and sends its letters
  // as text, not as keys (keydown says "Unidentified", key code 229): the field below the
  // screen takes the focus whenever the game reads a typed answer, and what is typed into it
  // goes to the game as keys. The field holds what has been sent for this answer, so that
  // whatever the keyboard does to the text (a letter, a deletion, a word replaced by its
  // correction) reaches the game as the keys that make the same change.
  const typingField = document.getElementById('typing');
  const typingRow = document.getElementById('typing-row');
  let typing = false;   // the game reads a typed answer
  let sent = '';        // what the field has sent to the game for this answer
  const touchScreen = () => !(window.matchMedia && window.matchMedia('(hover: hover) and (pointer: fine)').matches);
  function typedKeys(text) {
    const out = [];
    for (const ch of text) {
      const code = screen.codeOf(ch);
      if (code !== undefined && code >= 32) out.push(code);
    }
    return out;
  }
  function clearField() {
    sent = '';
    if (typingField) typingField.value = '';
  }
  function typingChanged() {
    if (typingRow) typingRow.classList.toggle('typing', typing);
    if (!typingField) return;
    if (typing) {
      clearField();
      if (touchScreen()) typingField.focus({ preventScroll: true });
    } else if (document.activeElement === typingField) {
      clearField();
      canvas.focus({ preventScroll: true });
    }
  }
  if (typingField) {
    typingField.addEventListener('input', () => {
      const now = String.fromCharCode(...typedKeys(typingField.value));
      let same = 0;
      while (same < now.length && same < sent.length && now[same] === sent[same]) ++same;
      for (let i = same; i < sent.length; ++i) pushKey([8]);
      for (let i = same; i < now.length; ++i) pushKey([now.charCodeAt(i)]);
      sent = now;
    });
    // Enter from a keyboard that sends it as text rather than as a key.
    typingField.addEventListener('beforeinput', (e) => {
      if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
        e.preventDefault();
        clearField();
        pushKey([13]);
      }
    });
  }

  document.addEventListener('keydown', (e) => {
    if (e.target instanceof HTMLElement && e.target.closest('.keep-keys')) return;
    if (e.target === typingField) {
      // The field's own text arrives through its input events.
      if (e.isComposing || e.keyCode === 229 || e.key === 'Unidentified') return;
      if (e.key === 'Enter') {
        e.preventDefault();
        clearField();
        pushKey([13]);
        return;
      }
      if (e.key === 'Backspace' && typingField.value !== '') return;
      if (!e.ctrlKey && !e.metaKey && !e.altKey && [...e.key].length === 1) return;
    }
    const key = screen.keyOf(e);
    if (!key) return;
    e.preventDefault();
    pushKey(key);
  });

  // A click on the menu line sends the key of the entry under it ("3-Roll" is F3); the buttons
  // under the screen send theirs.
  canvas.addEventListener('click', (e) => {
    const entry = screen.menuEntryAt(e);
    if (entry) pushKey([0, 58 + entry]);
  });
  for (const button of document.querySelectorAll('[data-key]')) {
    // A press on a button leaves the focus where it was (the text field keeps the phone's
    // keyboard up).
    button.addEventListener('mousedown', (e) => e.preventDefault());
    button.addEventListener('click', () => {
      const key = button.dataset.key.split(',').map(Number);
      // The field's text is what the game has of the answer: it ends with Enter, and loses
      // a letter with Backspace.
      if (key[0] === 13 || key[0] === 27) clearField();
      if (typing && typingField && key.length === 1 && (key[0] === 8 || key[0] >= 32)) {
        sent = key[0] === 8 ? sent.slice(0, -1) : sent + String.fromCharCode(key[0]);
        typingField.value = sent;
      }
      pushKey(key);
      // The field keeps the focus while the game reads a typed answer, so the phone's keyboard
      // stays up.
      if (typing && typingField && document.activeElement === typingField) return;
      canvas.focus({ preventScroll: true });
    });
  }

  // ---- Tones: square waves on one timeline, as on the PC speaker. The browser plays nothing
  // before the first key or click on the page; until then a tone is not heard and takes no time.
  let audio = null;
  let soundEnd = 0;
  function startSound() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === 'suspended') audio.resume();
  }
  function tone(hz, seconds, background) {
    if (!audio || audio.state !== 'running' || !(seconds > 0)) return 0;
    const now = audio.currentTime;
    const start = Math.max(now, soundEnd);
    const osc = audio.createOscillator();
    const gain = audio.createGain();
    osc.type = 'square';
    osc.frequency.value = Math.min(Math.max(hz, 37), 20000);
    gain.gain.value = 0.08;
    osc.connect(gain).connect(audio.destination);
    osc.start(start);
    osc.stop(start + seconds);
    soundEnd = start + seconds;
    return background ? 0 : soundEnd - now;
  }

  // ---- Storage: the two files in IndexedDB, written as soon as the game has written them
  // (the game writes a temporary file and renames it over the old one) and again when the page
  // is hidden, so that closing the tab after a save loses nothing.
  let db = null;
  function openStore() {
    return new Promise((resolve) => {
      if (!window.indexedDB) { resolve(null); return; }
      const req = indexedDB.open('valdo', 1);
      req.onupgradeneeded = () => req.result.createObjectStore('files');
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => resolve(null);
    });
  }
  function storedFiles() {
    return new Promise((resolve) => {
      if (!db) { resolve({}); return; }
      const out = {};
      const tx = db.transaction('files', 'readonly');
      const store = tx.objectStore('files');
      for (const name of FILES) {
        const req = store.get(name);
        req.onsuccess = () => { if (req.result instanceof Uint8Array) out[name] = req.result; };
      }
      tx.oncomplete = () => resolve(out);
      tx.onerror = () => resolve(out);
    });
  }
  function readFile(name) {
    try { return Module.FS.readFile(`${FOLDER}/${name}`); } catch (e) { return null; }
  }
  let pendingWrites = 0;
  // Stores the file as the game left it: its bytes, or nothing once the game removed it.
  function storeFile(name) {
    if (!db) return;
    const bytes = readFile(name);
    ++pendingWrites;
    const tx = db.transaction('files', 'readwrite');
    if (bytes) tx.objectStore('files').put(bytes, name);
    else tx.objectStore('files').delete(name);
    tx.oncomplete = tx.onerror = tx.onabort = () => { --pendingWrites; };
  }
  function storeAll() { for (const name of FILES) storeFile(name); }
  document.addEventListener('visibilitychange', () => { if (document.hidden) storeAll(); });
  window.addEventListener('pagehide', storeAll);

  // Download and upload, so that a game moves between the page and the terminal edition.
  for (const name of PORTABLE) {
    const link = document.getElementById(`get-${name}`);
    if (!link) continue;
    link.addEventListener('click', (e) => {
      const bytes = readFile(name);
      if (!bytes) {
        e.preventDefault();
        say(`There is no ${name} yet.`);
        return;
      }
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = name;
    });
  }
  const upload = document.getElementById('upload');
  if (upload) {
    upload.addEventListener('change', async () => {
      const loaded = [];
      for (const file of upload.files) {
        const name = file.name.toUpperCase();
        if (!PORTABLE.includes(name)) { say(`${file.name}: only ${PORTABLE.join(' and ')} can be loaded.`); continue; }
        Module.FS.writeFile(`${FOLDER}/${name}`, new Uint8Array(await file.arrayBuffer()));
        storeFile(name);
        loaded.push(name);
      }
      upload.value = '';
      if (loaded.length) say(`${loaded.join(' and ')} loaded; the game reads them at its next question about a prior game or when it ends.`);
      canvas.focus();
    });
  }

  function say(text) { if (statusLine) statusLine.textContent = text; }

  // ---- The machine the game calls.
  function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, Math.max(0, ms)));
  }
  let ended = false;
  const valdo = {
    pollKey(out, typedAnswer) {
      if (typedAnswer !== typing) {
        typing = typedAnswer;
        typingChanged();
      }
      const key = keys.shift();
      if (!key) return 0;
      Module.HEAPU8.set(key, out);
      return key.length;
    },
    waitInput(maxMs) {
      const start = performance.now();
      if (keys.length) return Promise.resolve(0);
      return new Promise((resolve) => {
        const done = () => {
          clearTimeout(timer);
          keyWaiter = null;
          resolve(Math.round(performance.now() - start));
        };
        const timer = setTimeout(done, maxMs);
        keyWaiter = done;
      });
    },
    sleep,
    tone,
    present(ptr, row, col, cursorVisible, blink, color) {
      screen.cells.set(Module.HEAPU8.subarray(ptr, ptr + screen.cells.length));
      ++presents;
      screen.update(row, col, cursorVisible, blink, color);
      lastPresentAt = performance.now();
      if (keyToPicture < 0 && keyAt > 0 && keys.length === 0) keyToPicture = lastPresentAt - keyAt;
    },
    charset(ptr) {
      screen.setCharset(Array.from(new Uint32Array(Module.HEAPU8.buffer.slice(ptr, ptr + 1024))));
    },
    ended(status) {
      storeAll();
      ended = true;
      say(status === 0 ? 'The game has ended. Reload the page to play again.'
                       : 'The game stopped with an error (see above). Reload the page to start again.');
    },
  };

  // A small hook for the browser tests: the screen as last drawn, and the machine's state.
  window.valdoTest = {
    text(row, col, len) { return screen.rowText(row).substr(col - 1, len); },
    screen() { if (!screen.ready() || !presents) return []; const out = []; for (let r = 1; r <= ROWS; ++r) out.push(screen.rowText(r)); return out; },
    attr: screen.attr,
    code: screen.code,
    cursor: screen.cursor,
    presents() { return presents; },
    lastPresentAt() { return lastPresentAt; },
    keyToPicture() { return keyToPicture; },
    ended() { return ended; },
    pendingWrites() { return pendingWrites; },
    audioState() { return audio ? audio.state : 'none'; },
    // Stops blinking with the text and the cursor shown, so that two pictures can be compared.
    holdStill: screen.holdStill,
    cell: screen.cell,
    soundEnd() { return soundEnd; },
    stored: async () => {
      const files = await storedFiles();
      return Object.fromEntries(Object.entries(files).map(([k, v]) => [k, Array.from(v)]));
    },
  };

  const messages = document.getElementById('messages');
  function show(text) {
    if (!messages) return;
    messages.textContent += `${text}\n`;
    messages.hidden = false;
  }

  // The game failed to load or stopped: said on the page rather than only in the console.
  const failed = (what) => {
    ended = true;
    say(`The game could not go on (${what}).` + (location.protocol === 'file:'
      ? ' Opened from disk, only the single file valdo.html works; this folder wants a web server.' : ''));
  };
  window.addEventListener('unhandledrejection', (e) => failed(String(e.reason)));
  // From disk a browser reads no separate .wasm (and mutes the error of the script that tried):
  // only the single file, which carries the game inside, can start there.
  window.addEventListener('load', () => {
    if (location.protocol === 'file:' && !Module.wasmBinary) failed('valdo.wasm cannot be read from disk');
  });

  window.Module = {
    arguments: args,
    onAbort: failed,
    valdo,
    print: show,
    printErr: show,
    preRun: [() => {
      Module.FS.mkdir(FOLDER);
      Module.addRunDependency('valdo-files');
      openStore().then(async (opened) => {
        db = opened;
        const files = await storedFiles();
        for (const [name, bytes] of Object.entries(files)) Module.FS.writeFile(`${FOLDER}/${name}`, bytes);
        // Every rename into the folder is the end of a write of one of the game's files, and
        // an unlink the removal of one (the automatic save, once play ends).
        const ours = (path) => {
          const name = String(path).split('/').pop();
          return String(path).startsWith(`${FOLDER}/`) && FILES.includes(name) ? name : null;
        };
        const { rename, unlink } = Module.FS;
        Module.FS.rename = function (from, to) {
          const result = rename.apply(this, arguments);
          if (ours(to)) storeFile(ours(to));
          return result;
        };
        Module.FS.unlink = function (path) {
          const result = unlink.apply(this, arguments);
          if (ours(path)) storeFile(ours(path));
          return result;
        };
        if (!db) say('This browser keeps no storage for the page: a saved game lasts until the page is closed.');
        Module.removeRunDependency('valdo-files');
      });
    }],
  };
  // The hosted page keeps its files for offline play; the single file (no manifest) has them.
  if ('serviceWorker' in navigator && document.querySelector('link[rel="manifest"]') &&
      /^https?:$/.test(location.protocol)) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
  screen.watchSize();
  if (unknown.length) say(`Not a setting of the page: ${unknown.join(', ')} (it knows ${SETTINGS.join(', ')}).`);
  canvas.focus();
})();
