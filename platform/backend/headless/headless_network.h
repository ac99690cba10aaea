// The headless desktop's side of its real connections (connections.cpp).
#pragma once

namespace backend::headless {

// What the connections reported goes into the desktop's event queue.
void TakeNetworkEvents();
// A connection is opening or open, or has reported something not yet taken.
bool NetworkLive();
// Waits in real time up to ms (negative: without limit) for the network, moving the virtual
// clock on by the time waited; the milliseconds waited when something came, else -1.
int AwaitNetwork(int ms);
// The network breaks under every connection (each reports a broken end).
void BreakNetwork();
// Every connection closed without a word, and no server named.
void ResetNetwork();

}  // namespace backend::headless
