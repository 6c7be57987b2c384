// The page's side of the browser machine: the canvas, the keys, the tones, the storage of the
// saved game and the high-score table, and the settings from the page's address. The game
// itself (valdo.js and valdo.wasm) calls in through Module.valdo.
'use strict';

(function () {
  // Errors of the page's scripts, kept for the browser tests (every engine reads them the same way).
  const pageErrors = [];
  window.addEventListener('error', (e) => pageErrors.push(String(e.message || e.error)));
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
  let audioStarts = 0;  // contexts made or resumed in answer to a key or a click
  // Called in the handler of a key or a click: a browser starts sound only in answer to one. A
  // context the browser stopped again (a tab in the background; WebKit's "interrupted") is
  // resumed at the next one.
  function startSound() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!audio && Context) {
      audio = new Context();
      ++audioStarts;
    }
    if (audio && audio.state !== 'running' && audio.state !== 'closed') {
      ++audioStarts;
      audio.resume().catch(() => {});
    }
  }
  window.addEventListener('pointerdown', startSound);
  window.addEventListener('touchend', startSound);
  // Back in view: resume what the browser suspended while the tab was hidden (browsers let a
  // page that already had its gesture do so), and let no tone of the past hold the game.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden || !audio) return;
    if (audio.state !== 'running' && audio.state !== 'closed') audio.resume().catch(() => {});
    soundEnd = Math.min(soundEnd, audio.currentTime);
  });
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

  // ---- Storage: the game's files in IndexedDB. The page's folder is a copy in memory; what the
  // game changes there is stored as it changes, and only that: a tab never writes back a file it
  // did not change itself, so an older tab left open cannot undo what a newer one saved. A
  // write is the game's rename of its temporary file over the file (stored are the bytes of
  // that temporary file, read before the rename), a removal its unlink (the key is deleted).
  // The game's sync of the folder waits until the storage has taken the change and hears when
  // it could not (see src/platform/web/web_storage.js). Every tab tells the others of what it
  // stored, so each keeps its copy of the folder as the storage has it.
  let db = null;
  let storeOpened = null;  // settles once the stored files are in the folder
  const channel = window.BroadcastChannel ? new BroadcastChannel('valdo-files') : null;
  const changes = new Map();  // name -> bytes, or null for a removal, not yet handed to the storage
  let stored = Promise.resolve('ok');  // the last hand-over to the storage, and how it went
  let pendingWrites = 0;
  let storeFailures = 0;
  // One tab at a time holds the folder for its game, from its start until the tab is closed:
  // a second tab plays without an automatic save, as a second game in one folder does.
  let folderHeld = true;
  function claimFolder() {
    if (!navigator.locks) return Promise.resolve();
    return new Promise((claimed) => {
      navigator.locks.request('valdo-folder', { ifAvailable: true }, (lock) => {
        folderHeld = Boolean(lock);
        claimed();
        return lock ? new Promise(() => {}) : undefined;
      }).catch(() => claimed());
    });
  }
  // Temporary files whose bytes were stored at their sync, by the name they are written for.
  const syncedTemporary = new Map();
  const temporaryOf = (path) => {
    const m = new RegExp(`^${FOLDER}/\\.([A-Z.]+)\\.[A-Za-z0-9]{6}$`).exec(path);
    return m && FILES.includes(m[1]) ? m[1] : null;
  };
  // The folder's own unlink, which the page's hook below does not see.
  let unlinkFile = (path) => Module.FS.unlink(path);
  function openStore() {
    return new Promise((resolve) => {
      if (!window.indexedDB) { resolve(null); return; }
      let req;
      try { req = indexedDB.open('valdo', 1); } catch (e) { resolve(null); return; }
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
  // One transaction for the given changes: 'ok', 'full' (the browser's quota) or 'failed'.
  function write(batch) {
    return new Promise((resolve) => {
      if (!db) { resolve('ok'); return; }
      let tx;
      try {
        tx = db.transaction('files', 'readwrite');
        const files = tx.objectStore('files');
        for (const [name, bytes] of batch) {
          if (bytes) files.put(bytes, name);
          else files.delete(name);
        }
      } catch (e) {
        resolve(e && e.name === 'QuotaExceededError' ? 'full' : 'failed');
        return;
      }
      tx.oncomplete = () => resolve('ok');
      tx.onabort = tx.onerror = () => {
        const error = tx.error || null;
        resolve(error && error.name === 'QuotaExceededError' ? 'full' : 'failed');
      };
    });
  }
  // Hands what changed to the storage after what is already on its way; resolves with how that
  // went once the storage has it.
  function store() {
    if (!changes.size) return stored;
    const batch = new Map(changes);
    changes.clear();
    ++pendingWrites;
    stored = stored.then(() => write(batch)).then((outcome) => {
      --pendingWrites;
      if (outcome === 'ok') {
        if (channel) channel.postMessage([...batch]);
      } else {
        ++storeFailures;
      }
      return outcome;
    });
    return stored;
  }
  // A change the game makes without a sync of its own (a removal) is stored as soon as the game
  // gives the page a turn, and a failure is said on the page, since no question of the game
  // waits for it.
  function storeSoon() {
    queueMicrotask(() => {
      if (!changes.size) return;
      store().then((outcome) => {
        if (outcome !== 'ok') say(`The browser did not keep the change to the game's files (${outcome === 'full' ? 'its storage for this page is full' : 'its storage failed'}).`);
      });
    });
  }
  if (channel) {
    // Another tab stored these: the copy here follows, without storing them again.
    channel.onmessage = (e) => {
      for (const [name, bytes] of e.data) {
        if (!FILES.includes(name)) continue;
        const path = `${FOLDER}/${name}`;
        try {
          if (bytes) Module.FS.writeFile(path, bytes);
          else if (readFile(name)) unlinkFile(path);
        } catch (err) { /* the folder is not there yet: the stored files are read at the start */ }
      }
    };
  }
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
  // Why the game would not take `bytes` as `name`, in its words, or '' when it would; checked
  // by the game's own readers.
  function fileProblem(name, bytes) {
    const M = Module;
    const text = M._malloc(name.length + 1);
    const data = M._malloc(Math.max(1, bytes.length));
    const out = M._malloc(256);
    try {
      M.HEAPU8.set([...name].map((c) => c.charCodeAt(0)).concat(0), text);
      M.HEAPU8.set(bytes, data);
      M._valdo_web_check_file(text, data, bytes.length, out, 256);
      return M.UTF8ToString(out);
    } finally {
      M._free(text);
      M._free(data);
      M._free(out);
    }
  }
  function fileLimit(name) {
    const text = Module._malloc(name.length + 1);
    try {
      Module.HEAPU8.set([...name].map((c) => c.charCodeAt(0)).concat(0), text);
      return Module._valdo_web_file_limit(text);
    } finally {
      Module._free(text);
    }
  }
  const sizeText = (n) => (n >= 1 << 20 ? `${(n / (1 << 20)).toFixed(1)} MB` : `${Math.ceil(n / 1024)} kB`);
  // A file picked before the game has started is checked once it has: the game's readers are
  // in its code.
  let runtimeStarted;
  const runtime = new Promise((resolve) => { runtimeStarted = resolve; });
  const upload = document.getElementById('upload');
  if (upload) {
    upload.addEventListener('change', async () => {
      await runtime;
      const said = [];
      const loaded = [];
      for (const file of upload.files) {
        const name = file.name.toUpperCase();
        if (!PORTABLE.includes(name)) { said.push(`${file.name}: only ${PORTABLE.join(' and ')} can be loaded.`); continue; }
        // Checked as the game would read it, before it replaces the file kept here.
        const limit = fileLimit(name);
        if (file.size > limit) {
          said.push(`${name} not loaded: at ${sizeText(file.size)} it is no file of the game (those are under ${sizeText(limit)}); the one kept here is unchanged.`);
          continue;
        }
        const bytes = new Uint8Array(await file.arrayBuffer());
        const problem = fileProblem(name, bytes);
        if (problem) {
          said.push(`${name} not loaded: ${problem.toLowerCase()}; the one kept here is unchanged.`);
          continue;
        }
        Module.FS.writeFile(`${FOLDER}/${name}`, bytes);
        changes.set(name, bytes);
        const outcome = await store();
        if (outcome !== 'ok') {
          said.push(`${name} is loaded for this visit only: the browser could not keep it (${outcome === 'full' ? 'its storage for this page is full' : 'its storage failed'}).`);
          continue;
        }
        loaded.push(name);
      }
      upload.value = '';
      if (loaded.length) said.unshift(`${loaded.join(' and ')} loaded; the game reads them at its next question about a prior game or when it ends.`);
      say(said.join(' '));
      canvas.focus();
    });
  }

  function say(text) { if (statusLine) statusLine.textContent = text; }

  // ---- For a screen reader. The game tells its story (each new line of the message area,
  // each question, each throw of the dice) into a polite live region; the screens without a
  // message area (the title, the setup, the board, the table) are told by the line the game
  // waits at. The 25 rows are kept as text beside the canvas, for the reader's reading keys.
  const narration = document.getElementById('narration');
  const screenText = document.getElementById('screen-text');
  const KEPT_LINES = 30;
  let toldSinceWait = false;
  let lastPrompt = '';
  let lastPromptRow = 0;
  function narrate(text) {
    toldSinceWait = true;
    if (!narration) return;
    const line = document.createElement('div');
    line.textContent = text;
    narration.append(line);
    while (narration.childElementCount > KEPT_LINES) narration.firstElementChild.remove();
  }
  // The game waits for the player: on a full screen of its own, its line is the question.
  function waiting() {
    const told = toldSinceWait;
    toldSinceWait = false;
    if (told || !screen.ready() || !presents) return;
    if (screen.rowText(ROWS).startsWith('1-Nxt')) return;  // the game screen: the game tells it
    const cursor = screen.cursor();
    const prompt = screen.rowText(cursor.row).trim();
    // A typed answer growing behind its question is the player's own typing.
    if (lastPrompt && prompt.startsWith(lastPrompt) && cursor.row === lastPromptRow) {
      lastPrompt = prompt;
      return;
    }
    lastPromptRow = cursor.row;
    if (prompt && prompt !== lastPrompt) {
      lastPrompt = prompt;
      narrate(prompt);
      toldSinceWait = false;
    }
  }
  let screenTextDue = false;
  function screenTextLater() {
    if (!screenText || screenTextDue) return;
    screenTextDue = true;
    setTimeout(() => {
      screenTextDue = false;
      const rows = [];
      for (let r = 1; r <= ROWS; ++r) rows.push(screen.rowText(r).trimEnd());
      const text = rows.join('\n');
      if (screenText.textContent !== text) screenText.textContent = text;
    }, 100);
  }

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
      waiting();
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
      screenTextLater();
      lastPresentAt = performance.now();
      if (keyToPicture < 0 && keyAt > 0 && keys.length === 0) keyToPicture = lastPresentAt - keyAt;
    },
    charset(ptr) {
      screen.setCharset(Array.from(new Uint32Array(Module.HEAPU8.buffer.slice(ptr, ptr + 1024))));
    },
    narrate,
    // The game's sync of a file or of its folder: waits until the storage has what changed. The
    // sync of a temporary file the game writes (".VALDO.DAT.x1y2z3", to be renamed over
    // VALDO.DAT) stores its bytes as that file, so that a storage that refuses them fails the
    // write while the old file is still in place; the rename then has nothing left to store.
    sync(path) {
      path = String(path);
      const temp = temporaryOf(path);
      if (temp) {
        changes.set(temp, Module.FS.readFile(path));
        syncedTemporary.set(path, temp);
        return store();
      }
      return path.startsWith(FOLDER) ? store() : Promise.resolve('ok');
    },
    holdsFolder() { return folderHeld; },
    ended(status) {
      store();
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
    // The game is blocked on the keyboard: whatever it was doing is done.
    waitingForKey() { return keyWaiter !== null; },
    pendingWrites() { return pendingWrites + changes.size; },
    storeFailures() { return storeFailures; },
    errors() { return pageErrors.slice(); },
    narration() { return narration ? [...narration.children].map((e) => e.textContent) : []; },
    audioState() { return audio ? audio.state : 'none'; },
    audioStarts() { return audioStarts; },
    // Stops blinking with the text and the cursor shown, so that two pictures can be compared.
    holdStill: screen.holdStill,
    cell: screen.cell,
    soundEnd() { return soundEnd; },
    stored: async () => {
      while (!storeOpened) await new Promise((r) => setTimeout(r, 10));
      await storeOpened;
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
    onRuntimeInitialized: () => runtimeStarted(),
    onAbort: failed,
    valdo,
    print: show,
    printErr: show,
    preRun: [() => {
      Module.FS.mkdir(FOLDER);
      Module.addRunDependency('valdo-files');
      storeOpened = Promise.all([openStore(), claimFolder()]).then(async ([opened]) => {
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
        unlinkFile = (path) => unlink.call(Module.FS, path);
        Module.FS.rename = function (from, to) {
          const name = ours(to);
          if (!name) return rename.apply(this, arguments);
          const synced = syncedTemporary.get(String(from)) === name;
          syncedTemporary.delete(String(from));
          const bytes = synced ? null : Module.FS.readFile(from);
          // This Emscripten's in-memory folder keeps the replaced file in its table of names,
          // where it is found again once the new one is removed: a removal after two writes
          // would bring back the older file. The old one is removed properly first.
          if (Module.FS.analyzePath(to).exists) unlink.call(this, to);
          const result = rename.apply(this, arguments);
          if (!synced) {
            changes.set(name, bytes);
            storeSoon();
          }
          return result;
        };
        Module.FS.unlink = function (path) {
          const result = unlink.apply(this, arguments);
          syncedTemporary.delete(String(path));
          const name = ours(path);
          if (name) {
            changes.set(name, null);
            storeSoon();
          }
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
