// Engine paths ("Scripts\\menu.lua") and the "/" paths the file system opens.
#pragma once

#include <string>

// The path with every "\\" turned into "/". The engine keeps its own form as keys and
// converts only when a file is opened.
std::string ToNativePath(const std::string& enginePath);

// The path with every "/" turned into "\\" (names handed back to the engine).
std::string ToEnginePath(const std::string& nativePath);

// The "/" path to open for `enginePath`. When the path as written does not exist, each
// component that is missing is looked up again ignoring ASCII case (assets written on a
// case-insensitive file system); of several matches the bytewise first wins. When no
// match exists the converted path is returned unchanged, so opening it fails as it would.
std::string ResolvePath(const std::string& enginePath);
