// The program's folder as the browser keeps it: one IndexedDB record per
// file, in the layout Emscripten's IDBFS gave it in earlier versions of the
// page (a database named after the folder, the store FILE_DATA, the key the
// file's path, the value {timestamp, mode, contents}), so lots saved then are
// still found. Every change is one file's own transaction, and a new file is
// an `add`, which IndexedDB refuses when the key exists: tabs open at once
// never write over one another's files. Tabs tell one another of a change on
// a BroadcastChannel.
'use strict';

const FiabFileStore = (function () {
  const STORE_NAME = 'FILE_DATA';
  const DB_VERSION = 21;
  const FILE_MODE = 0o100666;  // a regular file, as the file system gives it
  const TYPE_MASK = 0o170000;
  const channel = typeof BroadcastChannel === 'function'
    ? new BroadcastChannel('fiabilitate-folder') : null;

  function request(operation) {
    return new Promise((resolve, reject) => {
      operation.onsuccess = () => resolve(operation.result);
      operation.onerror = (event) => {
        event.preventDefault();  // the error is the caller's, not the transaction's end
        reject(operation.error);
      };
    });
  }

  function finished(transaction) {
    return new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onabort = () => reject(transaction.error || new Error('abort'));
    });
  }

  // The database of the folder `dir`, or null where the browser keeps no
  // IndexedDB for this page (some private windows).
  async function open(dir) {
    try {
      const opening = indexedDB.open(dir, DB_VERSION);
      opening.onupgradeneeded = () => {
        const db = opening.result;
        const files = db.objectStoreNames.contains(STORE_NAME)
          ? opening.transaction.objectStore(STORE_NAME) : db.createObjectStore(STORE_NAME);
        if (!files.indexNames.contains('timestamp')) {
          files.createIndex('timestamp', 'timestamp', { unique: false });
        }
      };
      const db = await request(opening);
      return { db, dir };
    } catch (error) {
      return null;
    }
  }

  // Writes that must be on disc before the program goes on.
  function writing(store) {
    return store.db.transaction(STORE_NAME, 'readwrite', { durability: 'strict' });
  }

  // Every file of the folder: a Map of name to {stamp (ms), contents}.
  async function readAll(store) {
    const files = new Map();
    const transaction = store.db.transaction(STORE_NAME, 'readonly');
    const prefix = store.dir + '/';
    const range = IDBKeyRange.bound(prefix, prefix + '\uffff');
    await new Promise((resolve, reject) => {
      const cursor = transaction.objectStore(STORE_NAME).openCursor(range);
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return resolve();
        const name = at.key.slice(prefix.length);
        const entry = at.value;
        if (!name.includes('/') && (entry.mode & TYPE_MASK) === (FILE_MODE & TYPE_MASK)) {
          files.set(name, { stamp: new Date(entry.timestamp).getTime(), contents: entry.contents });
        }
        at.continue();
      };
    });
    return files;
  }

  function record(contents, stamp) {
    return { timestamp: new Date(stamp), mode: FILE_MODE, contents };
  }

  // Adds a new file; 'added', or 'exists' when storage holds that name now.
  async function add(store, name, contents, stamp) {
    const transaction = writing(store);
    const adding = request(transaction.objectStore(STORE_NAME)
      .add(record(contents, stamp), store.dir + '/' + name));
    try {
      await adding;
      await finished(transaction);
    } catch (error) {
      if (error && error.name === 'ConstraintError') return 'exists';
      throw error;
    }
    announce(name);
    return 'added';
  }

  // Writes a file whether or not one of that name is there (an upload the
  // person chose to let replace it).
  async function put(store, name, contents, stamp) {
    const transaction = writing(store);
    transaction.objectStore(STORE_NAME).put(record(contents, stamp), store.dir + '/' + name);
    await finished(transaction);
    announce(name);
  }

  function announce(name) {
    if (channel) channel.postMessage({ changed: name });
  }

  // Calls `listener` whenever another tab changed the folder.
  function onChange(listener) {
    if (channel) channel.addEventListener('message', listener);
  }

  return { open, readAll, add, put, onChange };
})();
