#pragma once
// vostira started by a client ("-Embedding"): serves clsSerwer on the user's socket with no
// window until UruchomZBaza asks for the main window, and ends when the last object is
// released and no window is open. A start that finds a server of the user already serving (two
// started at once) ends at once, leaving it alone.
namespace vostira {

// Runs the server's event loop; the process's exit code (0 also when another serves).
int SerwerAutomatyzacji();

} // namespace vostira
