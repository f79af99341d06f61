// The page around the program: the canvas, the keyboard, the tone, the lot
// folder in IndexedDB and the two file buttons. It runs inside the program's
// module, so FS and IDBFS are at hand.

Module.fiabPage = (function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const statusLine = document.getElementById('status');

  function tell(text) {
    statusLine.textContent = text;
  }

  // The picture at its own size; CSS scales the canvas to 4:3.
  function show(rgba, width, height) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
  }

  // The speaker: a square wave, from the first key on (browsers let a page
  // sound only after the person did something on it).
  const tone = { audio: null, oscillator: null };
  function startAudio() {
    if (!tone.audio && typeof AudioContext === 'function') tone.audio = new AudioContext();
    if (tone.audio && tone.audio.state === 'suspended') tone.audio.resume();
  }
  function toneOff() {
    if (tone.oscillator) {
      tone.oscillator.stop();
      tone.oscillator.disconnect();
      tone.oscillator = null;
    }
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
  }

  // The program's folder, kept in IndexedDB: loaded before the program
  // starts, saved after every record the program writes and every file put
  // in by the page. Saves run one after another.
  const folder = {
    dir: null,
    kept: true,  // false when the browser keeps no IndexedDB for this page
    saving: Promise.resolve(),
    sync(populate) {
      return new Promise((resolve) => {
        FS.syncfs(populate, (error) => {
          if (error && folder.kept) {
            folder.kept = false;
            tell('Browserul nu pastreaza fisierele: ele se pierd la reincarcarea paginii.');
          }
          resolve();
        });
      });
    },
    async load(dir) {
      folder.dir = dir;
      FS.mkdir(dir);
      FS.mount(IDBFS, {}, dir);
      await folder.sync(true);
      refreshFileList();
    },
    save() {
      folder.saving = folder.saving.then(async () => {
        await folder.sync(false);
        refreshFileList();
      });
      return folder.saving;
    },
    fileNames() {
      if (!folder.dir) return [];
      return FS.readdir(folder.dir)
        .filter((name) => FS.isFile(FS.stat(folder.dir + '/' + name).mode))
        .sort();
    },
  };

  const fileList = document.getElementById('files');
  function refreshFileList() {
    const chosen = fileList.value;
    fileList.replaceChildren();
    for (const name of folder.fileNames()) {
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

  // "Incarca un fisier": a file from the computer into the folder.
  const upload = document.getElementById('upload');
  async function putUploadedFile() {
    const file = upload.files[0];
    upload.value = '';
    if (!file || !folder.dir) return;
    const name = file.name;
    // The program loads a file by its typed name: only characters a key can
    // type (Latin-1, no controls) make a name it can reach.
    if (name === '.' || name === '..' || !/^[\x20-\x7e\xa0-\xff]+$/.test(name) ||
        name.includes('/')) {
      tell('Nume de fisier care nu poate fi tastat in program: ' + name);
      return;
    }
    const path = folder.dir + '/' + name;
    if (FS.analyzePath(path).exists &&
        !window.confirm('Fisierul ' + name + ' exista deja. Il inlocuiti?')) {
      return;
    }
    FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
    await folder.save();
    tell('Pus in director: ' + name + ' (' + file.size + ' bytes)');
  }

  document.getElementById('download').addEventListener('click', (event) => {
    event.currentTarget.blur();  // keys go back to the program
    downloadChosen();
  });
  document.getElementById('put').addEventListener('click', (event) => {
    event.currentTarget.blur();
    upload.click();
  });
  upload.addEventListener('change', putUploadedFile);
  fileList.addEventListener('focus', refreshFileList);
  fileList.addEventListener('change', () => fileList.blur());

  // The keyboard: every key press goes to the program, which maps it to PC
  // key codes; a key it takes does nothing else in the page. A program
  // waiting for a key sleeps until then.
  let wakeProgram = null;
  function keyPressed() {
    return new Promise((resolve) => { wakeProgram = resolve; });
  }
  document.addEventListener('keydown', (event) => {
    startAudio();
    if (event.target instanceof HTMLSelectElement || event.target instanceof HTMLInputElement) {
      return;
    }
    // As in the window, Alt+Enter switches full screen and is no key of the
    // program's; F11 is left to the browser's own full screen.
    if (event.altKey && event.key === 'Enter') {
      event.preventDefault();
      toggleFullScreen();
      return;
    }
    if (!runtimeInitialized || event.isComposing) return;
    const modifiers = (event.ctrlKey ? 1 : 0) + (event.altKey ? 2 : 0);  // as HeldModifiers
    stringToUTF8(event.key, Module._fiab_web_key_name_buffer(), 64);
    if (Module._fiab_web_key_down(modifiers)) {
      event.preventDefault();
      const wake = wakeProgram;
      wakeProgram = null;
      if (wake) wake();
    }
  });

  function toggleFullScreen() {
    const display = document.getElementById('display');
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (display.requestFullscreen) {
      display.requestFullscreen().catch(() => tell('Browserul nu permite ecranul intreg.'));
    }
  }

  function programEnded() {
    toneOff();
    document.body.dataset.state = 'ended';
  }

  document.body.dataset.state = 'loading';
  Module.onRuntimeInitialized = () => {
    document.body.dataset.state = 'running';
  };

  return { show, toneOn, toneOff, keyPressed, programEnded, folder };
})();

Module.print = (text) => console.log(text);
Module.printErr = (text) => console.warn(text);
