#pragma once
// What a screen reader makes of the game's own controls: a picture button is a push button that
// can be pressed, named by its accessible name or else its tip; an outlined label is a label read
// as its name and its text ("Clock: 00:03:04"); a combo box given a name is called by it, with
// its choice as its value (Qt on Linux would name it by its choice whatever its name).
namespace quorvel {

// Installs the factory for all three; once per program, any number of calls.
void InstallControlAccessibility();

}  // namespace quorvel
