// fsync on the page: the files live in memory and reach the browser's storage when the page
// copies them (after the game's commits and when the tab is hidden), so there is nothing to wait
// for here. The toolchain's own version waits for a copy of the whole file system at every call,
// which stalls the frame and makes every caller a place where the game must be able to pause.
mergeInto(LibraryManager.library, {
  fd_sync: function (fd) {
    return 0;
  },
});
