// The page's files kept in the browser by its service worker (service_worker.js, beside the
// page), so that once visited the game starts with no network. A new version of the page, which
// the browser finds when it is online, takes over at once if this visit has not been played yet,
// or else at the next visit: a game in progress goes on as it was.
bemaze.offline = {
  controlled: false,  // the page came from a version already kept
  register: function() {
    // Service workers need a secure context (https, or this machine's own address).
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    var workers = navigator.serviceWorker;
    bemaze.offline.controlled = workers.controller !== null;
    workers.addEventListener('controllerchange', function() {
      if (bemaze.offline.controlled && !bemaze.played) location.reload();
    });
    workers.register('service_worker.js').then(function(registration) {
      if (registration.waiting) bemaze.offline.offer(registration.waiting);
      registration.addEventListener('updatefound', function() {
        var worker = registration.installing;
        worker.addEventListener('statechange', function() {
          if (worker.state === 'installed') bemaze.offline.offer(worker);
        });
      });
    }).catch(function(error) {
      // The game plays as well without: it then needs the network at each visit.
      console.warn('Bemazement will need the network at each visit: ' + error);
    });
  },
  // A version that has all its files kept, waiting for the one in use to let go.
  offer: function(worker) {
    if (!bemaze.played) worker.postMessage('take over');
  }
};

// Once the game is up (the program waits for its first input), so that fetching the files
// again to keep them slows neither the first frame nor the page's loading.
Module['postRun'] = (Module['postRun'] || []).concat([bemaze.offline.register]);
