#pragma once
// Work that must not hold up the first picture on screen: run once the window has been shown and
// the expose that puts its contents on screen has been handled.
#include <QWidget>

#include <functional>

namespace quorvel {

// Calls `then` once, on `widget`'s thread, after `widget`'s window was first exposed.
void CallAfterFirstExpose(QWidget* widget, std::function<void()> then);

}  // namespace quorvel
