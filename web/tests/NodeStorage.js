// localStorage for the web backend's tests under node: the page's API over a Map, which a test
// can fill, read, or make refuse every call; and the page's notice that nothing is kept, counted.
globalThis.localStorage = {
  items: new Map(),
  refuse: false,  // every call throws, as in a browser with storage turned off
  full: false,    // setItem throws, as with the quota exceeded
  getItem(key) {
    if (this.refuse) throw new Error("SecurityError");
    return this.items.has(key) ? this.items.get(key) : null;
  },
  setItem(key, value) {
    if (this.refuse || this.full) throw new Error("QuotaExceededError");
    this.items.set(key, String(value));
  },
};
globalThis.BcHost = {
  storageNotices: 0,
  storageNotice() {
    this.storageNotices++;
  },
};
