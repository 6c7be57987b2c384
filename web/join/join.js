// Joins a game hosted with `valdo --host`: shows the host's screen as it changes and sends this
// seat's keys. The messages are those of the network protocol, version 1 (the host's
// src/net/protocol.h describes every byte).
'use strict';

(function () {
  const VERSION = 1;
  const canvas = document.getElementById('screen');
  const screen = ValdoScreen.create(canvas);
  screen.setCharset(window.VALDO_CP437);
  const statusLine = document.getElementById('status');
  const seatLabel = document.getElementById('seat');
  const note = document.getElementById('note');

  // The link: #seat=N&key=HEX holds a seat, #watch=HEX watches.
  const params = new URLSearchParams(location.hash.slice(1));
  let seat = 0;
  let hex = params.get('watch') || '';
  if (params.has('seat')) {
    seat = Number(params.get('seat'));
    hex = params.get('key') || '';
  }
  const secret = /^[0-9a-fA-F]{32}$/.test(hex) ? hex.match(/../g).map((h) => parseInt(h, 16)) : null;

  let socket = null;
  let welcomed = false;
  let stopped = false;   // the host said goodbye: the same link would meet the same answer
  let retryMs = 500;
  let pictures = 0;
  let refusals = 0;

  function say(text) { note.textContent = text; }

  // ---- Sound: square waves as the PC speaker made them, once the browser allows any.
  let audio = null;
  function startSound() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === 'suspended') audio.resume();
  }
  let soundEnd = 0;
  function tone(hz, seconds) {
    if (!audio || audio.state !== 'running') return;
    const at = Math.max(audio.currentTime, soundEnd);
    const osc = audio.createOscillator();
    const gain = audio.createGain();
    osc.type = 'square';
    osc.frequency.value = hz;
    gain.gain.value = 0.06;
    osc.connect(gain).connect(audio.destination);
    osc.start(at);
    osc.stop(at + seconds);
    soundEnd = at + seconds;
  }
  const TICK = 1 / 18.2;
  function beep() { tone(800, 4.5 * TICK); }

  // ---- Messages from the host.
  function onScreen(b) {
    const flags = b[1];
    let at = 4;
    while (at + 4 <= b.length) {
      const first = b[at] << 8 | b[at + 1];
      const count = b[at + 2] << 8 | b[at + 3];
      at += 4;
      if (first + count > 2000 || at + 2 * count > b.length) return;
      screen.cells.set(b.subarray(at, at + 2 * count), 2 * first);
      at += 2 * count;
    }
    ++pictures;
    screen.update(b[2], b[3], (flags & 4) !== 0, (flags & 2) !== 0, (flags & 8) !== 0);
  }

  function text(b, from) { return String.fromCharCode(...b.subarray(from)); }

  function onMessage(event) {
    const b = new Uint8Array(event.data);
    switch (b[0]) {
      case 0x81:
        welcomed = true;
        retryMs = 500;
        seatLabel.textContent = b[2] ? `You hold seat ${b[2]}.` : 'You are watching.';
        say('');
        break;
      case 0x82: onScreen(b); break;
      case 0x83: tone(b[1] << 8 | b[2], (b[3] << 8 | b[4]) / 100 * TICK); break;
      case 0x84: beep(); break;
      case 0x85:
        ++refusals;
        beep();
        say(['', 'Not your turn: that key changed nothing.', 'Watching: keys change nothing.',
          'Too fast.', 'Only the host may do that.'][b[1]] || '');
        break;
      case 0x86: statusLine.textContent = text(b, 1); break;
      case 0x87:
        // A slow connection may come back; any other goodbye is final.
        if (b[1] !== 8) stopped = true;
        say(`The host closed the connection: ${text(b, 2)}`);
        break;
      default: break;  // a newer host's message: not for this page
    }
  }

  function connect() {
    if (!secret) {
      say('This link holds no key: ask the host for the link of your seat.');
      return;
    }
    welcomed = false;
    socket = new WebSocket(`${location.protocol === 'https:' ? 'wss' : 'ws'}://${location.host}/ws`);
    socket.binaryType = 'arraybuffer';
    socket.onopen = () => socket.send(new Uint8Array([0x01, VERSION, seat, ...secret]));
    socket.onmessage = onMessage;
    socket.onclose = () => {
      socket = null;
      if (stopped) return;
      // The line dropped: the same link brings this seat back, with the screen as it is.
      say(welcomed ? 'Connection lost: joining again...' : 'No answer from the host: trying again...');
      setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, 8000);
    };
  }

  function send(key) {
    startSound();
    if (!socket || socket.readyState !== WebSocket.OPEN || !welcomed) return;
    // The page reads a key the same way whether the game wants one key or a typed line.
    socket.send(new Uint8Array([0x02, key.length, ...key, key.length, ...key]));
  }

  document.addEventListener('keydown', (e) => {
    const key = screen.keyOf(e);
    if (!key) return;
    e.preventDefault();
    send(key);
  });
  canvas.addEventListener('click', (e) => {
    const entry = screen.menuEntryAt(e);
    if (entry) send([0, 58 + entry]);
  });
  for (const button of document.querySelectorAll('[data-key]')) {
    button.addEventListener('click', () => {
      send(button.dataset.key.split(',').map(Number));
      canvas.focus();
    });
  }

  // For tests: the screen as text, and what came.
  window.valdoJoin = {
    holdStill: screen.holdStill,
    rows() { const out = []; for (let r = 1; r <= 25; ++r) out.push(screen.rowText(r)); return out; },
    status() { return statusLine.textContent; },
    note() { return note.textContent; },
    pictures() { return pictures; },
    refusals() { return refusals; },
    welcomed() { return welcomed; },
  };

  screen.watchSize();
  canvas.focus();
  connect();
})();
