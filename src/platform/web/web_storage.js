// The game's fsync in a web page. The game writes a file by writing a temporary file, syncing
// it, renaming it over the old one and syncing the folder; in the page a file is only kept once
// the browser's storage has it, so the sync waits for the page to store what changed in the
// folder (Module.valdo.sync, in web/valdo-page.js) and fails as a disk would when the storage
// refuses it: a full storage is ENOSPC, anything else EIO. The game then says it could not save.
mergeInto(LibraryManager.library, {
  fd_sync__deps: ['$SYSCALLS'],
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    return Asyncify.handleSleep(function (wakeUp) {
      var path;
      try {
        path = SYSCALLS.getStreamFromFD(fd).path;
      } catch (e) {
        wakeUp({{{ cDefine('EBADF') }}});
        return;
      }
      if (!Module.valdo || !Module.valdo.sync) {
        wakeUp(0);
        return;
      }
      Module.valdo.sync(path).then(function (outcome) {
        wakeUp(outcome === 'full' ? {{{ cDefine('ENOSPC') }}} : outcome === 'failed' ? {{{ cDefine('EIO') }}} : 0);
      });
    });
  },
});
