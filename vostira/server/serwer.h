#pragma once
// vostira started by a client ("-Embedding"): serves clsSerwer on the user's socket with no
// window until UruchomZBaza asks for the main window, and ends when the last object is
// released and no window is open.
namespace vostira {

// Runs the server's event loop; the process's exit code.
int SerwerAutomatyzacji();

} // namespace vostira
