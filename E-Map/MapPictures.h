#pragma once
// The map's built-in pictures (":/images/..."), drawn at build time. Registers them once;
// every user calls it before loading one.
void registerMapPictures();
