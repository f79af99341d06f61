// The page around the program: the picture (page_view.js), the keyboard and
// the on-screen keys, the tone, the folder (file_store.js), the two file
// buttons, the first load's progress and the end. It runs inside the
// program's module, so FS and the program's exports are at hand.

Module.fiabPage = (function () {
  const view = document.getElementById('view');
  const statusLine = document.getElementById('status');

  function tell(text) {
    statusLine.textContent = text;
  }

  // The speaker: a square wave, from the first key on (browsers let a page
  // sound only after the person did something on it). The audio context is
  // suspended whenever no tone plays, so it keeps no threads busy.
  const tone = { audio: null, oscillator: null };
  function startAudio() {
    if (!tone.audio && typeof AudioContext === 'function') {
      tone.audio = new AudioContext();
      tone.audio.suspend();
    }
  }
  function toneOff() {
    if (tone.oscillator) {
      tone.oscillator.stop();
      tone.oscillator.disconnect();
      tone.oscillator = null;
    }
    if (tone.audio && tone.audio.state === 'running') tone.audio.suspend();
  }
  function toneOn(frequency) {
    toneOff();
    if (!tone.audio || frequency <= 0) return;
    const gain = tone.audio.createGain();
    gain.gain.value = 0.1;  // a square wave at full scale is harsh
    gain.connect(tone.audio.destination);
    tone.oscillator = tone.audio.createOscillator();
    tone.oscillator.type = 'square';
    tone.oscillator.frequency.value = frequency;
    tone.oscillator.connect(gain);
    tone.oscillator.start();
    tone.audio.resume();
  }

  // The program's folder: a directory of the memory file system that mirrors
  // the file store (file_store.js), where every tab's saves meet. Storage is
  // the truth and memory follows it; nothing goes from memory to storage but
  // the one file being saved. Changes are taken one after another.
  const folder = {
    dir: null,
    store: null,  // null where the browser keeps nothing: the files last as long as the page
    stamps: new Map(),  // each file in memory: the time storage gave it
    taking: Promise.resolve(),
    async load(dir, carriedDir) {
      folder.dir = dir;
      FS.mkdir(dir);
      folder.store = await FiabFileStore.open(dir);
      if (!folder.store) {
        tell('Browserul nu pastreaza fisierele: ele se pierd la reincarcarea paginii.');
      }
      // A first visit: the documents and sample lots the page carries. Another
      // tab may be filling it too; `add` leaves what it put there.
      const carried = FS.readdir(carriedDir).filter((name) => name !== '.' && name !== '..');
      const empty = !folder.store || (await folder.read()).size === 0;
      for (const name of empty ? carried : []) {
        const contents = FS.readFile(carriedDir + '/' + name);
        if (folder.store) {
          await FiabFileStore.add(folder.store, name, contents, Date.now()).catch(() => {});
        } else {
          FS.writeFile(folder.path(name), contents);
        }
      }
      await folder.takeChanges();
      FiabFileStore.onChange(() => folder.takeChanges());
    },
    path(name) {
      return folder.dir + '/' + name;
    },
    // What storage holds; an empty Map when it cannot be read.
    async read() {
      try {
        return await FiabFileStore.readAll(folder.store);
      } catch (error) {
        return new Map();
      }
    },
    // Brings memory up to what storage holds now: files other tabs saved or
    // replaced come in, files storage lost go.
    takeChanges() {
      folder.taking = folder.taking.then(async () => {
        if (folder.store) {
          const held = await folder.read();
          for (const name of held.keys()) {
            const file = held.get(name);
            if (folder.stamps.get(name) === file.stamp) continue;
            folder.keep(name, file.contents, file.stamp);
          }
          for (const name of [...folder.stamps.keys()]) {
            if (held.has(name)) continue;
            folder.stamps.delete(name);
            if (FS.analyzePath(folder.path(name)).exists) FS.unlink(folder.path(name));
          }
        }
        refreshFileList();
      });
      return folder.taking;
    },
    keep(name, contents, stamp) {
      FS.writeFile(folder.path(name), contents);
      FS.utime(folder.path(name), stamp, stamp);
      folder.stamps.set(name, stamp);
    },
    // A new file of the program's: 0 saved, 1 a file of that name exists (in
    // storage now, whichever tab put it there), 2 it cannot be saved.
    async saveNew(name, contents) {
      if (name === '' || name === '.' || name === '..' || name.includes('/')) return 2;
      await folder.takeChanges();
      const found = FS.analyzePath(folder.path(name));
      if (found.exists) return FS.isDir(found.object.mode) ? 2 : 1;
      const stamp = Date.now();
      if (folder.store) {
        let outcome;
        try {
          outcome = await FiabFileStore.add(folder.store, name, contents, stamp);
        } catch (error) {
          return 2;
        }
        if (outcome === 'exists') {
          await folder.takeChanges();
          return 1;
        }
      }
      folder.keep(name, contents, stamp);
      refreshFileList();
      return 0;
    },
    // A file from the computer: 'added', 'replaced' or 'kept' (not replaced).
    async putUploaded(name, contents, mayReplace) {
      await folder.takeChanges();
      const stamp = Date.now();
      if (folder.store) {
        if ((await FiabFileStore.add(folder.store, name, contents, stamp)) === 'added') {
          await folder.takeChanges();
          return 'added';
        }
        if (!mayReplace()) return 'kept';
        await FiabFileStore.put(folder.store, name, contents, stamp);
        await folder.takeChanges();
        return 'replaced';
      }
      const existed = FS.analyzePath(folder.path(name)).exists;
      if (existed && !mayReplace()) return 'kept';
      folder.keep(name, contents, stamp);
      refreshFileList();
      return existed ? 'replaced' : 'added';
    },
    fileNames() {
      if (!folder.dir) return [];
      return FS.readdir(folder.dir)
        .filter((name) => FS.isFile(FS.stat(folder.path(name)).mode))
        .sort();
    },
  };

  const fileList = document.getElementById('files');
  function refreshFileList() {
    const chosen = fileList.value;
    const names = folder.fileNames();
    if ([...fileList.options].map((option) => option.value).join('/') === names.join('/')) return;
    fileList.replaceChildren();
    for (const name of names) {
      fileList.add(new Option(name, name, false, name === chosen));
    }
  }

  // "Descarca": the chosen file of the folder, as the browser saves downloads.
  function downloadChosen() {
    const name = fileList.value;
    if (!name) {
      tell('Alegeti un fisier din lista.');
      return;
    }
    const bytes = FS.readFile(folder.dir + '/' + name);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    tell('Descarcat: ' + name + ' (' + bytes.length + ' bytes)');
  }

  // "Incarca un fisier": a file from the computer into the folder, under a
  // name the program can type (printable Latin-1, at most 79 characters, as
  // its file names are read).
  const upload = document.getElementById('upload');
  const kMaxNameLength = 79;
  async function putUploadedFile() {
    const file = upload.files[0];
    upload.value = '';
    if (!file || !folder.dir) return;
    const name = file.name;
    if (name === '.' || name === '..' || !/^[\x20-\x7e\xa0-\xff]+$/.test(name) ||
        name.length > kMaxNameLength) {
      tell('Nume de fisier care nu poate fi tastat in program: ' + name);
      return;
    }
    let contents;
    try {
      contents = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      tell('Fisierul ' + name + ' nu poate fi citit (' + error.name + ').');
      return;
    }
    let outcome;
    try {
      outcome = await folder.putUploaded(name, contents,
        () => window.confirm('Fisierul ' + name + ' exista deja. Il inlocuiti?'));
    } catch (error) {
      tell('Fisierul ' + name + ' nu poate fi pastrat (' + error.name + ').');
      return;
    }
    if (outcome !== 'kept') tell('Pus in director: ' + name + ' (' + file.size + ' bytes)');
  }

  document.getElementById('download').addEventListener('click', downloadChosen);
  document.getElementById('put').addEventListener('click', () => upload.click());
  upload.addEventListener('change', putUploadedFile);
  fileList.addEventListener('focus', () => folder.takeChanges());
  // Esc in the list, or Enter on it, gives the keys back to the program.
  fileList.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' || event.key === 'Enter') {
      event.preventDefault();
      view.focus();
    }
  });
  document.getElementById('restart').addEventListener('click', () => location.reload());

  // The keys the program reads: a character typed (with AltGr too), Enter,
  // Esc, Backspace and the arrows. Every other key (Tab, F5, Ctrl+R, Ctrl+C,
  // ...) is the browser's.
  const PROGRAM_KEY_NAMES = new Set(['Enter', 'Escape', 'Backspace', 'ArrowUp', 'ArrowDown',
                                     'ArrowLeft', 'ArrowRight']);
  function isProgramKey(event) {
    if (PROGRAM_KEY_NAMES.has(event.key)) return true;
    const typed = [...event.key].length === 1;
    return typed && (!event.ctrlKey || event.altKey) && !event.metaKey;
  }

  // Gives a key to the program; false when it types nothing the program knows.
  let wakeProgram = null;
  function keyPressed() {
    return new Promise((resolve) => { wakeProgram = resolve; });
  }
  const HELD_CONTROL = 1;
  const HELD_ALT = 2;
  function pressKey(key, modifiers) {
    if (!running()) return false;
    startAudio();
    stringToUTF8(key, Module._fiab_web_key_name_buffer(), 64);
    if (!Module._fiab_web_key_down(modifiers)) return false;
    const wake = wakeProgram;
    wakeProgram = null;
    if (wake) wake();
    return true;
  }
  function running() {
    return runtimeInitialized && document.body.dataset.state === 'running';
  }

  // Keys reach the program while the picture (or nothing) has the focus; the
  // buttons, the list and the fields keep theirs.
  document.addEventListener('keydown', (event) => {
    const target = event.target;
    if (target !== view && target !== document.body) return;
    // As in the window, Alt+Enter switches full screen and is no key of the
    // program's; F11 is left to the browser's own full screen.
    if (event.altKey && event.key === 'Enter') {
      event.preventDefault();
      toggleFullScreen();
      return;
    }
    if (event.isComposing || !isProgramKey(event)) return;
    // Once the program has ended no key does anything on the page.
    if (document.body.dataset.state === 'ended') {
      event.preventDefault();
      return;
    }
    const modifiers = (event.ctrlKey ? HELD_CONTROL : 0) + (event.altKey ? HELD_ALT : 0);
    if (pressKey(event.key, modifiers)) event.preventDefault();
  });

  // A tap or a click on the picture is "any key" where the program waits for
  // one; elsewhere it gives the picture the keys.
  view.addEventListener('click', () => {
    view.focus();
    if (running() && Module._fiab_web_waiting_for_any_key()) pressKey(' ', 0);
  });
  FiabTouchKeys.attach((key) => pressKey(key, 0));

  function toggleFullScreen() {
    const display = document.getElementById('display');
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (display.requestFullscreen) {
      display.requestFullscreen().catch(() => tell('Browserul nu permite ecranul intreg.'));
    }
  }

  // The end: the closing screen stays, every control of the program's is
  // left inert, and the page says how to start again.
  function programEnded() {
    toneOff();
    document.body.dataset.state = 'ended';
    for (const button of document.querySelectorAll('#touch-keys button, #touch-keys input')) {
      button.disabled = true;
    }
    document.getElementById('restart').hidden = false;
    tell('Programul s-a incheiat. Reincarcati pagina pentru a-l porni din nou.');
  }

  // The first load: how much of the program has come, from the sizes the
  // build wrote into the page (the files may come compressed).
  const loading = {
    bar: document.getElementById('loading-progress'),
    text: document.getElementById('loading-text'),
    total: Number(document.body.dataset.wasmBytes) + Number(document.body.dataset.dataBytes),
    wasm: 0,
    data: 0,
    update() {
      const part = loading.total > 0 ? Math.min(1, (loading.wasm + loading.data) / loading.total) : 0;
      loading.bar.value = part;
      loading.text.textContent = 'Se incarca programul... ' + Math.floor(part * 100) + '%';
    },
  };
  // The data file's download reports itself here, as "... (loaded/total)".
  Module.setStatus = (text) => {
    const counts = /\((\d+)\/(\d+)\)/.exec(text);
    if (counts) {
      loading.data = Number(counts[1]);
      loading.update();
    }
  };
  // The program itself, read as it comes to count it, then compiled.
  Module.instantiateWasm = (imports, receive) => {
    (async () => {
      const response = await fetch(locateFile('index.wasm'), { credentials: 'same-origin' });
      if (!response.ok) throw new Error('index.wasm: ' + response.status);
      const reader = response.body.getReader();
      const parts = [];
      for (;;) {
        const chunk = await reader.read();
        if (chunk.done) break;
        parts.push(chunk.value);
        loading.wasm += chunk.value.length;
        loading.update();
      }
      const compiled = await WebAssembly.instantiate(await new Blob(parts).arrayBuffer(), imports);
      receive(compiled.instance, compiled.module);
    })().catch((error) => {
      loading.text.textContent = 'Programul nu a putut fi incarcat: ' + error.message;
    });
    return {};
  };

  Module.onRuntimeInitialized = () => {
    document.body.dataset.state = 'running';
    view.focus();
    askToKeepFiles();
  };

  // Lots saved are the person's work: ask the browser not to evict them.
  function askToKeepFiles() {
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service_worker.js').catch(() => {});
  }

  // For the tests: whether the audio context runs.
  function audioState() {
    return tone.audio ? tone.audio.state : 'none';
  }

  return { show: FiabView.show, toneOn, toneOff, keyPressed, programEnded, folder, audioState };
})();

Module.print = (text) => console.log(text);
Module.printErr = (text) => console.warn(text);
